#pragma once
// The ad test screen: buttons for each kind of ad, the splash on every GUI pass, and a
// label counting completed rewards while the component is enabled.
#include <cstdint>

#include "platform/scene/component.h"

namespace tl {
class ComponentType;
class Label;
}  // namespace tl

namespace game {

class SampleScene : public tl::Component {
public:
    static constexpr const char* kTypeName = "SampleScene";
    static void describe(tl::ComponentType& type);

    tl::Label* rewardText = nullptr;  // editor-set
    std::int32_t countReward = 1;

    void OnEnable();
    void OnDisable();
    void OnGUI();

    void ShowAdBanner();
    void ShowInterstitial();
    void ShowRewarded();
    void ShowExitAd();
    void RewardComplete();
};

}  // namespace game
