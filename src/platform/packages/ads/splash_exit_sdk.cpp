/*
 * Shows splash and exit ads once an application identifier is available, the screen is free and
 * the fill rule grants the request. The identifier doubles as the ad unit passed to present(). The
 * source is shared by all instances, while each instance keeps the identifier it obtained.
 */
#include "platform/packages/ads/splash_exit_sdk.h"

#include "platform/app/app_services.h"
#include "platform/app/log.h"

namespace tl {

namespace {
SplashExitSdk::AppIdSource g_appIdSource = nullptr;
}

void SplashExitSdk::setAppIdSource(AppIdSource source) {
    g_appIdSource = source;
}

SplashExitSdk::SplashExitSdk(AppServices& app, Log& log) : AdStandIn(app, log) {}

bool SplashExitSdk::ensureSetUp() {
    if (setUp_) return true;
    std::optional<std::string> id = g_appIdSource ? g_appIdSource() : std::nullopt;
    // Failure is not remembered, so a later request asks the source again and can still succeed.
    if (!id || id->empty()) {
        // Asked on every GUI pass of a menu: one warning is enough.
        if (!warnedNoAppId_)
            log_.warn("splash and exit ads: no application identifier, showing nothing");
        warnedNoAppId_ = true;
        return false;
    }
    appId_ = *id;
    setUp_ = true;
    return true;
}

void SplashExitSdk::showSplash() {
    // Requests stopped here are not counted towards the fill rule.
    if (splashShown_ || !ensureSetUp() || showing()) return;
    const std::uint64_t number = ++showRequests_[index(AdKind::Splash)];
    if (!settings(AdKind::Splash).fill.holdsFor(number)) return;
    splashShown_ = true;
    present(AdKind::Splash, appId_);
}

void SplashExitSdk::showExitAd() {
    if (!ensureSetUp() || showing()) return;
    const std::uint64_t number = ++showRequests_[index(AdKind::Exit)];
    if (!settings(AdKind::Exit).fill.holdsFor(number)) return;
    present(AdKind::Exit, appId_);
}

void SplashExitSdk::closed(const ShownAd& ad, double) {
    // Queued, so quitting happens in a later advance() and not inside closeShownAd().
    if (ad.kind == AdKind::Exit && !ad.clicked) post(0.0, [this] { app_.quit(); });
}

void SplashExitSdk::clicked(const ShownAd&) {}

}  // namespace tl
