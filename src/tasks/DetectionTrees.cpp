/*
 * Each tree's volume tips its own trunk and adds to a static count shared between them; the tree
 * that brings the count to kTrees runs the completion sequence. Awake and the static reset both
 * put the count back to 0.
 */
#include "tasks/DetectionTrees.h"

#include <cassert>
#include <string>

#include "core/GameManager.h"
#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"

namespace game {

std::int32_t DetectionTrees::countCuttedTreeTrunk = 0;

namespace {
const tl::StaticReset resetCount([] { DetectionTrees::countCuttedTreeTrunk = 0; });

constexpr int kTrees = 4;
constexpr tl::Vec3 kFelledRotation{99.f, 0.f, 0.f};
constexpr double kTipSeconds = 1.0;
}  // namespace

void DetectionTrees::describe(tl::ComponentType& type) {
    tl::TypeBuilder<DetectionTrees>(type).field("TrunkParent", &DetectionTrees::TrunkParent);
}

void DetectionTrees::Awake() {
    // Every tree's volume is built with its level and is active from its start; counting
    // from 0 again there lets a replay in the same run complete too.
    countCuttedTreeTrunk = 0;
}

void DetectionTrees::OnTriggerEntered(tl::Collider& other) {
    if (!other.gameObject().compareTag("TreeCutter")) return;
    assert(TrunkParent);
    tl::engine().log().write("CutTree");
    // The target is a world rotation, so the trunk ends at the same angle whatever its starting
    // one.
    tl::tweenWorldRotate(*this, TrunkParent->transform(), kFelledRotation, kTipSeconds);
    ++countCuttedTreeTrunk;
    tl::engine().log().write(std::to_string(countCuttedTreeTrunk));
    // The first three trees switch their volume off at once, so the cutter cannot count them
    // twice. The fourth stays active through its sequence and is switched off after the level
    // call.
    if (countCuttedTreeTrunk < kTrees) {
        gameObject().setActive(false);
        return;
    }
    startSequence(LevelComplete());
}

tl::Sequence DetectionTrees::LevelComplete() {
    co_await tl::seconds(3.0);
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
    gameObject().setActive(false);
}

}  // namespace game
