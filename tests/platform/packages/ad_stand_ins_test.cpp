// The ad SDK stand-ins: fill rules, one result per load, events only from the frame loop,
// self-closing ads, the splash once per run and the exit ad's quit.
#include <gtest/gtest.h>

#include "platform/app/app_services.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "support/engine_fixture.h"

namespace {

using tl::AdKind;
using tl::CountRule;

class AdStandIns : public testing_support::EngineTest {
protected:
    tl::AdMediationSdk& sdk() { return engine.adMediation(); }
};

TEST(CountRule, HoldsForTheRequestsItNames) {
    const std::pair<CountRule, const char*> cases[] = {
        {CountRule::always(), "111111"},    {CountRule::never(), "000000"},
        {CountRule::everyNth(3), "001001"}, {CountRule::everyNth(1), "111111"},
        {CountRule::everyNth(0), "111111"},
    };
    for (const auto& [rule, want] : cases) {
        std::string got;
        // Requests are numbered from 1, so everyNth(3) first holds at request 3 and again at 6. An
        // interval of 0 behaves like 1 and holds for every request.
        for (std::uint64_t n = 1; n <= 6; ++n) got += rule.holdsFor(n) ? '1' : '0';
        EXPECT_EQ(got, want);
    }
}

TEST_F(AdStandIns, EveryLoadGetsExactlyOneResultAfterItsLatency) {
    // With every second request filled, the four loads below must give fail, load, fail, load.
    sdk().settings(AdKind::Interstitial).fill = CountRule::everyNth(2);
    sdk().settings(AdKind::Interstitial).loadLatencySeconds = 0.5;
    std::string results;
    sdk().onInterstitialLoaded.subscribe(
        [&](const std::string&, const tl::AdInfo&) { results += 'L'; });
    sdk().onInterstitialLoadFailed.subscribe(
        [&](const std::string&, const tl::AdErrorInfo&) { results += 'F'; });
    // All four requests are made before a frame runs, so they are pending together and each must
    // still get its own result, in request order.
    for (int i = 0; i < 4; ++i) sdk().loadInterstitial("unit");
    EXPECT_EQ(results, "") << "nothing is delivered from inside a request";
    // At 60 frames a second, 29 frames are about 0.48 s, just short of the latency; the two
    // further frames below pass it.
    frames(29);
    EXPECT_EQ(results, "");
    EXPECT_FALSE(sdk().isInterstitialReady("unit"));
    frames(2);
    EXPECT_EQ(results, "FLFL");
    EXPECT_TRUE(sdk().isInterstitialReady("unit"));
    EXPECT_FALSE(sdk().isInterstitialReady("other unit"));
    // Another second of frames would expose a result delivered twice.
    frames(60);
    EXPECT_EQ(results, "FLFL");
}

TEST_F(AdStandIns, AShownAdClosesItselfWhenItsTimeIsUp) {
    sdk().settings(AdKind::Interstitial).loadLatencySeconds = 0.0;
    sdk().settings(AdKind::Interstitial).autoCloseSeconds = 1.0;
    int hidden = 0;
    sdk().onInterstitialHidden.subscribe([&](const std::string&, const tl::AdInfo&) { ++hidden; });
    sdk().loadInterstitial("unit");
    // Even with zero latency the ad becomes ready only once a frame has run, so showing it must
    // wait for this.
    frames();
    sdk().showInterstitial("unit");
    ASSERT_NE(sdk().shownAd(), nullptr);
    EXPECT_FALSE(sdk().isInterstitialReady("unit")) << "a shown ad is used up";
    // 59 frames fall just short of the one second closing time, and two more go past it.
    frames(59);
    EXPECT_NE(sdk().shownAd(), nullptr);
    frames(2);
    EXPECT_EQ(sdk().shownAd(), nullptr);
    EXPECT_EQ(hidden, 1);
    // With no ad on screen there is nothing to close, and the call reports that by returning
    // false.
    EXPECT_FALSE(sdk().closeShownAd());
}

TEST_F(AdStandIns, AClickThroughOpensItsAddress) {
    sdk().settings(AdKind::Rewarded).loadLatencySeconds = 0.0;
    sdk().settings(AdKind::Rewarded).clickThroughUrl = "https://advertiser.example/offer";
    int clicks = 0;
    sdk().onRewardedClicked.subscribe([&](const std::string&, const tl::AdInfo&) { ++clicks; });
    sdk().loadRewarded("r");
    frames();
    sdk().showRewarded("r");
    EXPECT_TRUE(sdk().clickShownAd());
    frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://advertiser.example/offer");
}

std::optional<std::string> testAppId() {
    return std::string("app-42");
}

TEST_F(AdStandIns, TheSplashShowsOnceAndTheExitAdQuitsUnlessClicked) {
    tl::SplashExitSdk::setAppIdSource(&testAppId);
    tl::SplashExitSdk& second = engine.splashAds();
    second.settings(AdKind::Splash).fill = CountRule::everyNth(3);
    second.settings(AdKind::Splash).autoCloseSeconds = 0.1;
    // Requests 1 and 2 go unfilled and the third shows the splash. It closes after about six
    // frames, yet the remaining calls neither show it again nor count as requests.
    for (int i = 0; i < 100; ++i) {
        second.showSplash();
        frames();
    }
    EXPECT_EQ(second.displayedCount(AdKind::Splash), 1u);
    EXPECT_EQ(second.showRequests(AdKind::Splash), 3u) << "unfilled requests leave it for later";
    EXPECT_EQ(second.appId(), "app-42");

    second.settings(AdKind::Exit).autoCloseSeconds = 0.5;
    second.showExitAd();
    // 40 frames are about 0.67 s, enough for the exit ad to pass its 0.5 s closing time.
    frames(40);
    EXPECT_TRUE(engine.app().quitRequested()) << "closed by itself, never clicked";
    // The source is set through a static call and would outlast this test's engine, so it is
    // cleared for the tests that follow.
    tl::SplashExitSdk::setAppIdSource(nullptr);
}

}  // namespace
