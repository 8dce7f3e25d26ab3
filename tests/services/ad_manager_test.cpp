// The ad manager over the SDK stand-ins: registration, start-up, reloads, rewards, pages.
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include "app/game_start.h"
#include "platform/app/app_services.h"
#include "platform/packages/ads/ad_mediation_sdk.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"
#include "services/SampleScene.h"
#include "support/engine_fixture.h"

namespace {

using game::AdManager;
using tl::AdKind;

// Asks for the ad manager from its Awake, before a later component's creation step.
struct EarlyCaller : tl::Component {
    static constexpr const char* kTypeName = "EarlyCaller";
    AdManager* seen = nullptr;
    void Awake() { seen = AdManager::Instance(); }
};

// Records the rewarded load requests made by the time each reward is reported.
struct RewardWatcher : tl::Component {
    static constexpr const char* kTypeName = "RewardWatcher";
    std::vector<std::uint64_t> loadsAtReward;
    void Rewarded() {
        // The count is read at the moment the event fires, not after the frame, so the list shows
        // whether the next load had already been requested when the reward was reported.
        loadsAtReward.push_back(tl::engine().adMediation().loadRequests(AdKind::Rewarded));
    }
};

class AdManagerTest : public testing_support::EngineTest {
protected:
    AdManagerTest() {
        app::registerGameComponents(engine.registry());
        tl::AdStandInSettings quick;
        quick.loadLatencySeconds = 0.0;
        quick.autoCloseSeconds = 0.0;
        sdk().setAllSettings(quick);
        engine.splashAds().setAllSettings(quick);
    }

    tl::AdMediationSdk& sdk() { return engine.adMediation(); }

    // A manager whose fields are set before its creation step runs.
    AdManager& makeManager(bool rewarded = true, const char* name = "Ads") {
        tl::GameObject& o = object(name);
        // The object is inactive while the component is added and filled in, so the creation step
        // waits. Without this the manager would start up with an empty key and empty ad
        // identifiers.
        o.setActive(false);
        auto* m = o.addComponent<AdManager>();
        m->sdkKey = "key-123";
        m->interstitialID = "inter-1";
        m->rewardedID = "reward-1";
        m->bannerID = "banner-1";
        m->bannerPosition = tl::BannerPosition::TopRight;
        m->moreFun = "https://more.example/games?from=timberline";
        m->secondSdkAppID = "second-app-7";
        m->isRewardedUsed = rewarded;
        // Activation runs the creation step within this call. The returned reference may belong to
        // a manager that is about to destroy itself as a duplicate, so a caller making a second
        // one must not keep it.
        o.setActive(true);
        return *m;
    }

    game::SampleScene& makeSampleScene() {
        tl::GameObject& o = object("SampleScene");
        // Inactive for the same reason as in makeManager: rewardText must be set before the
        // screen's enable step can run and subscribe.
        o.setActive(false);
        auto* label = o.addComponent<tl::Label>();
        auto* s = o.addComponent<game::SampleScene>();
        s->rewardText = label;
        o.setActive(true);
        return *s;
    }

    // Shows a rewarded ad once one is ready and closes it; the events come a frame later.
    void earnOneReward() {
        // Polls for up to ten frames, because after an earlier close the replacement ad has to be
        // requested and loaded first.
        for (int i = 0; i < 10 && !sdk().isRewardedReady("reward-1"); ++i) frames();
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own checks.
        ASSERT_TRUE(AdManager::Instance()->isRewardedAvailable());
        AdManager::Instance()->ShowRewarded();
        frames();
        ASSERT_TRUE(sdk().closeShownAd());
        frames();
    }
};

TEST_F(AdManagerTest, ASecondManagerDestroysItselfAndTheSdkStartsOnce) {
    AdManager& first = makeManager(true, "First");
    frames();
    makeManager(true, "Second");
    frames(2);

    // The first manager keeps its place; the newcomer has to notice it and give way without
    // overwriting the instance.
    EXPECT_EQ(AdManager::Instance(), &first);
    std::vector<AdManager*> all;
    engine.world().findAll(all);
    EXPECT_EQ(all, std::vector<AdManager*>{&first});
    EXPECT_EQ(first.gameObject().scene(), &engine.scenes().keptScene());
    EXPECT_EQ(sdk().keyCount(), 1);
    EXPECT_EQ(sdk().initializeCount(), 1);
    EXPECT_EQ(sdk().sdkKey(), "key-123");
    // One subscriber per event shows that the duplicate left before hooking itself up. Had it
    // subscribed too, each closed ad would be handled twice and cause two reloads.
    EXPECT_EQ(sdk().onInterstitialLoaded.subscriberCount(), 1u);
    EXPECT_EQ(sdk().onRewardedReceivedReward.subscriberCount(), 1u);
    EXPECT_EQ(sdk().loadRequests(AdKind::Interstitial), 1u);
    EXPECT_EQ(sdk().bannerCreateCount(), 1);
}

TEST_F(AdManagerTest, InstanceUsedBeforeTheManagersCreationRegistersIt) {
    tl::GameObject& o = object("Ads");
    o.setActive(false);
    // The caller is added ahead of the manager, so on activation its Awake comes first and
    // Instance() has to find a manager whose own creation step is still to come.
    auto* caller = o.addComponent<EarlyCaller>();
    auto* manager = o.addComponent<AdManager>();
    o.setActive(true);

    // No frame has run since activation: the lookup, the SDK start and the first load request all
    // happen inside setActive(true). The counts of 1 show that being registered early does not
    // make the manager start twice.
    EXPECT_EQ(caller->seen, manager);
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_TRUE(o.activeInHierarchy()) << "the manager did not take itself for a duplicate";
    EXPECT_EQ(sdk().keyCount(), 1);
    EXPECT_EQ(sdk().initializeCount(), 1);
    EXPECT_EQ(sdk().loadRequests(AdKind::Interstitial), 1u);
}

TEST_F(AdManagerTest, WithoutAManagerEveryRequestIsSkipped) {
    EXPECT_EQ(AdManager::Instance(), nullptr);
    // Each of the screen's requests goes out while Instance() is null, so the screen has to check
    // for that on every path, including its GUI pass.
    game::SampleScene& screen = makeSampleScene();
    screen.ShowAdBanner();
    screen.ShowInterstitial();
    screen.ShowRewarded();
    screen.ShowExitAd();
    frames(5);  // GUI passes ask for the splash
    EXPECT_EQ(sdk().keyCount(), 0);
    EXPECT_EQ(engine.splashAds().shownAd(), nullptr);
    EXPECT_FALSE(engine.splashAds().setUp());
}

TEST_F(AdManagerTest, ShowingWithNothingLoadedDoesNothing) {
    // Set before makeManager, because the first loads are requested during start-up and would
    // otherwise be answered at once.
    sdk().settings(AdKind::Interstitial).loadLatencySeconds = 100.0;
    sdk().settings(AdKind::Rewarded).loadLatencySeconds = 100.0;
    AdManager& ads = makeManager();
    frames();
    ads.ShowInterstitial();
    ads.ShowRewarded();
    frames();
    // The manager checks readiness itself, so an early request never reaches the SDK. The load
    // counts below stay at 1, as a refused show must not start a second load beside the one still
    // running.
    EXPECT_EQ(sdk().showRequests(AdKind::Interstitial), 0u);
    EXPECT_EQ(sdk().showRequests(AdKind::Rewarded), 0u);
    EXPECT_EQ(sdk().loadRequests(AdKind::Interstitial), 1u);
    EXPECT_EQ(sdk().loadRequests(AdKind::Rewarded), 1u);
}

TEST_F(AdManagerTest, EachFailedLoadIsRetriedOnceThreeScaledSecondsLater) {
    // With no fill every interstitial load fails, so each retry leads to another failure and the
    // cycle repeats for as long as frames run.
    sdk().settings(AdKind::Interstitial).fill = tl::CountRule::never();
    std::vector<double> failures, requests;
    // Subscribed before the manager exists, so that the failure of the very first load is recorded
    // too.
    sdk().onInterstitialLoadFailed.subscribe([&](const std::string&, const tl::AdErrorInfo&) {
        failures.push_back(engine.clock().time());
    });
    makeManager(false);
    // Starts from the current count, which keeps the start-up load out of the list: requests holds
    // the times of retries only.
    std::uint64_t seen = sdk().loadRequests(AdKind::Interstitial);
    auto runWatching = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames();
            if (sdk().loadRequests(AdKind::Interstitial) != seen) {
                seen = sdk().loadRequests(AdKind::Interstitial);
                requests.push_back(engine.clock().time());
            }
        }
    };
    // 553 frames in all: three rounds of 181 and ten to spare, enough for three retries but too
    // few for a fourth. The exact count of 3 would also catch a failure that scheduled two
    // retries.
    runWatching(3 * 181 + 10);
    ASSERT_EQ(requests.size(), 3u);
    ASSERT_GE(failures.size(), 3u);
    // Retry i answers failure i, so the lists pair up by index. A third retry may already have
    // failed again by now, which is why there may be more failures than requests.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(requests[i] - failures[i], 3.0, 1e-6) << i;

    // A retry scheduled at time scale 0 waits until time runs again.
    engine.clock().setTimeScale(0.0);
    runWatching(600);
    EXPECT_EQ(requests.size(), 3u);
    // Hardly any of the fourth wait had passed before time stopped, so a full round of 181 frames
    // is allowed for it to finish.
    engine.clock().setTimeScale(1.0);
    runWatching(181);
    EXPECT_EQ(requests.size(), 4u);
}

TEST_F(AdManagerTest, RewardedAdsUnusedLeaveInterstitialAndBannerWorking) {
    AdManager& ads = makeManager(false);
    frames(2);
    // The counts cannot be negative, so a sum of 0 means that none of the eight rewarded events
    // has a subscriber.
    EXPECT_EQ(sdk().onRewardedLoaded.subscriberCount() +
                  sdk().onRewardedLoadFailed.subscriberCount() +
                  sdk().onRewardedDisplayed.subscriberCount() +
                  sdk().onRewardedClicked.subscriberCount() +
                  sdk().onRewardedRevenuePaid.subscriberCount() +
                  sdk().onRewardedHidden.subscriberCount() +
                  sdk().onRewardedDisplayFailed.subscriberCount() +
                  sdk().onRewardedReceivedReward.subscriberCount(),
              0u);
    // Calling the load directly must be refused as well; the switch covers explicit calls and not
    // just start-up.
    ads.LoadRewardedAd();
    ads.ShowRewarded();
    EXPECT_FALSE(ads.isRewardedAvailable());
    EXPECT_EQ(sdk().loadRequests(AdKind::Rewarded), 0u);
    EXPECT_EQ(sdk().showRequests(AdKind::Rewarded), 0u);

    EXPECT_EQ(sdk().loadRequests(AdKind::Interstitial), 1u);
    ads.ShowInterstitial();
    ASSERT_NE(sdk().shownAd(), nullptr);
    EXPECT_EQ(sdk().shownAd()->kind, AdKind::Interstitial);
    // The banner exists before ShowBanner is called, so it was created during start-up with the
    // position set in makeManager.
    ASSERT_NE(sdk().banner("banner-1"), nullptr);
    EXPECT_EQ(sdk().banner("banner-1")->position, tl::BannerPosition::TopRight);
    ads.ShowBanner();
    EXPECT_TRUE(sdk().banner("banner-1")->visible);
}

TEST_F(AdManagerTest, ClosedAndUndisplayableAdsAreReplacedAtOnce) {
    struct Case {
        AdKind kind;
        bool displayFails;
    };
    // The four cases share one engine and one manager, so counts carry over from case to case. For
    // interstitials the load count goes from 1 to 2 after the close, then from 2 to 3 after the
    // display failure.
    for (Case c : {Case{AdKind::Interstitial, false}, Case{AdKind::Interstitial, true},
                   Case{AdKind::Rewarded, false}, Case{AdKind::Rewarded, true}}) {
        SCOPED_TRACE(std::string(tl::adKindName(c.kind)) +
                     (c.displayFails ? " failing" : " closed"));
        sdk().settings(c.kind).displayFailure =
            c.displayFails ? tl::CountRule::always() : tl::CountRule::never();
        AdManager* ads = AdManager::Instance() ? AdManager::Instance() : &makeManager();
        // Gives the ad requested at the end of the previous case time to load; otherwise the show
        // request below would be refused as not ready.
        frames(2);
        const std::uint64_t loads = sdk().loadRequests(c.kind);
        if (c.kind == AdKind::Interstitial)
            ads->ShowInterstitial();
        else
            ads->ShowRewarded();
        EXPECT_EQ(sdk().showRequests(c.kind) > 0, true);
        // An ad that fails to display is never up, so there is nothing to close and the failure
        // event alone has to bring the reload.
        if (!c.displayFails) {
            frames();
            EXPECT_EQ(sdk().loadRequests(c.kind), loads) << "no reload while the ad is up";
            ASSERT_TRUE(sdk().closeShownAd());
        }
        frames();
        EXPECT_EQ(sdk().loadRequests(c.kind), loads + 1);
    }
}

TEST_F(AdManagerTest, RewardsCountOnlyWhileTheTestScreenIsEnabled) {
    makeManager();
    game::SampleScene& screen = makeSampleScene();
    auto* label = screen.gameObject().getComponent<tl::Label>();
    // A subscription left behind by this switch-off would make the next reward count twice.
    screen.setEnabled(false);
    screen.setEnabled(true);  // enabled, disabled and enabled again: subscribed once
    earnOneReward();
    EXPECT_EQ(screen.countReward, 2);
    EXPECT_EQ(label->text, "2");

    screen.setEnabled(false);
    // Loading, showing and reloading go on without the screen: the helper still finds an ad ready,
    // and only the counting stops.
    earnOneReward();
    EXPECT_EQ(screen.countReward, 2);
    // The event is static and outlives the screen, so a subscription left on it would still refer
    // to the screen after its destruction.
    EXPECT_EQ(AdManager::OnRewardedVideoCompleted.subscriberCount(), 0u);
}

TEST_F(AdManagerTest, TheRewardIsReportedBeforeTheNextAdIsLoaded) {
    makeManager();
    auto* watcher = object("Watcher").addComponent<RewardWatcher>();
    AdManager::OnRewardedVideoCompleted.subscribe(
        game::CompleteRewarded::bind<&RewardWatcher::Rewarded>(watcher));
    frames();
    const std::uint64_t before = sdk().loadRequests(AdKind::Rewarded);
    earnOneReward();
    // One entry equal to the old count proves both points: the reward was reported exactly once,
    // and the reload had not yet been requested. If before is 1, the watcher records 1 and the
    // count then becomes 2.
    EXPECT_EQ(watcher->loadsAtReward, std::vector<std::uint64_t>{before});
    EXPECT_EQ(sdk().loadRequests(AdKind::Rewarded), before + 1);

    // Closed before it earned its reward: no report, but still a reload.
    sdk().settings(AdKind::Rewarded).rewardAfterSeconds = 30.0;
    // The helper closes the ad after a single frame, far short of the 30 seconds, so only the
    // hidden event arrives. The reload hangs on that event and not on the reward.
    earnOneReward();
    EXPECT_EQ(watcher->loadsAtReward.size(), 1u);
    EXPECT_EQ(sdk().loadRequests(AdKind::Rewarded), before + 2);
}

TEST_F(AdManagerTest, RateUsAndMoreFunOpenTheirPages) {
    AdManager& ads = makeManager();
    const std::string appId(engine.app().appIdentifier());
    // The host may be set with or without a trailing slash; both must give the same address, with
    // a single slash before the path.
    for (const char* host : {"https://store.example", "https://store.example/"}) {
        ads.storeHost = host;
        ads.RateUs();
        EXPECT_EQ(engine.app().lastOpenedUrl(),
                  "https://store.example/store/apps/details?id=" + appId);
    }
    ads.MoreFun();
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://more.example/games?from=timberline");
    // An address that is not a web address is dropped without being opened, so the last opened one
    // stays as it was.
    ads.moreFun = "javascript:alert(1)";
    ads.MoreFun();
    EXPECT_EQ(engine.app().lastOpenedUrl(), "https://more.example/games?from=timberline");
}

TEST_F(AdManagerTest, TheSplashShowsOncePerRun) {
    // Overrides the fixture's 0. The splash has to go away by itself, so that the later GUI passes
    // ask again with nothing on screen and the count of 1 means something.
    engine.splashAds().settings(AdKind::Splash).autoCloseSeconds = 0.5;
    makeManager();
    makeSampleScene();  // asks for the splash on every GUI pass
    frames(240);
    EXPECT_EQ(engine.splashAds().displayedCount(AdKind::Splash), 1u);
    EXPECT_EQ(engine.splashAds().shownAd(), nullptr) << "closed itself after 0.5 s";
    EXPECT_EQ(engine.splashAds().appId(), "second-app-7");
}

TEST_F(AdManagerTest, TheSecondSdkShowsNothingWithoutAnApplicationIdentifier) {
    AdManager& ads = makeManager();
    // Cleared after start-up and still effective, so the manager reads the identifier when an ad
    // is asked for and not when it is created.
    ads.secondSdkAppID.clear();
    for (int i = 0; i < 10; ++i) ads.ShowSplashAd();
    ads.ShowExitAd();
    EXPECT_EQ(engine.splashAds().shownAd(), nullptr);
    std::size_t warnings = 0;
    for (const std::string& line : logLines())
        if (line.find("no application identifier") != std::string::npos) ++warnings;
    // Eleven requests, one warning. The splash is asked for on every GUI pass, so a warning for
    // each request would flood the log.
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AdManagerTest, ClosingTheExitAdWithoutAClickQuits) {
    // Clicked first: a quit cannot be taken back.
    for (bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "not clicked");
        AdManager* ads = AdManager::Instance() ? AdManager::Instance() : &makeManager();
        ads->ShowExitAd();
        ASSERT_NE(engine.splashAds().shownAd(), nullptr);
        EXPECT_EQ(engine.splashAds().shownAd()->kind, AdKind::Exit);
        if (clicked) engine.splashAds().clickShownAd();
        engine.splashAds().closeShownAd();
        frames();
        // The click decides: a player who followed the ad keeps the game running, while a plain
        // close ends it.
        EXPECT_EQ(engine.app().quitRequested(), !clicked);
    }
}

}  // namespace
