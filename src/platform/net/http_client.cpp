/*
 * Runs text and image fetches without blocking, sharing one libcurl multi handle between the
 * transfers. start() ends a fetch at once, queues a local answer or adds an easy handle; perform()
 * then moves transfers on, receive() gathers their bytes, and ended ones pass through detach(),
 * finishWithAnswer() and finish(), which also decodes pictures. The client keeps raw pointers to
 * running fetches, so a fetch takes itself off those lists when destroyed. No state here is
 * locked, including the byte counter the pictures' deleters change, so clients, fetches and
 * pictures belong on one thread.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/app/app_services.h"
#include "platform/app/log.h"
#include "platform/app/log_text.h"
#include "platform/image/image_decode.h"

namespace tl {

namespace {

// libcurl's global set-up is per process, so several clients share this one call.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Rounds up and gives at least 1, because libcurl reads a time-out of 0 as no time-out: 0.0004 s
// becomes 1 ms, not 0.
long milliseconds(double seconds) {
    return static_cast<long>(std::max(1.0, std::ceil(seconds * 1000.0)));
}

// One picture, made once and shared: it never changes, and a front end uploads it once.
const std::shared_ptr<const Texture>& placeholderTexture() {
    static const std::shared_ptr<const Texture> placeholder = [] {
        auto t = std::make_shared<Texture>();
        t->width = 8;
        t->height = 8;
        // Fills all four channels with 128; the loop then sets each fourth byte, the alpha, to 255
        // so that the grey is opaque.
        t->rgba.assign(8 * 8 * 4, 128);
        for (std::size_t i = 3; i < t->rgba.size(); i += 4) t->rgba[i] = 255;
        return t;
    }();
    return placeholder;
}

}  // namespace

// ---- HttpFetch ---------------------------------------------------------------------------

HttpFetch::HttpFetch(HttpClient& client, Kind kind, std::string url, FetchLimits limits,
                     ImageLimits imageLimits)
    : client_(&client),
      kind_(kind),
      url_(std::move(url)),
      limits_(limits),
      imageLimits_(imageLimits) {}

// libcurl and the client's lists hold plain pointers to this object, so they must be cleared
// before its memory goes.
HttpFetch::~HttpFetch() {
    if (client_) client_->detach(*this);
}

// Also works on a fetch that has already ended: a success turns into a failure and its answer is
// dropped.
void HttpFetch::cancel() {
    if (client_) client_->detach(*this);
    done_ = true;
    succeeded_ = false;
    error_ = "cancelled";
    // Swapping with an empty string gives the memory back, where clear() may keep the capacity.
    std::string().swap(body_);
    texture_.reset();
}

// Divides the bytes received by the declared length, so 250 of 1000 gives 0.25. With no declared
// length, or once the easy handle is gone without success, it stays at 0. The body holds
// decompressed bytes while the length counts those sent, so a compressed answer can pass 1 and
// needs the cap below.
double HttpFetch::progress() const {
    if (succeeded_) return 1.0;
    if (done_ && status_ >= 400) return 0.0;
    double fraction = 0.0;
    if (easy_) {
        curl_off_t length = -1;
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) fraction = static_cast<double>(body_.size()) / static_cast<double>(length);
    }
    // Only a fetch that has wholly succeeded reports 1.
    return std::min(fraction, std::nextafter(1.0, 0.0));
}

// libcurl's write callback, run from inside curl_multi_socket_action(). A body of exactly maxBytes
// is still accepted; one byte more sets tooLarge_, which finishWithAnswer() later turns into the
// error text.
std::size_t HttpFetch::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto* fetch = static_cast<HttpFetch*>(self);
    std::size_t bytes = size * count;
    if (fetch->body_.size() + bytes > fetch->limits_.maxBytes) {
        fetch->tooLarge_ = true;
        return 0;  // anything but `bytes` makes libcurl abort the transfer
    }
    fetch->body_.append(data, bytes);
    return bytes;
}

// The last step of a fetch: an empty error means success. An image that can't be decoded gets the
// placeholder and a warning but leaves succeeded_ true, so callers can't tell it from error().
void HttpFetch::finish(std::string error) {
    done_ = true;
    error_ = std::move(error);
    succeeded_ = error_.empty();
    if (!succeeded_ || kind_ != Kind::Image) return;
    std::string decodeError = "the HTTP client was closed";
    if (client_) texture_ = client_->decode(*this, decodeError);
    if (!texture_) {
        if (client_)
            client_->log_.warn("not a usable image at " + escapeForLog(url_) + ": " + decodeError);
        texture_ = placeholderTexture();
    }
}

// Settles which error is reported: the size cap replaces whatever else went wrong, then comes a
// transfer error, and a status of 400 or more counts only when there is neither. The body of a 404
// stays readable through text().
void HttpFetch::finishWithAnswer(long status, std::string error) {
    status_ = status;
    // Local answers don't pass through receive(), so their size is checked here.
    if (tooLarge_ || body_.size() > limits_.maxBytes) {
        body_.clear();
        error = "answer larger than " + std::to_string(limits_.maxBytes) + " bytes";
    }
    if (error.empty() && status >= 400) error = "HTTP error " + std::to_string(status);
    finish(std::move(error));
}

// ---- HttpClient --------------------------------------------------------------------------

HttpClient::HttpClient(Log& log) : log_(log) {
    initCurlOnce();
    multi_ = curl_multi_init();
    // libcurl reports the sockets it waits on and when it next needs time; perform() then
    // serves only the sockets that are ready, so waiting transfers cost almost nothing.
    auto* multi = static_cast<CURLM*>(multi_);
    // Both callbacks get `this` as their data, so the client must stay at one address for as long
    // as the multi handle lives.
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &HttpClient::onTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
}

// Keeps sockets_ in step with what libcurl waits for, translated into poll() events; perform()
// builds its poll list from it.
int HttpClient::onSocket(void*, int socket, int what, void* self, void*) {
    auto& sockets = static_cast<HttpClient*>(self)->sockets_;
    if (what == CURL_POLL_REMOVE) {
        sockets.erase(socket);
        return 0;
    }
    short events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
    sockets[socket] = events;
    return 0;
}

// libcurl has one timer per multi handle, so a new time replaces the old one and a negative one
// removes it. The deadline is only noted here; perform() acts on it, also when the time given is
// 0.
int HttpClient::onTimer(void*, long timeoutMs, void* self) {
    auto* client = static_cast<HttpClient*>(self);
    client->timerSet_ = timeoutMs >= 0;
    if (client->timerSet_)
        client->timerDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

HttpClient::~HttpClient() {
    // Fetches still held elsewhere end as failed and no longer reach this client.
    for (HttpFetch* f : std::vector<HttpFetch*>(running_)) {
        // detach() erases from running_, which is why the loop walks a copy.
        detach(*f);
        f->client_ = nullptr;
        if (!f->done_) f->finish("the HTTP client was closed");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<HttpFetch> HttpClient::fetchText(std::string_view url) {
    return start(HttpFetch::Kind::Text, url, settings_.imageLimits);
}

std::shared_ptr<HttpFetch> HttpClient::fetchImage(std::string_view url) {
    return start(HttpFetch::Kind::Image, url, settings_.imageLimits);
}

// The caller can only tighten the client's limits: where the settings allow 4096 per side, asking
// for 8192 gives 4096 and asking for 512 gives 512.
std::shared_ptr<HttpFetch> HttpClient::fetchImage(std::string_view url, const ImageLimits& limits) {
    ImageLimits within{std::min(limits.maxDimension, settings_.imageLimits.maxDimension),
                       std::min(limits.maxPixels, settings_.imageLimits.maxPixels)};
    return start(HttpFetch::Kind::Image, url, within);
}

std::shared_ptr<const Texture> HttpClient::decode(const HttpFetch& fetch, std::string& error) {
    // The budget left bounds the pixels this picture may have, so the check is made from
    // its header, before the decoder takes any memory.
    const std::size_t inUse = *decodedBytes_;
    // The settings can be lowered while pictures are alive, so the subtraction is guarded against
    // wrapping below zero.
    const std::size_t left =
        settings_.decodedImageBudget > inUse ? settings_.decodedImageBudget - inUse : 0;
    ImageLimits limits = fetch.imageLimits_;
    // A pixel takes 4 bytes: with 1 MiB left, 262144 pixels fit, such as 512x512. When this is
    // tighter than the image's own limit, a failure also mentions the bytes in use.
    const bool budgetBinds = left / 4 < limits.maxPixels;
    limits.maxPixels = std::min(limits.maxPixels, left / 4);
    std::unique_ptr<Texture> decoded = decodeImage(fetch.body_, limits, error);
    if (!decoded) {
        if (budgetBinds) error += " (" + std::to_string(inUse) + " bytes of pictures in use)";
        return nullptr;
    }
    const std::size_t bytes = decoded->rgba.size();
    *decodedBytes_ += bytes;
    // The picture is handed on with a deleter that gives its bytes back to the budget.
    auto counter = decodedBytes_;
    // The deleter holds its own reference to the counter, so a picture can be released after the
    // client is gone.
    return std::shared_ptr<const Texture>(decoded.release(), [counter, bytes](const Texture* t) {
        *counter -= bytes;
        delete t;
    });
}

void HttpClient::serveLocally(std::string url, LocalAnswer answer) {
    local_[std::move(url)] = std::move(answer);
}

// Returns a fetch even when it can't be started; that one has already ended, with its error set,
// so callers need only the usual polling. The address check comes first, so local answers too are
// served only for web addresses.
std::shared_ptr<HttpFetch> HttpClient::start(HttpFetch::Kind kind, std::string_view url,
                                             const ImageLimits& imageLimits) {
    FetchLimits limits = kind == HttpFetch::Kind::Image ? settings_.image : settings_.text;
    std::shared_ptr<HttpFetch> fetch(
        new HttpFetch(*this, kind, std::string(url), limits, imageLimits));
    if (!isWebAddress(url)) {
        fetch->finish("not an http or https address: \"" + escapeForLog(url) + "\"");
        return fetch;
    }
    if (auto it = local_.find(url); it != local_.end()) {
        const LocalAnswer& answer = it->second;
        if (answer.stall || answer.delaySeconds > 0.0) {
            const double wait = answer.stall ? limits.timeoutSeconds : answer.delaySeconds;
            // Stores a copy of the answer, so replacing or clearing local answers later doesn't
            // change a fetch already waiting.
            localPending_.push_back({fetch.get(), localNow_() + wait, answer});
            running_.push_back(fetch.get());
        } else {
            answerLocally(*fetch, answer);
        }
        return fetch;
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        fetch->finish("could not start an HTTP transfer");
        return fetch;
    }
    curl_easy_setopt(easy, CURLOPT_URL, fetch->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A declared length above the cap ends the transfer before the body; the write callback
    // catches answers that declare none (and counts decompressed bytes).
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Timberline");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpFetch::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, fetch.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, fetch->curlError_);
    // Lets perform() find the fetch from the easy handle of a finished transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, fetch.get());
    // Adding the handle makes libcurl set its timer through onTimer(), and the transfer gets going
    // in a later perform(). On failure the handle is freed here, since easy_ isn't set yet and
    // detach() would not see it.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        fetch->finish("could not start an HTTP transfer");
        return fetch;
    }
    fetch->easy_ = easy;
    running_.push_back(fetch.get());
    return fetch;
}

// The first matching case wins: stall, reset, cut, then the plain answer. The caller must already
// have taken the fetch off the pending lists.
void HttpClient::answerLocally(HttpFetch& fetch, const LocalAnswer& answer) {
    if (answer.stall) {
        fetch.finish("Operation timed out after " +
                     std::to_string(milliseconds(fetch.limits_.timeoutSeconds)) +
                     " milliseconds with 0 bytes received");
    } else if (answer.reset) {
        fetch.finish("Recv failure: Connection reset by peer");
    } else if (answer.cutAfter && *answer.cutAfter < answer.body.size()) {
        // With a body of 1000 bytes cut after 400, text() keeps the 400 and the error speaks of
        // 600 remaining. A cut at or past the end of the body gives the plain answer instead.
        fetch.body_ = answer.body.substr(0, *answer.cutAfter);
        fetch.finishWithAnswer(answer.status,
                               "transfer closed with " +
                                   std::to_string(answer.body.size() - *answer.cutAfter) +
                                   " bytes remaining to read");
    } else {
        fetch.body_ = answer.body;
        fetch.finishWithAnswer(answer.status, answer.error);
    }
}

void HttpClient::answerDueLocalFetches() {
    const double now = localNow_();
    // Answering ends a fetch, whose owner may drop it; collect first, then answer.
    for (std::size_t i = 0; i < localPending_.size();) {
        if (localPending_[i].due > now) {
            ++i;
            continue;
        }
        LocalPending due = std::move(localPending_[i]);
        // Erasing moves the next entry to index i, so i isn't advanced on this path.
        localPending_.erase(localPending_.begin() + static_cast<std::ptrdiff_t>(i));
        running_.erase(std::remove(running_.begin(), running_.end(), due.fetch), running_.end());
        answerLocally(*due.fetch, due.answer);
    }
}

void HttpClient::perform() {
    if (running_.empty()) return;
    if (!localPending_.empty()) answerDueLocalFetches();
    auto* multi = static_cast<CURLM*>(multi_);
    int stillRunning = 0;
    // The poll list is a copy because the socket actions below can call onSocket(), which changes
    // sockets_ and would upset a loop over it.
    ready_.clear();
    for (const auto& [socket, events] : sockets_) ready_.push_back({socket, events, 0});
    if (!ready_.empty() && ::poll(ready_.data(), ready_.size(), 0) > 0) {
        for (const pollfd& p : ready_) {
            if (p.revents == 0) continue;
            int mask = 0;
            if (p.revents & POLLIN) mask |= CURL_CSELECT_IN;
            if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) mask |= CURL_CSELECT_ERR;
            curl_multi_socket_action(multi, p.fd, mask, &stillRunning);
        }
    }
    if (timerSet_ && std::chrono::steady_clock::now() >= timerDue_) {
        // Cleared before the call, since libcurl may set a new timer during it; clearing
        // afterwards would lose that one.
        timerSet_ = false;
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpFetch* fetch = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&fetch));
        if (!fetch) continue;
        CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // Too large by declared length ends here, too large by bytes received was marked in
        // receive(); both lead to the same error text.
        if (result == CURLE_FILESIZE_EXCEEDED) {
            fetch->tooLarge_ = true;
        } else if (result != CURLE_OK && !fetch->tooLarge_) {
            error = fetch->curlError_[0] ? fetch->curlError_ : curl_easy_strerror(result);
        }
        // Removing the handle invalidates msg and frees the easy handle, so the result, status and
        // error text are copied out before this.
        detach(*fetch);
        fetch->finishWithAnswer(status, std::move(error));
    }
}

// Drops every reference the client holds to the fetch, without marking it as ended; that is up to
// the caller. Repeating it does no harm. The easy handle must leave the multi handle before it is
// cleaned up.
void HttpClient::detach(HttpFetch& fetch) {
    if (fetch.easy_) {
        CURL* easy = static_cast<CURL*>(fetch.easy_);
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
        curl_easy_cleanup(easy);
        fetch.easy_ = nullptr;
    }
    running_.erase(std::remove(running_.begin(), running_.end(), &fetch), running_.end());
    std::erase_if(localPending_, [&fetch](const LocalPending& p) { return p.fetch == &fetch; });
}

}  // namespace tl
