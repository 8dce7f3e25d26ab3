/*
 * Turns load and show requests for two kinds of full-screen ad into queued events, with the kind
 * selecting the settings, counters and event lists. A load fixes its outcome at once from the fill
 * rule, but the unit becomes ready only when the posted result is delivered. A show uses up that
 * readiness, puts the ad on screen through present() and posts the displayed event. Closing and
 * clicking come back from the base class through closed() and clicked(), which post their own
 * events. Banners stand apart: they are records of position and visibility, and send no events.
 */
#include "platform/packages/ads/ad_mediation_sdk.h"

#include "platform/app/log.h"

namespace tl {

namespace {
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kAlreadyShowing = -23;
constexpr int kDisplayFailed = -5001;
}  // namespace

AdMediationSdk::AdMediationSdk(AppServices& app, Log& log) : AdStandIn(app, log) {}

void AdMediationSdk::setSdkKey(const std::string& key) {
    sdkKey_ = key;
    ++keyCount_;
}

void AdMediationSdk::initialize() {
    ++initializeCount_;
    if (sdkKey_.empty()) log_.warn("ad mediation SDK: initialised without an SDK key");
    // The flag turns true at delivery, just before the event, so a subscriber already sees
    // initialized() as true.
    post(0.0, [this] {
        initialized_ = true;
        onInitialized.emit();
    });
}

void AdMediationSdk::loadInterstitial(const std::string& id) {
    load(AdKind::Interstitial, id);
}
void AdMediationSdk::loadRewarded(const std::string& id) {
    load(AdKind::Rewarded, id);
}
bool AdMediationSdk::isInterstitialReady(const std::string& id) const {
    return ready(AdKind::Interstitial, id);
}
bool AdMediationSdk::isRewardedReady(const std::string& id) const {
    return ready(AdKind::Rewarded, id);
}
void AdMediationSdk::showInterstitial(const std::string& id) {
    show(AdKind::Interstitial, id);
}
void AdMediationSdk::showRewarded(const std::string& id) {
    show(AdKind::Rewarded, id);
}

bool AdMediationSdk::ready(AdKind kind, const std::string& adUnitId) const {
    auto it = ready_.find({kind, adUnitId});
    return it != ready_.end() && it->second;
}

void AdMediationSdk::load(AdKind kind, const std::string& adUnitId) {
    const std::uint64_t number = ++loadRequests_[index(kind)];
    const AdStandInSettings& s = settings(kind);
    // Settled at request time, so changing the rule later leaves pending loads alone. With
    // everyNth(3), loads 1 and 2 of this kind fail and load 3 fills, whichever units they name.
    const bool fills = s.fill.holdsFor(number);
    post(s.loadLatencySeconds, [this, kind, adUnitId, fills] {
        const bool interstitial = kind == AdKind::Interstitial;
        if (fills) {
            // Set before the event so that a loaded handler can show the ad at once. It is a flag,
            // not a count: two loads of one unit still allow one show.
            ready_[{kind, adUnitId}] = true;
            AdInfo info{adUnitId};
            (interstitial ? onInterstitialLoaded : onRewardedLoaded).emit(adUnitId, info);
        } else {
            AdErrorInfo error{kNoFill, "no fill"};
            (interstitial ? onInterstitialLoadFailed : onRewardedLoadFailed).emit(adUnitId, error);
        }
    });
}

void AdMediationSdk::show(AdKind kind, const std::string& adUnitId) {
    const std::uint64_t number = ++showRequests_[index(kind)];
    const bool interstitial = kind == AdKind::Interstitial;
    // The message is kept as a bare pointer until delivery, so pass string literals here.
    auto fail = [this, interstitial, adUnitId](int code, const char* message) {
        post(0.0, [this, interstitial, adUnitId, code, message] {
            AdErrorInfo error{code, message};
            AdInfo info{adUnitId};
            (interstitial ? onInterstitialDisplayFailed : onRewardedDisplayFailed)
                .emit(adUnitId, error, info);
        });
    };
    // Tested before readiness is touched, so a refused show keeps the loaded ad. The request has
    // been counted by then: with displayFailure everyNth(2), a refused first show makes the second
    // one fail.
    if (showing()) return fail(kAlreadyShowing, "another ad is showing");
    if (!ready(kind, adUnitId)) return fail(kNotReady, "no ad ready");
    // Used up before the failure rule is asked, so a failed display also needs a new load.
    ready_[{kind, adUnitId}] = false;
    if (settings(kind).displayFailure.holdsFor(number))
        return fail(kDisplayFailed, "display failed");
    // Takes the screen immediately, so a second show in the same frame is refused even though the
    // displayed event is still queued.
    present(kind, adUnitId);
    post(0.0, [this, interstitial, adUnitId] {
        AdInfo info{adUnitId};
        if (interstitial) {
            onInterstitialDisplayed.emit(adUnitId, info);
        } else {
            onRewardedDisplayed.emit(adUnitId, info);
            onRewardedRevenuePaid.emit(adUnitId, info);
        }
    });
}

void AdMediationSdk::closed(const ShownAd& ad, double shownFor) {
    const std::string id = ad.adUnitId;
    if (ad.kind == AdKind::Rewarded) {
        // The margin absorbs rounding in the subtracted times: with 5 seconds required,
        // 4.9999999995 still earns the reward.
        const bool earned = shownFor >= settings(AdKind::Rewarded).rewardAfterSeconds - 1e-9;
        post(0.0, [this, id, earned] {
            AdInfo info{id};
            if (earned) onRewardedReceivedReward.emit(id, reward, info);
            onRewardedHidden.emit(id, info);
        });
    } else {
        post(0.0, [this, id] { onInterstitialHidden.emit(id, AdInfo{id}); });
    }
}

void AdMediationSdk::clicked(const ShownAd& ad) {
    const std::string id = ad.adUnitId;
    const bool interstitial = ad.kind == AdKind::Interstitial;
    post(0.0, [this, id, interstitial] {
        (interstitial ? onInterstitialClicked : onRewardedClicked).emit(id, AdInfo{id});
    });
}

void AdMediationSdk::createBanner(const std::string& adUnitId, BannerPosition position) {
    ++bannerCreateCount_;
    // Creating a unit again replaces its record, so a visible banner becomes hidden.
    banners_[adUnitId] = Banner{position, false};
}

void AdMediationSdk::showBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        log_.warn("ad mediation SDK: no banner was created for \"" + adUnitId + "\"");
        return;
    }
    it->second.visible = true;
}

void AdMediationSdk::hideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) it->second.visible = false;
}

const AdMediationSdk::Banner* AdMediationSdk::banner(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it == banners_.end() ? nullptr : &it->second;
}

}  // namespace tl
