/*
 * Walks a worker to the destination held by DetectTouch and counts the arrivals. Each frame it
 * takes one step through WorkerMotion, measures the progress made, then tests for arrival. Setting
 * the detector's reached flag ends a walk and lets the next tap in, both on arrival and on giving
 * up. isWalk is not cleared here, so after the first tap reached alone tells whether there is a
 * walk to do. The arrival that matches the required total starts a delayed switch to the main
 * controls.
 */
#include "vehicles/hController.h"

#include <algorithm>

#include "core/LevelHandler.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/time/clock.h"
#include "platform/ui/widgets.h"
#include "vehicles/DetectTouch.h"
#include "vehicles/WorkerMotion.h"

namespace game {

namespace {

void hide(tl::GameObject* o) {
    if (o) o->setActive(false);
}

// Never overshoots: a target within maxStep is returned as it is. From the origin towards (3, 0,
// 4) with a step of 1, the length is 5 and the result is (0.6, 0, 0.8). The zero-length test keeps
// the division valid.
tl::Vec3 moveTowards(tl::Vec3 from, tl::Vec3 to, float maxStep) {
    tl::Vec3 d = to - from;
    float length = glm::length(d);
    if (length <= maxStep || length == 0.f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void hController::describe(tl::ComponentType& type) {
    using H = hController;
    tl::TypeBuilder<H>(type)
        .field("moveSpeed", &H::moveSpeed)
        .field("Person", &H::Person)
        .field("fillBar", &H::fillBar)
        .field("totalSurveyPoints", &H::totalSurveyPoints)
        .field("countPoints", &H::countPoints)
        .field("levelManager", &H::levelManager)
        .field("positionParticles", &H::positionParticles)
        .field("Cutscene", &H::Cutscene)
        .field("touchSurface", &H::touchSurface)
        .field("cameraCutscene", &H::cameraCutscene)
        .field("fillbarParent", &H::fillbarParent)
        .field("messageBox", &H::messageBox);
}

void hController::Awake() {
    if (!Person) Person = gameObject().getComponentInChildren<tl::Animator>(true);
}

// Sets the two animator flags to opposite values, so that they never ask for both poses at once.
void hController::walking(bool walk) {
    if (!Person) return;
    Person->setBool("Walk", walk);
    Person->setBool("Stand", !walk);
}

void hController::Update() {
    DetectTouch* touch = DetectTouch::instance_DetectTouch;
    if (!touch || !touch->isWalk) return;
    tl::Transform& self = transform();
    const tl::Vec3 target = touch->positionTogo;
    if (!touch->reached) {
        const float dt = static_cast<float>(tl::engine().clock().deltaTime());
        const tl::Vec3 from = self.position();
        // Looking along the ground keeps the worker upright; right above or below the target
        // it keeps its heading.
        tl::Vec3 look(target.x - from.x, 0.f, target.z - from.z);
        if (glm::dot(look, look) > 1e-10f) self.lookAt(from + look);
        WorkerMotion::settle(gameObject());
        const float step = moveSpeed * dt;
        tl::Vec3 next = moveTowards(from, target, step);
        // Exact arrival when nothing was in the way.
        if (WorkerMotion::move(gameObject(), next - from)) self.setPosition(next);
        walking(true);
        const float gained = glm::distance(from, target) - glm::distance(self.position(), target);
        // A step has to close at least a quarter of its length. At speed 10 and 0.02 s the step is
        // 0.2, so gaining under 0.05 counts as stuck, which includes sliding along a wall. One
        // good frame resets the timer.
        stuckFor_ = step > 0.f && gained < 0.25f * step ? stuckFor_ + dt : 0.f;
        // The last step may be too short to count as progress, so a worker already at the target
        // is left to the arrival test.
        if (stuckFor_ >= kGiveUpSeconds && !tl::approxEqual(self.position(), target)) {
            stuckFor_ = 0.f;
            walking(false);
            // Frees the detector for another tap without counting a survey point.
            touch->reached = true;
            return;
        }
    }
    // The reached test keeps a worker standing on the target from being counted again every frame.
    if (tl::approxEqual(self.position(), target) && !touch->reached) {
        countPoints += 1.f;
        if (fillBar) fillBar->fillAmount = std::clamp(countPoints / totalSurveyPoints, 0.f, 1.f);
        walking(false);
        touch->reached = true;
        // Equality lets the sequence start once, as later arrivals go past the total. It relies on
        // whole numbers, because countPoints grows by 1.
        if (countPoints == totalSurveyPoints) startSequence(delayInShiftingControls());
    }
}

tl::Sequence hController::delayInShiftingControls() {
    co_await tl::seconds(2.5);
    // Without a manager or handler the controls are skipped, but the survey objects are still
    // hidden.
    if (levelManager)
        if (auto* handler = levelManager->getComponent<LevelHandler>())
            handler->EnabelMainControls();
    hide(positionParticles);
    hide(Cutscene);
    hide(touchSurface);
    hide(cameraCutscene);
    hide(fillbarParent);
    hide(messageBox);
}

}  // namespace game
