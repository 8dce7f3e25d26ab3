#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) run by a test in its own process,
// over cpp-httplib. Each path answers as its Route says: a body with a status and headers,
// after a delay, never (stalled), as a stream of bytes with no declared length, cut short
// after part of a declared body, or by resetting the connection. Every answer closes its
// connection.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

class LocalHttpServer {
public:
    struct Route {
        enum class Kind { Answer, Stalled, Stream, Partial, Reset };
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        double delaySeconds = 0.0;  // before the answer starts
        std::size_t bytes = 0;      // Stream: bytes sent; Partial: bytes of the body sent

        static Route answer(int status, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers = {}) {
            Route r;
            r.status = status;
            r.body = std::move(body);
            r.headers = std::move(headers);
            return r;
        }
        static Route ok(std::string body) { return answer(200, std::move(body)); }
        static Route slow(double seconds, std::string body) {
            Route r = ok(std::move(body));
            r.delaySeconds = seconds;
            return r;
        }
        // Reads the request, then stays silent until the server stops.
        static Route silent() {
            Route r;
            r.kind = Kind::Stalled;
            return r;
        }
        static Route stream(std::size_t bytes) {
            Route r;
            r.kind = Kind::Stream;
            r.bytes = bytes;
            return r;
        }
        // Declares the whole body's length, sends its first `sent` bytes and closes.
        static Route partial(std::string body, std::size_t sent) {
            Route r = ok(std::move(body));
            r.kind = Kind::Partial;
            r.bytes = sent;
            return r;
        }
        // Reads the request and resets the connection without answering.
        static Route reset() {
            Route r;
            r.kind = Kind::Reset;
            return r;
        }
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const std::string& path, Route route);
    // "http://127.0.0.1:PORT" + path.
    std::string url(std::string_view path) const;
    int port() const { return port_; }
    // How many requests arrived for `path` (any route or none).
    int requestCount(const std::string& path) const;

private:
    class Server;
    // Waits `seconds`, or until the server stops; false when it stopped.
    bool waitFor(double seconds);

    std::unique_ptr<Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> requests_;
    std::thread thread_;
};

}  // namespace testing_support
