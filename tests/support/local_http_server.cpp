#include "support/local_http_server.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <signal.h>

#include <netinet/in.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

namespace {

// The socket of the connection a request came on: cpp-httplib does not hand it to
// handlers, so it is found among the process's sockets by its two ends.
int socketOf(const httplib::Request& request) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
            local.sin_family != AF_INET)
            continue;
        size = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
        if (ntohs(local.sin_port) == request.local_port &&
            ntohs(peer.sin_port) == request.remote_port)
            return fd;
    }
    return -1;
}

// Ends the connection with a reset: the socket is closed with no lingering, which makes
// the kernel send RST, and its number now names /dev/null, so that the library's own later
// writes go nowhere and its close closes that.
void resetConnection(int fd) {
    if (fd < 0) return;
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    const int stand_in = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (stand_in < 0) return;
    ::dup2(stand_in, fd);
    ::close(stand_in);
}

}  // namespace

class LocalHttpServer::Server : public httplib::Server {};

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<Server>()) {
    // A client that gives up early (a cut or reset answer, a cancelled fetch) must not end
    // the test program with SIGPIPE when the server writes to it.
    ::signal(SIGPIPE, SIG_IGN);
    // Stalled answers hold a thread each; tests keep a few dozen at most.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Route route;
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            ++requests_[request.path];
            if (auto it = routes_.find(request.path); it != routes_.end()) {
                route = it->second;
                found = true;
            }
        }
        if (!found) route = Route::answer(404, "no such path");
        if (!waitFor(route.kind == Route::Kind::Stalled ? 1e9 : route.delaySeconds)) {
            resetConnection(socketOf(request));
            return;
        }
        response.status = route.status;
        for (const auto& [name, value] : route.headers) response.set_header(name, value);
        const std::string type = response.has_header("Content-Type")
                                     ? response.get_header_value("Content-Type")
                                     : "application/octet-stream";
        switch (route.kind) {
            case Route::Kind::Answer:
            case Route::Kind::Stalled:
                response.set_content(route.body, type);
                break;
            case Route::Kind::Stream: {
                const std::size_t total = route.bytes;
                response.set_content_provider(
                    type,
                    [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                        static const std::string chunk(16384, 'x');
                        if (sent >= total) {
                            sink.done();
                            return true;
                        }
                        const std::size_t n = std::min(chunk.size(), total - sent);
                        sent += n;
                        return sink.write(chunk.data(), n);
                    });
                break;
            }
            case Route::Kind::Partial: {
                const std::string body = route.body;
                const std::size_t sent = std::min(route.bytes, body.size());
                response.set_content_provider(
                    body.size(), type,
                    [body, sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset >= sent) return false;  // ends the connection, body cut
                        return sink.write(body.data() + offset, sent - offset);
                    });
                break;
            }
            case Route::Kind::Reset:
                resetConnection(socketOf(request));
                break;
        }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the local HTTP server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    thread_.join();
}

bool LocalHttpServer::waitFor(double seconds) {
    std::unique_lock lock(mutex_);
    return !stopped_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return stopping_; });
}

void LocalHttpServer::route(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LocalHttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

}  // namespace testing_support
