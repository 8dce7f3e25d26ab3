#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (ephemeral port) run by a test in its own process.
// Each path answers as its Route says: a body with a status and headers, after a delay,
// never, or as a stream of bytes with no declared length. One thread per connection; every
// answer closes its connection.
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        double delaySeconds = 0.0;    // before the answer starts
        bool neverAnswer = false;     // reads the request, then stays silent
        std::size_t streamBytes = 0;  // > 0: sends this many bytes, no Content-Length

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
        static Route silent() {
            Route r;
            r.neverAnswer = true;
            return r;
        }
        static Route stream(std::size_t bytes) {
            Route r;
            r.streamBytes = bytes;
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
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> requests_;
    std::thread acceptThread_;
    std::vector<std::thread> connections_;
};

}  // namespace testing_support
