/*
 * Gates its scene on a stored consent flag. With the flag at 1, Start hides the object and moves
 * on without a press; otherwise the buttons decide. Continue stores the flag and moves on, while
 * quit asks the app to close and stores nothing.
 */
#include "core/PrivacyPolicyController.h"

#include "platform/app/app_services.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/type_builder.h"
#include "platform/store/settings_store.h"

namespace game {

void PrivacyPolicyController::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PrivacyPolicyController>(type)
        .field("PrivacyPolicyLink", &PrivacyPolicyController::PrivacyPolicyLink)
        .operation("OnClickContinueButton", &PrivacyPolicyController::OnClickContinueButton)
        .operation("OnClickQuitButton", &PrivacyPolicyController::OnClickQuitButton)
        .operation("OnClickPrivayButton", &PrivacyPolicyController::OnClickPrivayButton);
}

void PrivacyPolicyController::loadNextScene() {
    tl::SceneManager& scenes = tl::engine().scenes();
    // The next scene is found by build order, not by name, so the one meant to follow must sit
    // directly after this one in the build list.
    scenes.loadScene(scenes.activeBuildIndex() + 1);
}

void PrivacyPolicyController::Start() {
    // An absent key reads as 0, which counts as not yet agreed.
    if (tl::engine().store().getInt(kPolicyAgreedKey, 0) == 1) {
        gameObject().setActive(false);
        loadNextScene();
    }
}

void PrivacyPolicyController::OnClickContinueButton() {
    loadNextScene();
    // Not flushed here: the main menu's first store write flushes it with everything else.
    tl::engine().store().setInt(kPolicyAgreedKey, 1);
    gameObject().setActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() {
    tl::engine().app().quit();
}

void PrivacyPolicyController::OnClickPrivayButton() {
    tl::engine().app().openUrl(PrivacyPolicyLink);
}

}  // namespace game
