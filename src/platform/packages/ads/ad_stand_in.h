#pragma once
// The common part of both ad SDK stand-ins: per-kind settings, the one full-screen ad that
// can be on screen, and the queue through which every event reaches the game.
//
// Events are never delivered from inside a request: they are queued with the time they are
// due and delivered on the main thread when the engine advances the stand-in, once a frame.
//
// A shown ad stays until it is closed: by a front end's close button or a scenario
// (closeShownAd), or, when its settings say so, by itself after autoCloseSeconds (headless).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/packages/ads/ad_types.h"

namespace tl {

class AppServices;
class Log;

class AdStandIn {
public:
    AdStandIn(AppServices& app, Log& log);
    virtual ~AdStandIn();
    AdStandIn(const AdStandIn&) = delete;
    AdStandIn& operator=(const AdStandIn&) = delete;

    AdStandInSettings& settings(AdKind kind) { return settings_[index(kind)]; }
    void setAllSettings(const AdStandInSettings& s) { settings_.fill(s); }

    // The full-screen ad on screen, or nullptr.
    const ShownAd* shownAd() const { return shown_ ? &*shown_ : nullptr; }
    // The player closes the shown ad. False when none is shown.
    bool closeShownAd();
    // The player clicks the shown ad: the clicked event, and its address opens if it has one.
    // False when none is shown.
    bool clickShownAd();

    // Engine use, once a frame on the main thread: delivers due events and closes ads whose
    // time is up. `now` is the engine's unscaled time.
    void advance(double now);

    // How many requests of each kind were made (for tests and scenarios).
    std::uint64_t loadRequests(AdKind kind) const { return loadRequests_[index(kind)]; }
    std::uint64_t showRequests(AdKind kind) const { return showRequests_[index(kind)]; }
    std::uint64_t displayedCount(AdKind kind) const { return displayed_[index(kind)]; }

protected:
    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }
    double now() const { return now_; }
    // Queues `event` for delivery `delay` seconds from now (0: the next delivery).
    void post(double delay, std::function<void()> event);
    void present(AdKind kind, std::string adUnitId);
    bool showing() const { return shown_.has_value(); }

    // The ad was closed (after being shown for `shownFor` seconds); called at close time,
    // the subclass posts its events.
    virtual void closed(const ShownAd& ad, double shownFor) = 0;
    virtual void clicked(const ShownAd& ad) = 0;

    AppServices& app_;
    Log& log_;
    std::array<std::uint64_t, kAdKindCount> loadRequests_{};
    std::array<std::uint64_t, kAdKindCount> showRequests_{};
    std::array<std::uint64_t, kAdKindCount> displayed_{};

private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> event;
    };
    std::array<AdStandInSettings, kAdKindCount> settings_{};
    std::optional<ShownAd> shown_;
    std::vector<Pending> queue_;
    std::vector<Pending> due_;  // advance()'s delivery list
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
};

}  // namespace tl
