/*
 * Holds no ad state of its own: each call asks the two SDKs what they are showing and sends the
 * press or key to the one that has an ad up.
 */
#include "platform/desktop/ad_overlay.h"

#include "platform/engine.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"

namespace tl {

void AdOverlay::keepAdsUntilClosed() {
    for (AdStandIn* sdk : {static_cast<AdStandIn*>(&engine_.adMediation()),
                           static_cast<AdStandIn*>(&engine_.splashAds())})
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Splash, AdKind::Exit})
            sdk->settings(kind).autoCloseSeconds = 0.0;
}

// Mediation is asked first, so if both had an ad up, its ad would take the input.
AdStandIn* AdOverlay::showing() const {
    if (engine_.adMediation().shownAd()) return &engine_.adMediation();
    if (engine_.splashAds().shownAd()) return &engine_.splashAds();
    return nullptr;
}

const ShownAd* AdOverlay::shown() const {
    AdStandIn* sdk = showing();
    return sdk ? sdk->shownAd() : nullptr;
}

// True means the press was used up, whatever the SDK made of it, so it must not reach the game.
bool AdOverlay::press(Vec2 point) {
    AdStandIn* sdk = showing();
    if (!sdk) return false;
    if (kCloseButton.contains(point))
        sdk->closeShownAd();
    else
        sdk->clickShownAd();
    return true;
}

// Unlike a press, this passes on the SDK's own answer on whether the ad closed.
bool AdOverlay::closeByKey() {
    AdStandIn* sdk = showing();
    return sdk && sdk->closeShownAd();
}

}  // namespace tl
