#include "core/game_components.h"

#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/component_registry.h"
#include "services/AdManager.h"
#include "services/PromoIcon.h"
#include "services/SampleScene.h"

namespace game {

void registerGameComponents(tl::ComponentRegistry& registry) {
    // Each game folder adds its components here as they are built.

    // Monetisation and cross-promotion.
    registry.add<AdManager>();
    registry.add<SampleScene>();
    registry.add<PromoIcon>();
    tl::SplashExitSdk::setAppIdSource(&AdManager::secondSdkAppIdOfInstance);
}

}  // namespace game
