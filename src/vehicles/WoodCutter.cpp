/*
 * Plays a timed wood-cutting cycle as a chain of tweens, where the completion callback of each
 * stage starts the next. The stage order lives only in those callbacks; there is no per-frame
 * update. The four moves last 10, 1, 10 and 1 seconds, so about 22 seconds pass between the button
 * and the forklift taking over. The pass counter is the one value carried from cut to cut, and it
 * decides what the end of a pass reveals.
 */
#include "vehicles/WoodCutter.h"

#include <cassert>

#include "core/GameManager.h"
#include "platform/audio/audio.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_system.h"

namespace game {

namespace {
// Local positions of the saw carriage and of its blade.
constexpr tl::Vec3 kCarriageAtLog{-0.0004100525f, 0.0332502f, -0.0956f};
// Differs from kCarriageAtLog only in z, so the pass is a straight line of about 0.195 local
// units.
constexpr tl::Vec3 kCarriagePassEnd{-0.0004100525f, 0.0332502f, 0.0992f};
constexpr tl::Vec3 kBladeDown{0.001196633f, 0.0088f, -0.0009198475f};
// Differs from kBladeDown only in y, so the blade moves straight up and down.
constexpr tl::Vec3 kBladeUp{0.001196633f, 0.01719581f, -0.0009198475f};
constexpr double kTravelSeconds = 10.0;
constexpr double kBladeSeconds = 1.0;
constexpr double kCompleteDelay = 3.0;
}  // namespace

void WoodCutter::describe(tl::ComponentType& type) {
    tl::TypeBuilder<WoodCutter>(type)
        .field("Cutter", &WoodCutter::Cutter)
        .field("Dust", &WoodCutter::Dust)
        .field("cutButton", &WoodCutter::cutButton)
        .field("woodenBlock1", &WoodCutter::woodenBlock1)
        .field("woodenBlock2", &WoodCutter::woodenBlock2)
        .field("Lifter", &WoodCutter::Lifter)
        .field("LifterCam", &WoodCutter::LifterCam)
        .field("AnimCam", &WoodCutter::AnimCam)
        .field("LifterControlls", &WoodCutter::LifterControlls)
        .field("count", &WoodCutter::count)
        .field("sawSound", &WoodCutter::sawSound)
        .operation("Cut", &WoodCutter::Cut);
}

void WoodCutter::Awake() {
    // blade() takes the first child without a check of its own and relies on this one. sawSound is
    // left out of the asserts because it is optional.
    assert(Cutter && Cutter->transform().childCount() > 0 && "the carriage carries the blade");
    assert(Dust && cutButton && woodenBlock1 && woodenBlock2);
    assert(Lifter && LifterCam && AnimCam && LifterControlls);
}

tl::Transform& WoodCutter::blade() const {
    return *Cutter->transform().child(0);
}

void WoodCutter::Cut() {
    // Switched off first so that it cannot be pressed again and start a second chain over the
    // running one. Nothing in this class switches it back on.
    cutButton->setActive(false);
    Dust->setActive(true);
    if (sawSound) sawSound->play();
    tl::tweenLocalMove(*this, Cutter->transform(), kCarriageAtLog, kTravelSeconds)
        .onComplete([this] { lowerBlade(); });
}

void WoodCutter::lowerBlade() {
    tl::tweenLocalMove(*this, blade(), kBladeDown, kBladeSeconds).onComplete([this] {
        cuttingPass();
    });
}

void WoodCutter::cuttingPass() {
    tl::tweenLocalMove(*this, Cutter->transform(), kCarriagePassEnd, kTravelSeconds)
        .onComplete([this] { endOfPass(); });
}

void WoodCutter::endOfPass() {
    Dust->setActive(false);
    if (sawSound) sawSound->stop();
    // The log on the bed; a pass without one cuts nothing away but still ends as usual.
    tl::Transform* log = transform().find("tree");
    tree = log ? &log->gameObject() : nullptr;
    if (tree) gameObject().world().destroy(*tree);
    // count still holds the passes finished before this one: 0 shows the first block, 1 shows the
    // second and completes the level, and higher values do neither.
    if (count == 0) woodenBlock1->setActive(true);
    if (count == 1) {
        woodenBlock2->setActive(true);
        startSequence(CompleteMyLevel());
    }
    // Runs alongside the completion sequence. On the second cut the blade is up after 1 second, so
    // the forklift takes over about 2 seconds before the level completes.
    tl::tweenLocalMove(*this, blade(), kBladeUp, kBladeSeconds).onComplete([this] {
        handOverToForklift();
    });
    // Raised only after both tests above; raising it earlier would skip the first block.
    ++count;
}

void WoodCutter::handOverToForklift() {
    Lifter->setActive(true);
    LifterCam->setActive(true);
    AnimCam->setActive(false);
    LifterControlls->setActive(true);
}

tl::Sequence WoodCutter::CompleteMyLevel() {
    co_await tl::seconds(kCompleteDelay);
    // Looked up after the wait, so the manager that exists at that moment is the one told.
    if (GameManager::Instance) GameManager::Instance->LevelComplete();
}

}  // namespace game
