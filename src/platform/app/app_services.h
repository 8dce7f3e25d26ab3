#pragma once
// What the game asks of the app around it: open a web address, quit, and which platform
// and app identifier it runs as.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace tl {

class Log;

// Hands an address to the system's opener. The desktop one starts `xdg-open` directly
// (no shell); the headless one only records.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

class AppServices {
public:
    explicit AppServices(Log& log);
    ~AppServices();

    // Only http and https addresses without blanks or control characters are opened;
    // anything else is refused with a warning. Returns whether it was handed on.
    bool openUrl(std::string_view url);
    const std::string& lastOpenedUrl() const { return lastUrl_; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // The main loop ends after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The game asks for the settings screen; the desktop front end takes the request and
    // shows it (headless runs have no settings screen).
    void openSettings() { settingsRequested_ = true; }
    bool takeSettingsRequest() { return std::exchange(settingsRequested_, false); }

    // "android", "ios" or "other"; the desktop build reports "other".
    std::string_view platformKind() const { return "other"; }
    std::string_view appIdentifier() const { return TIMBERLINE_APP_ID; }

private:
    Log& log_;
    std::unique_ptr<UrlOpener> opener_;
    std::string lastUrl_;
    bool quitRequested_ = false;
    bool settingsRequested_ = false;
};

bool isWebAddress(std::string_view url);

// Starts the desktop's opener for an address, without a shell.
std::unique_ptr<UrlOpener> makeSystemUrlOpener(Log& log);

}  // namespace tl
