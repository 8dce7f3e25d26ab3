#pragma once
// Stand-in for the ad mediation SDK: interstitial and rewarded ads by ad-unit identifier,
// a banner at one of nine positions, and the fourteen ad events.
//
// What the game relies on, and this keeps:
// - readiness is true exactly when a loaded ad of that unit waits to be shown;
// - every load request gets exactly one result, loaded or load failed, after the load
//   latency (whether it fills follows the fill rule, counted per kind of ad);
// - a shown ad that is closed sends the hidden event; a rewarded ad shown for at least
//   rewardAfterSeconds sends the reward-received event just before it;
// - every event arrives on the main thread, from advance(), never inside a request.
// Loads may be requested before initialisation has finished; they are served as usual.
#include <cstdint>
#include <map>
#include <string>

#include "platform/packages/ads/ad_stand_in.h"
#include "platform/packages/ads/banner_position.h"

namespace tl {

class AdMediationSdk : public AdStandIn {
public:
    AdMediationSdk(AppServices& app, Log& log);

    // Start-up.
    void setSdkKey(const std::string& key);
    void initialize();
    bool initialized() const { return initialized_; }
    const std::string& sdkKey() const { return sdkKey_; }
    int keyCount() const { return keyCount_; }
    int initializeCount() const { return initializeCount_; }
    AdEvent<> onInitialized;

    // Interstitials.
    void loadInterstitial(const std::string& adUnitId);
    bool isInterstitialReady(const std::string& adUnitId) const;
    void showInterstitial(const std::string& adUnitId);
    AdEvent<std::string, AdInfo> onInterstitialLoaded;
    AdEvent<std::string, AdErrorInfo> onInterstitialLoadFailed;
    AdEvent<std::string, AdInfo> onInterstitialDisplayed;
    AdEvent<std::string, AdInfo> onInterstitialClicked;
    AdEvent<std::string, AdInfo> onInterstitialHidden;
    AdEvent<std::string, AdErrorInfo, AdInfo> onInterstitialDisplayFailed;

    // Rewarded ads.
    void loadRewarded(const std::string& adUnitId);
    bool isRewardedReady(const std::string& adUnitId) const;
    void showRewarded(const std::string& adUnitId);
    AdEvent<std::string, AdInfo> onRewardedLoaded;
    AdEvent<std::string, AdErrorInfo> onRewardedLoadFailed;
    AdEvent<std::string, AdInfo> onRewardedDisplayed;
    AdEvent<std::string, AdInfo> onRewardedClicked;
    AdEvent<std::string, AdInfo> onRewardedRevenuePaid;
    AdEvent<std::string, AdInfo> onRewardedHidden;
    AdEvent<std::string, AdErrorInfo, AdInfo> onRewardedDisplayFailed;
    AdEvent<std::string, AdReward, AdInfo> onRewardedReceivedReward;

    // Banners: created hidden; shown and hidden by unit.
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        bool visible = false;
    };
    void createBanner(const std::string& adUnitId, BannerPosition position);
    void showBanner(const std::string& adUnitId);
    void hideBanner(const std::string& adUnitId);
    const Banner* banner(const std::string& adUnitId) const;
    // Every created banner by unit, for a front end that draws the visible ones.
    const std::map<std::string, Banner, std::less<>>& banners() const { return banners_; }
    int bannerCreateCount() const { return bannerCreateCount_; }

    // The reward a completed rewarded ad grants.
    AdReward reward{"coins", 1};

protected:
    void closed(const ShownAd& ad, double shownFor) override;
    void clicked(const ShownAd& ad) override;

private:
    void load(AdKind kind, const std::string& adUnitId);
    void show(AdKind kind, const std::string& adUnitId);
    bool ready(AdKind kind, const std::string& adUnitId) const;

    std::string sdkKey_;
    int keyCount_ = 0;
    int initializeCount_ = 0;
    bool initialized_ = false;
    // Loaded ads waiting to be shown, by kind and unit.
    std::map<std::pair<AdKind, std::string>, bool> ready_;
    std::map<std::string, Banner, std::less<>> banners_;
    int bannerCreateCount_ = 0;
};

}  // namespace tl
