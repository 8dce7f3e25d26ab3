/*
 * Turns a touched load into a child of this volume and glides it to a pose chosen by its tag. The
 * static isFree flag links this class with the rods, side walls and structure places: pick-ups
 * test or raise it, and the places lower it when a piece is set down. Wooden blocks bypass the
 * flag.
 */
#include "tasks/PickTrunFork.h"

#include <cassert>

#include "platform/app/log.h"
#include "platform/app/statics.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/tween/tween_system.h"

namespace game {

// The value reads opposite to the name: false lets a trunk, rods or a side wall be taken, true
// refuses them.
bool PickTrunFork::isFree = false;

namespace {
const tl::StaticReset resetFlag([] { PickTrunFork::isFree = false; });

constexpr double kCarrySeconds = 1.0;
struct Carry {
    tl::Vec3 position;
    tl::Vec3 rotation;
};
// Poses are local to this volume, one for each kind of load, because each is held differently.
constexpr Carry kTrunk{{1.2f, -0.46f, 0.03f}, {175.314f, 174.004f, 85.034f}};
constexpr Carry kBlocks{{0.77f, 0.48f, 0.04f}, {4.686f, -93.481f, -94.966f}};
constexpr Carry kWall{{0.01f, 4.76f, -0.86f}, {-0.038f, -91.79101f, -0.038f}};

void logFlag(bool value) {
    tl::engine().log().write(value ? "true" : "false");
}
}  // namespace

void PickTrunFork::describe(tl::ComponentType& type) {
    tl::TypeBuilder<PickTrunFork>(type)
        .field("Arrow", &PickTrunFork::Arrow)
        .field("WoodCutterPlace", &PickTrunFork::WoodCutterPlace)
        .field("FinalPlace", &PickTrunFork::FinalPlace);
}

void PickTrunFork::Awake() {
    // Each play of a level builds its machine afresh, carrying nothing.
    isFree = false;
}

// Parents the load before the tweens so that the local targets are measured from this volume. It
// leaves isFree alone; setting the flag is up to the caller.
void PickTrunFork::carry(tl::GameObject& load, tl::Vec3 position, tl::Vec3 rotation) {
    tl::Transform& t = load.transform();
    t.setParent(&transform(), true);
    tl::tweenLocalMove(*this, t, position, kCarrySeconds);
    tl::tweenLocalRotate(*this, t, rotation, kCarrySeconds);
}

void PickTrunFork::OnTriggerEntered(tl::Collider& other) {
    logFlag(isFree);
    tl::GameObject& load = other.gameObject();
    if (load.compareTag("trunk") && !isFree) {
        assert(Arrow && WoodCutterPlace);
        Arrow->setActive(false);
        WoodCutterPlace->setActive(true);
        isFree = true;
        logFlag(isFree);
        carry(load, kTrunk.position, kTrunk.rotation);
    }
    // The blocks neither test nor set isFree, so they can be taken on top of another load, and a
    // machine holding just blocks still accepts a trunk.
    if (load.compareTag("WoodenBlocks")) {
        assert(FinalPlace);
        FinalPlace->setActive(true);
        carry(load, kBlocks.position, kBlocks.rotation);
    }
    // Needs isFree to be false and does not raise it. SideWall::OnTriggerEntered raises it for the
    // same wall, so this test has to run before that handler for the wall to be carried.
    if (load.compareTag("SideWall") && !isFree) {
        assert(FinalPlace);
        tl::engine().log().write("SideWall");
        FinalPlace->setActive(true);
        carry(load, kWall.position, kWall.rotation);
    }
}

// Leaving the volume is just logged. The flag keeps its value, since a carried load may cross the
// boundary while it glides into place.
void PickTrunFork::OnTriggerLeft(tl::Collider& other) {
    if (other.gameObject().compareTag("trunk") && isFree) logFlag(true);
}

}  // namespace game
