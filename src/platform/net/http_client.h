#pragma once
// HTTP fetches over libcurl's multi interface. Nothing here blocks: a fetch is started, the
// engine drives every transfer once a frame (perform), and whoever waits for a fetch
// (usually a timed sequence) polls it once a frame until it has ended. Polling only reads the
// fetch's state, so a thousand waiting fetches cost no more than one.
//
//   auto fetch = engine().http().fetchText(url);
//   do co_await tl::nextFrame(); while (!fetch->poll());
//   if (!fetch->error().empty()) ...
//
// Only http and https addresses are fetched (redirects included). Every fetch has a time-out
// and a cap on the size of the answer, per kind of fetch (text or image), from HttpSettings.
// Tests and scenarios can have chosen addresses answered locally (serveLocally), which goes
// through the same polling, caps and decoding as an answer from the network.
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/image/image_decode.h"
#include "platform/image/texture.h"

namespace tl {

class Log;
class HttpClient;

struct FetchLimits {
    double timeoutSeconds;  // whole fetch, connection included
    std::size_t maxBytes;   // of the (decoded) answer body
};

struct HttpSettings {
    FetchLimits text{10.0, 256 * 1024};
    FetchLimits image{15.0, 4 * 1024 * 1024};
    // Larger images are refused before decoding: a small file can claim a huge picture.
    ImageLimits imageLimits;
    // Bytes of decoded pixels alive at once, over every image fetch of the client (however
    // long whoever holds them keeps them); a picture that would go over it is refused.
    std::size_t decodedImageBudget = 256u * 1024 * 1024;
};

// An answer given without the network: a body with a status, or a failure with its text.
// It can also come as a faulty network would give it: late, never (the fetch's time-out
// ends it), cut short or by a reset connection, each with the error libcurl would report.
struct LocalAnswer {
    long status = 200;
    std::string body;
    std::string error;          // not empty: the fetch fails with this text
    double delaySeconds = 0.0;  // of real time before the answer (or the cut, or the reset)
    bool stall = false;         // never answers
    bool reset = false;         // the connection is reset instead of answered
    // Set: only this many bytes of the body arrive, then the connection closes.
    std::optional<std::size_t> cutAfter = std::nullopt;
};

class HttpFetch {
public:
    enum class Kind { Text, Image };

    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // True once this fetch has ended (it stays ended). Does not advance the transfer: the
    // client's perform() does that for every fetch at once.
    bool poll() const { return done_; }
    // Ends the fetch now as failed ("cancelled") and lets go of its answer and picture.
    void cancel();
    bool done() const { return done_; }
    // Why the fetch failed; empty when it succeeded or is still running.
    const std::string& error() const { return error_; }
    // The answer body received so far (the whole of it once the fetch succeeded).
    const std::string& text() const { return body_; }
    long status() const { return status_; }
    // 0..1; exactly 1.0 only once the whole answer has arrived with a success status.
    double progress() const;
    // Image fetches that succeeded: the decoded picture. Data that is not an image gives a
    // small grey placeholder (and a warning), so the fetch still counts as complete.
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    HttpFetch(HttpClient& client, Kind kind, std::string url, FetchLimits limits,
              ImageLimits imageLimits);
    void finish(std::string error);
    void finishWithAnswer(long status, std::string error);
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);

    HttpClient* client_;
    Kind kind_;
    std::string url_;
    FetchLimits limits_;
    ImageLimits imageLimits_;
    void* easy_ = nullptr;  // CURL*, while the transfer runs
    std::string body_;
    std::string error_;
    std::shared_ptr<const Texture> texture_;
    long status_ = 0;
    bool done_ = false;
    bool tooLarge_ = false;
    bool succeeded_ = false;
    char curlError_[256] = {};
};

class HttpClient {
public:
    explicit HttpClient(Log& log);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpSettings& settings() { return settings_; }
    const HttpSettings& settings() const { return settings_; }

    std::shared_ptr<HttpFetch> fetchText(std::string_view url);
    std::shared_ptr<HttpFetch> fetchImage(std::string_view url);
    // With limits of the caller's own, within settings().imageLimits.
    std::shared_ptr<HttpFetch> fetchImage(std::string_view url, const ImageLimits& limits);

    // From now on `url` (exactly as given) is answered with `answer` instead of the network.
    void serveLocally(std::string url, LocalAnswer answer);
    void clearLocalAnswers() { local_.clear(); }
    // The clock, in seconds, that times late and stalled local answers: by default real
    // time; a scenario gives its game's unscaled time, so that its runs are repeatable.
    void setLocalClock(std::function<double()> now) { localNow_ = std::move(now); }

    // Runs every transfer as far as it can go without waiting and ends the finished ones.
    // The engine calls it once a frame.
    void perform();
    std::size_t runningCount() const { return running_.size(); }
    // Bytes of decoded pictures from this client still held by anyone.
    std::size_t decodedImageBytes() const { return *decodedBytes_; }

private:
    friend class HttpFetch;
    std::shared_ptr<HttpFetch> start(HttpFetch::Kind kind, std::string_view url,
                                     const ImageLimits& imageLimits);
    std::shared_ptr<const Texture> decode(const HttpFetch& fetch, std::string& error);
    void detach(HttpFetch& fetch);
    void answerLocally(HttpFetch& fetch, const LocalAnswer& answer);
    void answerDueLocalFetches();
    static int onSocket(void* easy, int socket, int what, void* self, void* socketData);
    static int onTimer(void* multi, long timeoutMs, void* self);

    Log& log_;
    HttpSettings settings_;
    void* multi_;  // CURLM*
    std::vector<HttpFetch*> running_;
    // The sockets libcurl waits on, with the poll events it waits for.
    std::unordered_map<int, short> sockets_;
    std::vector<pollfd> ready_;  // reused by perform()
    bool timerSet_ = false;
    std::chrono::steady_clock::time_point timerDue_;
    std::map<std::string, LocalAnswer, std::less<>> local_;
    // Local answers that come later; their fetches are in running_ too.
    struct LocalPending {
        HttpFetch* fetch;
        double due;  // on localNow_
        LocalAnswer answer;
    };
    std::function<double()> localNow_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::vector<LocalPending> localPending_;
    // Shared with the pictures' deleters, which may outlive the client.
    std::shared_ptr<std::size_t> decodedBytes_ = std::make_shared<std::size_t>(0);
};

}  // namespace tl
