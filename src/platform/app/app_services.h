#pragma once
// What the game asks of the app around it: open a web address, quit, and which platform
// and app identifier it runs as.
#include <cstddef>
#include <cstdint>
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
    // False when the address could not be handed on (the opener did not start).
    virtual bool open(const std::string& url) = 0;
    // Openers started earlier that have since failed (no browser to hand the page to),
    // counted once each.
    virtual int takeLateFailures() { return 0; }
};

// Longer addresses are refused: no browser needs one, and the opener's command line and
// the log are not the place for megabytes of feed text.
inline constexpr std::size_t kMaxUrlLength = 2048;

class AppServices {
public:
    explicit AppServices(Log& log);
    ~AppServices();

    // Only http and https addresses without blanks or control characters, and of at most
    // kMaxUrlLength bytes, are opened; anything else is refused with a warning. Returns
    // whether it was handed on (false too when the opener could not be started,
    // which counts as a failure to open).
    bool openUrl(std::string_view url);
    // Pages the player asked for that could not be opened, since the start: the front end
    // tells the player when this grows. Also notes openers that failed after starting.
    std::uint64_t openFailures();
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
    std::uint64_t openFailures_ = 0;
};

bool isWebAddress(std::string_view url);

// Starts the desktop's opener for an address, without a shell.
std::unique_ptr<UrlOpener> makeSystemUrlOpener(Log& log);

}  // namespace tl
