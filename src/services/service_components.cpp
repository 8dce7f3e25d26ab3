#include "services/service_components.h"

#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/component_registry.h"
#include "services/AdManager.h"
#include "services/MusicDucking.h"
#include "services/PromoIcon.h"
#include "services/SampleScene.h"

namespace game {

void registerServiceComponents(tl::ComponentRegistry& registry) {
    registry.add<AdManager>();
    registry.add<SampleScene>();
    registry.add<PromoIcon>();
    registry.add<MusicDucking>();
    // The second ad SDK asks the scene's ad manager for its application identifier.
    tl::SplashExitSdk::setAppIdSource(&AdManager::secondSdkAppIdOfInstance);
}

}  // namespace game
