#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {

namespace {

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Waits until `fd` is readable or the server stops; false when it stops.
bool waitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        int n = ::poll(&p, 1, 20);
        if (n > 0) return true;
        if (n < 0) return false;
    }
    return false;
}

bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind/listen failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    acceptThread_.join();
    for (std::thread& t : connections_) t.join();
    ::close(listenFd_);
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

void LocalHttpServer::acceptLoop() {
    while (waitReadable(listenFd_, stopping_)) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

void LocalHttpServer::serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        if (!waitReadable(fd, stopping_)) return (void)::close(fd);
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return (void)::close(fd);
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    std::size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);

    Route route;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        ++requests_[path];
        if (auto it = routes_.find(path); it != routes_.end()) {
            route = it->second;
            found = true;
        }
    }
    if (!found) route = Route::answer(404, "no such path");

    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(route.delaySeconds));
    while ((route.neverAnswer || std::chrono::steady_clock::now() < until) && !stopping_)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (stopping_) return (void)::close(fd);

    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + reasonOf(route.status) +
                       "\r\nConnection: close\r\n";
    for (const auto& [name, value] : route.headers) head += name + ": " + value + "\r\n";
    if (route.streamBytes == 0)
        head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    head += "\r\n";
    if (sendAll(fd, head)) {
        if (route.streamBytes == 0) {
            sendAll(fd, route.body);
        } else {
            std::string chunk(16384, 'x');
            for (std::size_t sent = 0; sent < route.streamBytes && !stopping_; sent += chunk.size())
                if (!sendAll(fd, chunk)) break;
        }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace testing_support
