#pragma once
// The one component through which the game shows ads and opens its store and more-games
// pages. The first ad manager created (or found by Instance) is registered, kept across
// scene loads and lives until the app ends; any later one destroys its own object.
//
// Game code reaches it through AdManager::Instance(), which is nullptr when no ad manager
// exists in any loaded scene (or no engine runs): callers skip their ad request.
//
//   if (game::AdManager* ads = game::AdManager::Instance()) ads->ShowInterstitial();
#include <optional>
#include <string>
#include <vector>

#include "platform/app/statics.h"
#include "platform/packages/ads/ad_types.h"
#include "platform/packages/ads/banner_position_names.h"
#include "platform/scene/component.h"
#include "services/RewardedVideoCompletedEvent.h"

namespace tl {
class ComponentType;
}

namespace game {

class AdManager : public tl::Component {
public:
    static constexpr const char* kTypeName = "AdManager";
    static void describe(tl::ComponentType& type);

    // Editor-set.
    std::string sdkKey;
    std::string moreFun;
    tl::BannerPosition bannerPosition = tl::BannerPosition::BottomCenter;
    std::string bannerID;
    std::string interstitialID;
    bool isRewardedUsed = true;
    std::string rewardedID;
    std::string secondSdkAppID;
    // The store's web host for RateUs: scheme and host, no path.
    std::string storeHost = "https://store.timberline.example";

    // The registered ad manager, looked up among the loaded scenes on first use.
    static AdManager* Instance();

    AdManager();
    ~AdManager() override;
    static RewardedVideoCompletedEvent OnRewardedVideoCompleted;

    void Awake();
    void OnDestroy();

    void Initialiaze();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowInterstitial();
    bool isRewardedAvailable();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void ShowSplashAd();
    void ShowExitAd();
    void RateUs();
    void MoreFun();
    // The address RateUs opens.
    std::string storeDetailsAddress() const;

    // Ad event handlers.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                       const tl::AdErrorInfo& errorInfo);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const tl::AdErrorInfo& errorInfo,
                                              const tl::AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const tl::AdErrorInfo& errorInfo);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const tl::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                          const tl::AdErrorInfo& errorInfo,
                                          const tl::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const tl::AdReward& reward,
                                         const tl::AdInfo& adInfo);

    // The second ad SDK's source of its application identifier: secondSdkAppID of Instance.
    static std::optional<std::string> secondSdkAppIdOfInstance();

private:
    static void registerInstance(AdManager& manager);
    static void resetStatics();
    static const tl::StaticReset staticsReset_;

    static AdManager* _instance;
    // Every ad manager that exists, in creation order: Instance() looks here instead of
    // searching the scenes, so asking when there is none costs nothing.
    static std::vector<AdManager*> existing_;
    bool sdkStarted_ = false;
};

}  // namespace game
