/*
 * Opens web addresses outside the program and counts the attempts that fail. An address is checked
 * for length and form, then passed to a replaceable opener; the system one starts xdg-open as a
 * child process and returns without waiting. Failures therefore arrive in two ways, at once when
 * the process cannot start, or later from its exit status, and openFailures adds the two together.
 */
#include "platform/app/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/log.h"
#include "platform/app/log_text.h"

// Declared outside the namespace so that it names the C library's variable. It passes this
// process's environment on to the child.
extern char** environ;

namespace tl {

// Checks form only: an http or https scheme in either case, something after it, and no spaces or
// control characters. The host itself is not examined, and bytes above 0x7f pass.
bool isWebAddress(std::string_view url) {
    // Only the address is lowered, so the prefix must be given in lower case.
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
    // Checked first, so an overlong address is reported by its size and never copied into the log.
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
    // Without an opener the address is still recorded and the call succeeds, though nothing is
    // launched. Refused addresses do not count as open failures.
    if (opener_ && !opener_->open(address)) {
        ++openFailures_;
        return false;
    }
    lastUrl_ = std::move(address);
    return true;
}

std::uint64_t AppServices::openFailures() {
    // Taking the late failures also clears them in the opener, so repeated calls do not count one
    // twice.
    if (opener_) openFailures_ += static_cast<std::uint64_t>(opener_->takeLateFailures());
    return openFailures_;
}

namespace {

class SystemUrlOpener : public UrlOpener {
public:
    explicit SystemUrlOpener(Log& log) : log_(log) {}
    // Collects only children that have already exited; it does not wait for one still running.
    ~SystemUrlOpener() override { reapFinished(); }

    bool open(const std::string& url) override {
        reapFinished();
        std::string program = "xdg-open";
        // The address is passed as a single argument with no shell between, so characters such as
        // & keep their plain meaning. The list must end with a null pointer.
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
        children_.push_back({pid, url});
        return true;
    }

    int takeLateFailures() override {
        reapFinished();
        return std::exchange(lateFailures_, 0);
    }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    // Called on each open and each count, since nothing else collects finished children.
    void reapFinished() {
        if (children_.empty()) return;
        std::erase_if(children_, [&](const Child& child) {
            int status = 0;
            pid_t done = waitpid(child.pid, &status, WNOHANG);
            // Zero means the child is still running, so it stays in the list. A child ended by a
            // signal, or with a status other than 0, counts as a failure; if waitpid itself fails,
            // the entry is dropped uncounted.
            if (done == 0) return false;
            // xdg-open says it found nothing to open the page with by its exit status.
            if (done == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                log_.warn("xdg-open could not open " + escapeForLog(child.url));
                ++lateFailures_;
            }
            return true;
        });
    }

    Log& log_;
    std::vector<Child> children_;
    int lateFailures_ = 0;
};

}  // namespace

// The opener keeps a reference to the log, which must outlive it.
std::unique_ptr<UrlOpener> makeSystemUrlOpener(Log& log) {
    return std::make_unique<SystemUrlOpener>(log);
}

}  // namespace tl
