/*
 * Start either shows the main camera at once or runs a timed sequence that swaps the cameras. Each
 * object reference is optional, because show skips null.
 */
#include "ui/CutSceneHandlerScript.h"

#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "ui/scene_seconds.h"

namespace game {

namespace {
void show(tl::GameObject* o, bool active) {
    if (o) o->setActive(active);
}
}  // namespace

void CutSceneHandlerScript::describe(tl::ComponentType& type) {
    using C = CutSceneHandlerScript;
    tl::TypeBuilder<C>(type)
        .field("EnableCutScene", &C::EnableCutScene)
        .field("CutSceneCamera", &C::CutSceneCamera)
        .field("MainCamera", &C::MainCamera)
        .field("CutSceneObject", &C::CutSceneObject)
        .field("CutCamShiftDuration", &C::CutCamShiftDuration);
}

void CutSceneHandlerScript::Start() {
    // With the cut-scene off, CutSceneCamera and CutSceneObject are left as the scene set them.
    if (!EnableCutScene) {
        show(MainCamera, true);
        return;
    }
    show(CutSceneCamera, true);
    startSequence(Duration());
}

tl::Sequence CutSceneHandlerScript::Duration() {
    // Goes through sceneSeconds because 2.2f widens to about 2.20000005, which could cost one
    // frame more than 2.2.
    co_await tl::seconds(sceneSeconds(CutCamShiftDuration));
    show(CutSceneCamera, false);
    show(MainCamera, true);
    show(CutSceneObject, false);
}

}  // namespace game
