/*
 * Lists the game-flow component types in one function that adds each of them to the registry it is
 * given. A type is passed only as a template argument, so its scene name and its field description
 * come from the class itself and not from this list.
 */
#include "core/core_components.h"

#include "core/Checkpoint.h"
#include "core/CheckpointController.h"
#include "core/DontDestroyOnLoad.h"
#include "core/FollowCamera.h"
#include "core/FollowCameraScript.h"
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
#include "core/LevelStings.h"
#include "core/LoadingScene.h"
#include "core/LookAtTargetController.h"
#include "core/MainMenuUI.h"
#include "core/PrivacyPolicyController.h"
#include "core/Splash.h"
#include "core/SplashScene.h"
#include "platform/scene/component_registry.h"

namespace game {

// A new component of this group needs its include and a line here. Types without a describe
// function, such as HumanDetecter, are added in the same way as those with one.
void registerCoreComponents(tl::ComponentRegistry& registry) {
    registry.add<PrivacyPolicyController>();
    registry.add<SplashScene>();
    registry.add<Splash>();
    registry.add<MainMenuUI>();
    registry.add<LevelSelection>();
    registry.add<LoadingScene>();
    registry.add<DontDestroyOnLoad>();
    registry.add<KeyPressPaused>();
    registry.add<LevelManager>();
    registry.add<GameManager>();
    registry.add<LevelStings>();
    registry.add<LevelHandler>();
    registry.add<Level06GameComplete>();
    registry.add<Level07Complete>();
    registry.add<Level09Drop>();
    registry.add<HouseDetection>();
    registry.add<HumanDetecter>();
    registry.add<Checkpoint>();
    registry.add<CheckpointController>();
    registry.add<LookAtTargetController>();
    // Only the concrete camera is registered; its base FollowCameraRig declares no kTypeName and
    // supplies the shared fields and behaviour by inheritance.
    registry.add<FollowCameraScript>();
    registry.add<FollowCamera>();
}

}  // namespace game
