#include "platform/app/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/log.h"
#include "platform/app/log_text.h"

extern char** environ;

namespace tl {

bool isWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    std::size_t rest;
    if (startsWithNoCase("https://"))
        rest = 8;
    else if (startsWithNoCase("http://"))
        rest = 7;
    else
        return false;
    if (url.size() == rest) return false;  // no host
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

AppServices::AppServices(Log& log) : log_(log) {}
AppServices::~AppServices() = default;

void AppServices::setUrlOpener(std::unique_ptr<UrlOpener> opener) {
    opener_ = std::move(opener);
}

bool AppServices::openUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) {
        log_.warn("refused to open an address of " + std::to_string(url.size()) +
                  " bytes (at most " + std::to_string(kMaxUrlLength) + ")");
        return false;
    }
    if (!isWebAddress(url)) {
        log_.warn("refused to open an address that is not http or https: " + escapeForLog(url));
        return false;
    }
    std::string address(url);
    if (opener_ && !opener_->open(address)) return false;
    lastUrl_ = std::move(address);
    return true;
}

namespace {

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log) : log_(log) {}
    ~SystemUrlOpener() override { reapFinished(); }

    bool open(const std::string& url) override {
        reapFinished();
        std::string program = "xdg-open";
        char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        // glibc reports a program that cannot be run (missing, not executable) here.
        if (const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
            err != 0) {
            log_.warn("could not start xdg-open for " + escapeForLog(url) + ": " +
                      std::strerror(err));
            return false;
        }
        // The opener hands over to the browser and exits; it is reaped later without
        // blocking a frame. Only our own children are waited for, never anyone else's.
        children_.push_back(pid);
        return true;
    }

private:
    void reapFinished() {
        std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    }

    Log& log_;
    std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<UrlOpener> makeSystemUrlOpener(Log& log) {
    return std::make_unique<SystemUrlOpener>(log);
}

}  // namespace tl
