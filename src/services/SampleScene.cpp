/*
 * Passes the screen's buttons and GUI passes on to the ad manager, doing nothing while there is no
 * instance. Rewards come back the other way, through the manager's static event, to which the
 * component is subscribed between OnEnable and OnDisable.
 */
#include "services/SampleScene.h"

#include <string>

#include "platform/scene/type_builder.h"
#include "platform/ui/widgets.h"
#include "services/AdManager.h"

namespace game {

namespace {
// Both subscribing and unsubscribing build their callback here, so the two compare equal and the
// removal finds its entry.
CompleteRewarded rewardCallback(SampleScene* self) {
    return CompleteRewarded::bind<&SampleScene::RewardComplete>(self);
}
}  // namespace

void SampleScene::describe(tl::ComponentType& type) {
    tl::TypeBuilder<SampleScene>(type)
        .field("rewardText", &SampleScene::rewardText)
        .field("countReward", &SampleScene::countReward)
        .operation("ShowAdBanner", &SampleScene::ShowAdBanner)
        .operation("ShowInterstitial", &SampleScene::ShowInterstitial)
        .operation("ShowRewarded", &SampleScene::ShowRewarded)
        .operation("ShowExitAd", &SampleScene::ShowExitAd)
        .operation("RewardComplete", &SampleScene::RewardComplete);
}

void SampleScene::OnEnable() {
    AdManager::OnRewardedVideoCompleted.subscribe(rewardCallback(this));
}

// The event holds a plain pointer to this object, so the entry has to go before the object does.
void SampleScene::OnDisable() {
    AdManager::OnRewardedVideoCompleted.unsubscribe(rewardCallback(this));
}

void SampleScene::OnGUI() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowSplashAd();
}

void SampleScene::ShowAdBanner() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

void SampleScene::ShowInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void SampleScene::ShowRewarded() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded();
}

void SampleScene::ShowExitAd() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowExitAd();
}

void SampleScene::RewardComplete() {
    // The count is raised before it is shown: from the default of 1, the first reward writes 2.
    // rewardText must be set by then.
    ++countReward;
    rewardText->text = std::to_string(countReward);
}

}  // namespace game
