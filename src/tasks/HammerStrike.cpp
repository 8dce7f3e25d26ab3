/*
 * Each press plays the hammer animation, adds one to the count shared by the strike buttons and
 * then decides what follows from that count. Strikes 4, 8 and 12 undo the hold that HammerBtn put
 * on the worker and hide the button; from strike 16 on the delayed completion starts instead.
 * HammerBtn::Awake zeroes the count at level start.
 */
#include "tasks/HammerStrike.h"

#include <cassert>
#include <string>

#include "core/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "vehicles/HumanController.h"

namespace game {

std::int32_t HammerStrike::StrikeCount = 0;

namespace {
// The count is static and outlives any single button, so it is registered for reset here as well.
const tl::StaticReset resetCount([] { HammerStrike::StrikeCount = 0; });

constexpr int kStrikesPerSpot = 4;
// Four full spots of four strikes. Strike 16 is also a multiple of kStrikesPerSpot, but it fails
// the below-the-total test, so the worker is not released from the last spot.
constexpr int kStrikesToComplete = 16;
}  // namespace

void HammerStrike::describe(tl::ComponentType& type) {
    tl::TypeBuilder<HammerStrike>(type)
        .field("HumanAnimation", &HammerStrike::HumanAnimation)
        .field("Human", &HammerStrike::Human)
        .field("hammerSound", &HammerStrike::hammerSound)
        .operation("OnClickBtn", &HammerStrike::OnClickBtn);
}

void HammerStrike::OnClickBtn() {
    assert(HumanAnimation && Human);
    HumanAnimation->setTrigger("Hammer");
    if (hammerSound) hammerSound->play();
    ++StrikeCount;
    tl::engine().log().write(std::to_string(StrikeCount));
    if (StrikeCount >= kStrikesToComplete) startSequence(StartDelay());
    // Only below the completing strike: hiding the button stops its sequences, so a
    // twentieth strike made within the wait would otherwise cancel the completion.
    if (StrikeCount % kStrikesPerSpot == 0 && StrikeCount < kStrikesToComplete) {
        // The body was frozen and the controller disabled, so both have to be undone before the
        // worker can walk on.
        auto* body = Human->getComponent<tl::RigidBody>();
        auto* walking = Human->getComponent<HumanController>();
        assert(body && walking);
        body->clearConstraints();
        walking->setEnabled(true);
        gameObject().setActive(false);
    }
}

tl::Sequence HammerStrike::StartDelay() {
    co_await tl::seconds(2.0);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
