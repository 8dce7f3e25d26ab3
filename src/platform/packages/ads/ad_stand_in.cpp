#include "platform/packages/ads/ad_stand_in.h"

#include <algorithm>

#include "platform/app/app_services.h"

namespace tl {

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Splash:
            return "splash";
        case AdKind::Exit:
            return "exit";
    }
    return "?";
}

AdStandIn::AdStandIn(AppServices& app, Log& log) : app_(app), log_(log) {}
AdStandIn::~AdStandIn() = default;

void AdStandIn::post(double delay, std::function<void()> event) {
    queue_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(event)});
}

void AdStandIn::present(AdKind kind, std::string adUnitId) {
    shown_ = ShownAd{kind, std::move(adUnitId), now_, false};
    ++displayed_[index(kind)];
}

bool AdStandIn::closeShownAd() {
    if (!shown_) return false;
    ShownAd ad = std::move(*shown_);
    shown_.reset();
    closed(ad, now_ - ad.shownAt);
    return true;
}

bool AdStandIn::clickShownAd() {
    if (!shown_) return false;
    shown_->clicked = true;
    const std::string& url = settings(shown_->kind).clickThroughUrl;
    if (!url.empty()) app_.openUrl(url);
    clicked(*shown_);
    return true;
}

void AdStandIn::advance(double now) {
    now_ = now;
    // Events due by now, in due order, then in the order they were posted. Events posted
    // while delivering wait for the next frame, so one frame never chains without end.
    // The due ones move to due_ (its room kept from frame to frame), the rest close up.
    auto kept = queue_.begin();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->due <= now_ + 1e-9) {
            due_.push_back(std::move(*it));
        } else {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    queue_.erase(kept, queue_.end());
    std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Pending& p : due_) p.event();
    due_.clear();

    if (shown_) {
        double autoClose = settings(shown_->kind).autoCloseSeconds;
        if (autoClose > 0.0 && now_ - shown_->shownAt >= autoClose - 1e-9) closeShownAd();
    }
}

}  // namespace tl
