/*
 * Runs the game's ads through a single registered component. Awake registers the manager, starts
 * the mediation SDK, subscribes the event handlers, requests the first ads and creates the banner.
 * From then on the SDK's events drive the loading: a closed ad or a failed display requests the
 * next one at once, and a failed load tries again after a pause. The show methods for interstitial
 * and rewarded ads act only when one is ready, and an earned reward goes out through the static
 * OnRewardedVideoCompleted.
 */
#include "services/AdManager.h"

#include "platform/app/app_services.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_builder.h"

namespace game {

AdManager* AdManager::_instance = nullptr;
std::vector<AdManager*> AdManager::existing_;
RewardedVideoCompletedEvent AdManager::OnRewardedVideoCompleted;
// Every engine is a new run of the app: no ad manager, no subscribers.
const tl::StaticReset AdManager::staticsReset_{&AdManager::resetStatics};

// Leaves existing_ alone: the constructor and destructor already keep that list in step with the
// objects that are alive.
void AdManager::resetStatics() {
    _instance = nullptr;
    OnRewardedVideoCompleted.clear();
}

namespace {

constexpr double kLoadRetrySeconds = 3.0;

}  // namespace

// Button bindings in scene files find these operations by name, so renaming one makes every file
// that binds it fail to read.
void AdManager::describe(tl::ComponentType& type) {
    tl::TypeBuilder<AdManager>(type)
        .field("sdkKey", &AdManager::sdkKey)
        .field("moreFun", &AdManager::moreFun)
        .field("bannerPosition", &AdManager::bannerPosition)
        .field("bannerID", &AdManager::bannerID)
        .field("interstitialID", &AdManager::interstitialID)
        .field("isRewardedUsed", &AdManager::isRewardedUsed)
        .field("rewardedID", &AdManager::rewardedID)
        .field("secondSdkAppID", &AdManager::secondSdkAppID)
        .field("storeHost", &AdManager::storeHost)
        .operation("LoadInterstitial", &AdManager::LoadInterstitial)
        .operation("LoadRewardedAd", &AdManager::LoadRewardedAd)
        .operation("ShowInterstitial", &AdManager::ShowInterstitial)
        .operation("ShowRewarded", &AdManager::ShowRewarded)
        .operation("ShowBanner", &AdManager::ShowBanner)
        .operation("HideBanner", &AdManager::HideBanner)
        .operation("ShowSplashAd", &AdManager::ShowSplashAd)
        .operation("ShowExitAd", &AdManager::ShowExitAd)
        .operation("RateUs", &AdManager::RateUs)
        .operation("MoreFun", &AdManager::MoreFun);
}

// Listed from construction, not from Awake, so Instance can find a manager whose Awake has yet to
// run.
AdManager::AdManager() {
    existing_.push_back(this);
}

AdManager::~AdManager() {
    std::erase(existing_, this);
}

AdManager* AdManager::Instance() {
    // Checked first, because registering a manager needs the engine's scene manager.
    if (!tl::Engine::exists()) return nullptr;
    if (!_instance) {
        // The first one running in a loaded scene, before its own Awake registered it.
        for (AdManager* m : existing_) {
            const tl::GameObject& o = m->gameObject();
            if (o.activeInHierarchy() && !o.isDestroyed() && !m->isDestroyed()) {
                // This only registers the manager; the SDK is started by its own Awake, which then
                // finds _instance equal to itself and carries on. A caller that comes earlier gets
                // a manager with no ads requested yet.
                registerInstance(*m);
                break;
            }
        }
    }
    return _instance;
}

void AdManager::registerInstance(AdManager& manager) {
    _instance = &manager;
    tl::engine().scenes().keepAcrossLoads(manager.gameObject());
}

// An empty optional means no manager was found. Asking can itself register one, since it goes
// through Instance.
std::optional<std::string> AdManager::secondSdkAppIdOfInstance() {
    AdManager* manager = Instance();
    if (!manager) return std::nullopt;
    return manager->secondSdkAppID;
}

void AdManager::Awake() {
    if (!_instance) {
        registerInstance(*this);
    } else if (_instance != this) {
        // Destroys the whole object, not just this component, and returns before the SDK part, so
        // a surplus manager never subscribes handlers. Its OnDestroy leaves _instance alone, as
        // that points at another manager.
        gameObject().world().destroy(gameObject());
        return;
    }
    // Running the rest twice would subscribe each handler twice, so one closed ad would request
    // two loads and one reward would be announced twice.
    if (sdkStarted_) return;
    sdkStarted_ = true;
    tl::AdMediationSdk& sdk = tl::engine().adMediation();
    // Nothing waits for the report: the first loads are requested at once.
    sdk.onInitialized.subscribe([] {});
    sdk.setSdkKey(sdkKey);
    sdk.initialize();
    Initialiaze();
}

void AdManager::OnDestroy() {
    // Registered managers live until the app ends; should one be destroyed all the same,
    // nothing may keep pointing at it.
    if (_instance == this) _instance = nullptr;
}

// Subscribes before requesting each kind of ad, so that no load result can arrive without a
// handler. It has no guard against a second call of its own; Awake's sdkStarted_ check provides
// it.
void AdManager::Initialiaze() {
    tl::AdMediationSdk& sdk = tl::engine().adMediation();
    using Id = const std::string&;
    using Info = const tl::AdInfo&;
    using Error = const tl::AdErrorInfo&;
    sdk.onInterstitialLoaded.subscribe([this](Id id, Info i) { OnInterstitialLoadedEvent(id, i); });
    sdk.onInterstitialLoadFailed.subscribe(
        [this](Id id, Error e) { OnInterstitialLoadFailedEvent(id, e); });
    sdk.onInterstitialDisplayed.subscribe(
        [this](Id id, Info i) { OnInterstitialDisplayedEvent(id, i); });
    sdk.onInterstitialClicked.subscribe(
        [this](Id id, Info i) { OnInterstitialClickedEvent(id, i); });
    sdk.onInterstitialHidden.subscribe([this](Id id, Info i) { OnInterstitialHiddenEvent(id, i); });
    sdk.onInterstitialDisplayFailed.subscribe(
        [this](Id id, Error e, Info i) { OnInterstitialAdFailedToDisplayEvent(id, e, i); });
    LoadInterstitial();

    // Read once for the subscriptions, so the flag must have its final value before Awake.
    // Switching it on later would let rewarded ads load and show, but with no handler to reload
    // them or announce the reward.
    if (isRewardedUsed) {
        sdk.onRewardedLoaded.subscribe([this](Id id, Info i) { OnRewardedAdLoadedEvent(id, i); });
        sdk.onRewardedLoadFailed.subscribe(
            [this](Id id, Error e) { OnRewardedAdLoadFailedEvent(id, e); });
        sdk.onRewardedDisplayed.subscribe(
            [this](Id id, Info i) { OnRewardedAdDisplayedEvent(id, i); });
        sdk.onRewardedClicked.subscribe([this](Id id, Info i) { OnRewardedAdClickedEvent(id, i); });
        sdk.onRewardedRevenuePaid.subscribe(
            [this](Id id, Info i) { OnRewardedAdRevenuePaidEvent(id, i); });
        sdk.onRewardedHidden.subscribe([this](Id id, Info i) { OnRewardedAdHiddenEvent(id, i); });
        sdk.onRewardedDisplayFailed.subscribe(
            [this](Id id, Error e, Info i) { OnRewardedAdFailedToDisplayEvent(id, e, i); });
        sdk.onRewardedReceivedReward.subscribe([this](Id id, const tl::AdReward& r, Info i) {
            OnRewardedAdReceivedRewardEvent(id, r, i);
        });
        LoadRewardedAd();
    }

    sdk.createBanner(bannerID, bannerPosition);
}

void AdManager::LoadInterstitial() {
    tl::engine().adMediation().loadInterstitial(interstitialID);
}

// Checks the flag itself because it is also reached from bindings and from a delayed retry;
// clearing the flag therefore ends the retries.
void AdManager::LoadRewardedAd() {
    if (isRewardedUsed) tl::engine().adMediation().loadRewarded(rewardedID);
}

// Without a ready ad the call does nothing: the request is not remembered and the caller is not
// told.
void AdManager::ShowInterstitial() {
    tl::AdMediationSdk& sdk = tl::engine().adMediation();
    if (sdk.isInterstitialReady(interstitialID)) sdk.showInterstitial(interstitialID);
}

// Lets callers find out beforehand whether ShowRewarded would do anything, as that uses this same
// test.
bool AdManager::isRewardedAvailable() {
    return isRewardedUsed && tl::engine().adMediation().isRewardedReady(rewardedID);
}

void AdManager::ShowRewarded() {
    if (isRewardedAvailable()) tl::engine().adMediation().showRewarded(rewardedID);
}

void AdManager::ShowBanner() {
    tl::engine().adMediation().showBanner(bannerID);
}
void AdManager::HideBanner() {
    tl::engine().adMediation().hideBanner(bannerID);
}
void AdManager::ShowSplashAd() {
    tl::engine().splashAds().showSplash();
}
void AdManager::ShowExitAd() {
    tl::engine().splashAds().showExitAd();
}

// Strips trailing slashes so the path's own leading slash is the only one, whether storeHost was
// given with none, one or several. The emptiness test must come first, since back() on an empty
// string is undefined.
std::string AdManager::storeDetailsAddress() const {
    std::string host = storeHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The identifier is appended as it is: it comes from the build, not from outside.
    return host + "/store/apps/details?id=" + std::string(tl::engine().app().appIdentifier());
}

void AdManager::RateUs() {
    tl::engine().app().openUrl(storeDetailsAddress());
}
void AdManager::MoreFun() {
    tl::engine().app().openUrl(moreFun);
}

void AdManager::OnInterstitialLoadedEvent(const std::string&, const tl::AdInfo&) {}
// The pause stays at 3 seconds however many loads fail in a row, and each new failure schedules
// the next attempt.
void AdManager::OnInterstitialLoadFailedEvent(const std::string&, const tl::AdErrorInfo&) {
    invoke(&AdManager::LoadInterstitial, kLoadRetrySeconds);
}
void AdManager::OnInterstitialDisplayedEvent(const std::string&, const tl::AdInfo&) {}
void AdManager::OnInterstitialClickedEvent(const std::string&, const tl::AdInfo&) {}
// A shown ad is used up, so the next is requested as soon as it closes, to be ready for a later
// ShowInterstitial.
void AdManager::OnInterstitialHiddenEvent(const std::string&, const tl::AdInfo&) {
    LoadInterstitial();
}
// Reloads without the pause used for failed loads: here an ad had loaded, and it was showing it
// that failed.
void AdManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const tl::AdErrorInfo&,
                                                     const tl::AdInfo&) {
    LoadInterstitial();
}
void AdManager::OnRewardedAdLoadedEvent(const std::string&, const tl::AdInfo&) {}
void AdManager::OnRewardedAdLoadFailedEvent(const std::string&, const tl::AdErrorInfo&) {
    invoke(&AdManager::LoadRewardedAd, kLoadRetrySeconds);
}
void AdManager::OnRewardedAdDisplayedEvent(const std::string&, const tl::AdInfo&) {}
void AdManager::OnRewardedAdClickedEvent(const std::string&, const tl::AdInfo&) {}
void AdManager::OnRewardedAdRevenuePaidEvent(const std::string&, const tl::AdInfo&) {}
// Requests the next ad whether or not the player earned the reward; that is reported separately.
void AdManager::OnRewardedAdHiddenEvent(const std::string&, const tl::AdInfo&) {
    LoadRewardedAd();
}
void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const tl::AdErrorInfo&,
                                                 const tl::AdInfo&) {
    LoadRewardedAd();
}
// The only place that announces a reward. Subscribers learn that one was earned, but the ad unit
// and the reward's details are not passed on.
void AdManager::OnRewardedAdReceivedRewardEvent(const std::string&, const tl::AdReward&,
                                                const tl::AdInfo&) {
    OnRewardedVideoCompleted.notify();
}

}  // namespace game
