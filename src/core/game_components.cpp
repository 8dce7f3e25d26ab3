/*
 * Adds the game's own component types to the registry it is handed, one add call per type, so that
 * scene data can ask for them by name. It runs straight through, keeps no state of its own and
 * reports nothing back. Control then leaves the registry for one last step: the splash and exit
 * SDK is given a function through which it can ask AdManager for an app id, so registering the
 * components also wires up that SDK.
 */
#include "core/game_components.h"

#include "core/Checkpoint.h"
#include "core/CheckpointController.h"
#include "core/DontDestroyOnLoad.h"
#include "core/GameManager.h"
#include "core/HouseDetection.h"
#include "core/HumanDetecter.h"
#include "core/KeyPressPaused.h"
#include "core/Level06GameComplete.h"
#include "core/Level07Complete.h"
#include "core/Level09Drop.h"
#include "core/LevelHandler.h"
#include "core/LevelManager.h"
#include "core/LevelSelection.h"
#include "core/LoadingScene.h"
#include "core/LookAtTargetController.h"
#include "core/MainMenuUI.h"
#include "core/PlayerDetection.h"
#include "core/PrivacyPolicyController.h"
#include "core/Splash.h"
#include "core/SplashScene.h"
#include "platform/packages/ads/splash_exit_sdk.h"
#include "platform/scene/component_registry.h"
#include "services/AdManager.h"
#include "services/PromoIcon.h"
#include "services/SampleScene.h"
#include "vehicles/CarControls.h"
#include "vehicles/CompactExcavatorControl.h"
#include "vehicles/ConnectDEtect.h"
#include "vehicles/Connectable.h"
#include "vehicles/CraneControll.h"
#include "vehicles/CranePosition.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/EnterVehicleEvent.h"
#include "vehicles/ExcavatorControl.h"
#include "vehicles/ExcavatorCutterControl.h"
#include "vehicles/ExcavatorHand.h"
#include "vehicles/FollowCamera.h"
#include "vehicles/FollowCameraScript.h"
#include "vehicles/HumanController.h"
#include "vehicles/PalletJack.h"
#include "vehicles/TreeExcavatorController.h"
#include "vehicles/WoodCutter.h"
#include "vehicles/hController.h"
#include "vehicles/touchScript.h"

namespace game {

// The registry is borrowed for the call and not kept here. Types are named at compile time, so a
// new component needs both its header included above and its own add line; including the header
// alone registers nothing.
void registerGameComponents(tl::ComponentRegistry& registry) {
    // Game flow and progress.
    registry.add<PrivacyPolicyController>();
    registry.add<SplashScene>();
    // A class of its own beside SplashScene, just as FollowCamera is beside FollowCameraScript.
    // Each has its own entry, so dropping one as a seeming duplicate would leave its type
    // unregistered.
    registry.add<Splash>();
    registry.add<MainMenuUI>();
    registry.add<LevelSelection>();
    registry.add<LoadingScene>();
    registry.add<DontDestroyOnLoad>();
    registry.add<KeyPressPaused>();
    registry.add<LevelManager>();
    registry.add<GameManager>();
    registry.add<LevelHandler>();
    registry.add<Level06GameComplete>();
    registry.add<Level07Complete>();
    registry.add<Level09Drop>();
    registry.add<HouseDetection>();
    registry.add<HumanDetecter>();
    registry.add<PlayerDetection>();
    registry.add<Checkpoint>();
    registry.add<CheckpointController>();
    registry.add<LookAtTargetController>();

    // Vehicles, character and cameras.
    registry.add<FollowCameraScript>();
    registry.add<FollowCamera>();
    registry.add<ExcavatorControl>();
    registry.add<CompactExcavatorControl>();
    registry.add<ExcavatorCutterControl>();
    registry.add<TreeExcavatorController>();
    registry.add<ExcavatorHand>();
    registry.add<CraneControll>();
    registry.add<Connectable>();
    registry.add<ConnectDEtect>();
    registry.add<CranePosition>();
    registry.add<PalletJack>();
    registry.add<WoodCutter>();
    registry.add<CarControls>();
    registry.add<HumanController>();
    registry.add<DetectTouch>();
    registry.add<touchScript>();
    registry.add<hController>();
    registry.add<EnterVehicleEvent>();

    // Monetisation and cross-promotion.
    registry.add<AdManager>();
    registry.add<SampleScene>();
    registry.add<PromoIcon>();
    // Hands over the address of the function, not an id. Nothing is read from AdManager at this
    // point, so no instance has to exist yet; the id is worked out when the function is called.
    tl::SplashExitSdk::setAppIdSource(&AdManager::secondSdkAppIdOfInstance);
}

}  // namespace game
