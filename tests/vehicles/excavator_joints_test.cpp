// The excavator joint controllers, driven through the touch-controls axes over real physics
// steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/transform.h"
#include "platform/time/clock.h"
#include "support/scene_fixture.h"
#include "vehicles/CompactExcavatorControl.h"
#include "vehicles/ExcavatorControl.h"
#include "vehicles/ExcavatorCutterControl.h"

namespace {

// Passing kStep as the frame length makes one frame carry one physics step, so an expected angle
// is the number of frames times the degrees per step.
constexpr double kStep = tl::Clock::kFixedStep;
// Tolerance in degrees for angles read back from a transform. It is far below the smallest joint
// step checked with it, 2 degrees, so a missed or extra step cannot hide inside it.
constexpr float kEps = 1e-3f;

// The joint limits the three machines share (the cases below name them again).
const std::string kBodyLimits = "        minBody: -50\n        maxBody: 50\n";
// These fragments are spliced into the YAML below, so their eight leading spaces must match the
// keys around them.
const std::string kArmLimits =
    "        minLBow: -20\n        maxLBow: 40\n        minArm: -31\n        maxArm: 31\n";
// Counting from 0 in sixes, the bucket goes from 66 to 72 on the way up and from -48 to -54 on the
// way down, so it passes both limits by part of a step.
const std::string kHandLimits = "        minHand: -50\n        maxHand: 70\n";

// Body steps 3 degrees, boom and fore-arm 3, the bucket 6; no limit is a whole number of steps
// away from the start, so each joint ends part of a step past it.
const std::string kExcavator = R"(
objects:
  - name: Excavator
    components:
      - type: ExcavatorControl
        body: /Excavator/Body
        lBow: /Excavator/Body/Boom
        arm: /Excavator/Body/Boom/Arm
        hand: /Excavator/Body/Boom/Arm/Bucket
)" + kBodyLimits + kArmLimits + kHandLimits +
                               R"(
        bodyvalue: [0, 3, 0]
        value: [0, 0, 3]
        handObj: /Excavator/Body/Boom/Arm/Bucket/Hold
        objPosition: /Excavator/Body/Boom/Arm/Bucket/Hold/Place
        pickObject: /Rock
    children:
      - name: Body
        children:
          - name: Boom
            position: [0, 1, 0]
            children:
              - name: Arm
                position: [3, 0, 0]
                children:
                  - name: Bucket
                    position: [2, 0, 0]
                    components:
                      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
                    children:
                      - name: Hold
                        children:
                          - name: Place
                            position: [0, -0.2, 0.1]
  - name: Rock
    position: [20, 0, 0]
    components:
      - {type: RigidBody}
      - {type: BoxCollider, size: [0.3, 0.3, 0.3]}
)";

// The compact excavator's boom and fore-arm turn about x.
const std::string kCompact = R"(
objects:
  - name: Compact
    components:
      - type: CompactExcavatorControl
        lBow: /Compact/Boom
        arm: /Compact/Boom/Arm
        hand: /Compact/Boom/Arm/Bucket
)" + kArmLimits + kHandLimits +
                             R"(
        value: [3, 0, 0]
    children:
      - name: Boom
        children:
          - name: Arm
            children:
              - name: Bucket
)";

// Extra component lines, already indented as siblings of `value`, go in before the children, so a
// variant can add keys without copying the hierarchy.
std::string cutterScene(const std::string& controlNames) {
    return R"(
objects:
  - name: Cutter
    components:
      - type: ExcavatorCutterControl
        body: /Cutter/Body
        lBow: /Cutter/Body/Boom
        arm: /Cutter/Body/Boom/Arm
)" + kBodyLimits +
           kArmLimits + R"(
        bodyvalue: [0, 3, 0]
        value: [0, 0, 3]
)" + controlNames +
           R"(
    children:
      - name: Body
        children:
          - name: Boom
            children:
              - name: Arm
)";
}

const std::string kCutter = cutterScene("");
// These keys give the axis names for body, boom and fore-arm, in that order. The last three joint
// cases drive the same joints through them.
const std::string kCutterNamed = cutterScene(R"(
        bodyRot: CutterBody
        arm1: CutterBoom
        arm2: CutterStick)");

// Drives a machine through named input axes and reads the result back from the joint transforms,
// so the checks see the motion itself and not just the controller's own fields.
class ExcavatorJoints : public testing_support::GameSceneTest {
protected:
    // Loads a scene and lets it start.
    void load(const std::string& yaml) {
        loadText(yaml);
        // One step with the axes at rest gets the scene running without turning a joint, so the
        // cases can count from the scene's own angles.
        frames(1, kStep);
    }
    // Holds an axis at `value` for `steps` physics steps (one per frame).
    void hold(const std::string& axis, float value, int steps) {
        engine.input().setAxis(axis, value);
        frames(steps, kStep);
        // An axis keeps its value from frame to frame. Without this reset, later frames of the
        // same case would go on turning the joint.
        engine.input().setAxis(axis, 0.f);
    }
    // Euler readings come back as 0..360, so a joint at -20 reads 340. The normalised form is
    // signed, as the limits are.
    float angle(const std::string& path, int euler) {
        return tl::normalizedAngle(at(path).transform().localEulerAngles()[euler]);
    }
    // Replaces one Euler component and writes the other two back as read. This goes straight to
    // the transform, past the controller's limits, so a case can start a joint exactly on a limit.
    void setAngle(const std::string& path, int euler, float degrees) {
        tl::Vec3 e = at(path).transform().localEulerAngles();
        e[euler] = degrees;
        at(path).transform().setLocalEulerAngles(e);
    }
};

// The scene is held by pointer because jointsOf tells the machines apart by the string's address,
// not its text. `step` is in degrees per physics step at full press.
struct JointCase {
    const char* name;
    const std::string* scene;
    const char* axis;
    const char* joint;
    int euler;  // the Euler component the joint turns on
    float min, max, step;
};

// Limits and steps are written out here rather than read from the component, so a change to the
// YAML strings above has to be repeated in this table. A bucket's step is twice `value`: 2 * 3 =
// 6.
const JointCase kJointCases[] = {
    {"body", &kExcavator, "ExcvatorBody", "/Excavator/Body", 1, -50, 50, 3},
    {"boom", &kExcavator, "ExcvatorArm", "/Excavator/Body/Boom", 2, -20, 40, 3},
    {"fore-arm", &kExcavator, "ExcvatorForeArm", "/Excavator/Body/Boom/Arm", 2, -31, 31, 3},
    {"bucket", &kExcavator, "ExcvatorHand", "/Excavator/Body/Boom/Arm/Bucket", 2, -50, 70, 6},
    {"compact boom", &kCompact, "ExcvatorArm", "/Compact/Boom", 0, -20, 40, 3},
    {"compact fore-arm", &kCompact, "ExcvatorForeArm", "/Compact/Boom/Arm", 0, -31, 31, 3},
    {"compact bucket", &kCompact, "ExcvatorHand", "/Compact/Boom/Arm/Bucket", 0, -50, 70, 6},
    {"cutter body", &kCutter, "ExcvatorBody", "/Cutter/Body", 1, -50, 50, 3},
    {"cutter boom", &kCutter, "ExcvatorArm", "/Cutter/Body/Boom", 2, -20, 40, 3},
    {"cutter fore-arm", &kCutter, "ExcvatorForeArm", "/Cutter/Body/Boom/Arm", 2, -31, 31, 3},
    {"named cutter body", &kCutterNamed, "CutterBody", "/Cutter/Body", 1, -50, 50, 3},
    {"named cutter boom", &kCutterNamed, "CutterBoom", "/Cutter/Body/Boom", 2, -20, 40, 3},
    {"named cutter fore-arm", &kCutterNamed, "CutterStick", "/Cutter/Body/Boom/Arm", 2, -31, 31, 3},
};

// Presses each joint fully one way, then the other, with the second sweep starting where the first
// ended. The boom climbs in threes to 39, which is still below 40, and ends at 42; on the way down
// it takes a last step from -18 to -21.
TEST_F(ExcavatorJoints, EveryJointStopsWithinOneStepPastEachLimit) {
    for (const JointCase& c : kJointCases) {
        SCOPED_TRACE(c.name);
        load(*c.scene);
        for (int direction : {+1, -1}) {
            engine.input().setAxis(c.axis, static_cast<float>(direction));
            float previous = angle(c.joint, c.euler);
            int moves = 0;
            // The longest sweep, the body from 51 down to -51, takes 34 steps. The rest of the 100
            // are spent at the limit, where no motion may show.
            for (int i = 0; i < 100; ++i) {
                frames(1, kStep);
                float now = angle(c.joint, c.euler);
                // Multiplying by the direction makes travel the pressed way positive in both
                // sweeps. A joint that slips back gives a negative value and fails the near-zero
                // check in the else branch.
                float moved = (now - previous) * static_cast<float>(direction);
                if (moved > kEps) {
                    ++moves;
                    EXPECT_NEAR(moved, c.step, kEps);
                    // The limit is tested before the step: a joint only moves from inside.
                    if (direction > 0) {
                        EXPECT_LT(previous, c.max + kEps);
                    } else {
                        EXPECT_GT(previous, c.min - kEps);
                    }
                } else {
                    EXPECT_NEAR(moved, 0.f, kEps);
                }
                previous = now;
            }
            engine.input().setAxis(c.axis, 0.f);
            EXPECT_GT(moves, 3);
            if (direction > 0) {
                // The joint has to end on or past the limit, but by less than a whole step: the
                // fore-arm stops at 33 for a limit of 31.
                EXPECT_GE(previous, c.max - kEps);
                EXPECT_LT(previous, c.max + c.step);
            } else {
                EXPECT_LE(previous, c.min + kEps);
                EXPECT_GT(previous, c.min - c.step);
            }
        }
    }
}

// Every joint of the machine a case's scene holds.
std::vector<std::string> jointsOf(const std::string* scene) {
    if (scene == &kExcavator)
        return {"/Excavator/Body", "/Excavator/Body/Boom", "/Excavator/Body/Boom/Arm",
                "/Excavator/Body/Boom/Arm/Bucket"};
    if (scene == &kCompact)
        return {"/Compact/Boom", "/Compact/Boom/Arm", "/Compact/Boom/Arm/Bucket"};
    // Both cutter scenes have the same hierarchy, so they share this fallback. A further machine
    // needs its own branch above, or it would be searched for cutter paths.
    return {"/Cutter/Body", "/Cutter/Body/Boom", "/Cutter/Body/Boom/Arm"};
}

// The presses run one after another on the same scene, so each is measured from the angle the one
// before left. The final -1 takes back the step made by +1.
TEST_F(ExcavatorJoints, OnlyAFullPressMovesAJointAndNoOther) {
    struct Press {
        float value;
        bool moves;
    };
    const Press presses[] = {
        {0.99f, false}, {-0.99f, false}, {0.5f, false}, {1.f, true}, {-1.f, true}};
    for (const JointCase& c : kJointCases) {
        SCOPED_TRACE(c.name);
        load(*c.scene);
        const std::vector<std::string> others = [&] {
            std::vector<std::string> j = jointsOf(c.scene);
            std::erase(j, std::string(c.joint));
            return j;
        }();
        for (const Press& p : presses) {
            float before = angle(c.joint, c.euler);
            std::vector<tl::Quat> othersBefore;
            // Local rotations are compared because a turning parent carries its children's world
            // rotation along with it. The comparison below is exact: an undriven joint may not
            // drift even by rounding.
            for (const std::string& o : others)
                othersBefore.push_back(at(o).transform().localRotation());
            hold(c.axis, p.value, 1);
            float moved = angle(c.joint, c.euler) - before;
            // A full press moves by its sign times the step, so -1 on a bucket gives -6. A partial
            // press must give 0, not a fraction of a step.
            EXPECT_NEAR(moved, p.moves ? p.value * c.step : 0.f, kEps) << p.value;
            for (std::size_t i = 0; i < others.size(); ++i)
                EXPECT_EQ(at(others[i]).transform().localRotation(), othersBefore[i]) << others[i];
        }
    }
}

// The State fields hold the latest step's press as -1, 0 or 1, so 0.99 reads as 0. Letting go must
// clear them on the next step.
TEST_F(ExcavatorJoints, ControlStatesAreSampledEveryStep) {
    load(kExcavator);
    auto& control = component<game::ExcavatorControl>("/Excavator");
    // Paired by index with the values below. The names cross over: ExcvatorArm feeds StateLBow,
    // the boom, while ExcvatorForeArm feeds StateArm.
    const char* axes[] = {"ExcvatorBody", "ExcvatorArm", "ExcvatorForeArm", "ExcvatorHand"};
    const float values[] = {1.f, -1.f, 0.99f, -1.f};
    for (int i = 0; i < 4; ++i) engine.input().setAxis(axes[i], values[i]);
    frames(1, kStep);
    EXPECT_EQ(control.StateBody, 1);
    EXPECT_EQ(control.StateLBow, -1);
    EXPECT_EQ(control.StateArm, 0);
    EXPECT_EQ(control.StateHand, -1);
    for (const char* axis : axes) engine.input().setAxis(axis, 0.f);
    frames(1, kStep);
    EXPECT_EQ(control.StateBody, 0);
    EXPECT_EQ(control.StateLBow, 0);
    EXPECT_EQ(control.StateHand, 0);
}

// A boom that can go no further passes its press on to the fore-arm, which moves by its own 3
// degree step and still obeys its own limits.
TEST_F(ExcavatorJoints, BoomHeldAtItsLimitDrivesTheForeArmWithinItsLimits) {
    const char* boom = "/Excavator/Body/Boom";
    const char* arm = "/Excavator/Body/Boom/Arm";
    load(kExcavator);
    setAngle(boom, 2, 40.f);  // exactly at maxLBow: not below it
    hold("ExcvatorArm", 1.f, 1);
    EXPECT_NEAR(angle(boom, 2), 40.f, kEps);
    EXPECT_NEAR(angle(arm, 2), 3.f, kEps);
    hold("ExcvatorArm", 1.f, 30);
    EXPECT_NEAR(angle(boom, 2), 40.f, kEps);
    EXPECT_NEAR(angle(arm, 2), 33.f, kEps);  // 30 was below 31: one step past the fore-arm's limit

    // Down at the lower limit lowers the fore-arm, down to its own lower limit.
    setAngle(boom, 2, -20.f);
    // The fore-arm carries on from the 33 it was left at, so one step down gives 30.
    hold("ExcvatorArm", -1.f, 1);
    EXPECT_NEAR(angle(boom, 2), -20.f, kEps);
    EXPECT_NEAR(angle(arm, 2), 30.f, kEps);
    // From 30 it takes 21 steps to reach -33, since -30 is still above the limit of -31. The other
    // 19 steps must change nothing.
    hold("ExcvatorArm", -1.f, 40);
    EXPECT_NEAR(angle(boom, 2), -20.f, kEps);
    EXPECT_NEAR(angle(arm, 2), -33.f, kEps);

    // Boom-up at the limit together with fore-arm-up: two fore-arm steps in one physics step.
    setAngle(boom, 2, 40.f);
    setAngle(arm, 2, 0.f);
    // Set directly because hold drives a single axis. Its one step then sees both presses, and the
    // fore-arm turns 3 + 3 = 6 degrees.
    engine.input().setAxis("ExcvatorForeArm", 1.f);
    hold("ExcvatorArm", 1.f, 1);
    engine.input().setAxis("ExcvatorForeArm", 0.f);
    EXPECT_NEAR(angle(arm, 2), 6.f, kEps);
    EXPECT_NEAR(angle(boom, 2), 40.f, kEps);

    // The compact excavator does the same about x.
    load(kCompact);
    setAngle("/Compact/Boom", 0, 40.f);
    hold("ExcvatorArm", 1.f, 2);
    EXPECT_NEAR(angle("/Compact/Boom", 0), 40.f, kEps);
    EXPECT_NEAR(angle("/Compact/Boom/Arm", 0), 6.f, kEps);
}

// Unlike the two excavators, the cutter does not hand a blocked boom press to the fore-arm. Ten
// steps are held at each limit, so a hand-over would show as a large angle.
TEST_F(ExcavatorJoints, CutterBoomAtItsLimitLeavesTheForeArm) {
    load(kCutter);
    setAngle("/Cutter/Body/Boom", 2, 40.f);
    hold("ExcvatorArm", 1.f, 10);
    EXPECT_NEAR(angle("/Cutter/Body/Boom", 2), 40.f, kEps);
    EXPECT_NEAR(angle("/Cutter/Body/Boom/Arm", 2), 0.f, kEps);
    setAngle("/Cutter/Body/Boom", 2, -20.f);
    hold("ExcvatorArm", -1.f, 10);
    EXPECT_NEAR(angle("/Cutter/Body/Boom", 2), -20.f, kEps);
    EXPECT_NEAR(angle("/Cutter/Body/Boom/Arm", 2), 0.f, kEps);
}

// Boom and bucket share the one `value` of 3: four steps give 4 * 3 = 12 for the boom and 4 * 6 =
// 24 for the bucket.
TEST_F(ExcavatorJoints, BucketStepsTwiceTheBoomsStep) {
    load(kExcavator);
    engine.input().setAxis("ExcvatorArm", 1.f);
    engine.input().setAxis("ExcvatorHand", 1.f);
    frames(4, kStep);
    EXPECT_NEAR(angle("/Excavator/Body/Boom", 2), 12.f, kEps);
    EXPECT_NEAR(angle("/Excavator/Body/Boom/Arm/Bucket", 2), 24.f, kEps);
}

TEST_F(ExcavatorJoints, AJointJustBelowItsLimitEndsOneStepPastItAndStillComesBack) {
    load(kExcavator);
    auto& control = component<game::ExcavatorControl>("/Excavator");
    // With a step of 2, the fore-arm at 30 is still below 31 and goes to 32, where the other four
    // held steps are refused. The upper limit does not block the way down, so the reverse press
    // brings it back to 30.
    control.value = {0.f, 0.f, 2.f};
    const char* arm = "/Excavator/Body/Boom/Arm";
    setAngle(arm, 2, 30.f);  // maxArm 31
    hold("ExcvatorForeArm", 1.f, 5);
    EXPECT_NEAR(angle(arm, 2), 32.f, kEps);
    hold("ExcvatorForeArm", -1.f, 1);
    EXPECT_NEAR(angle(arm, 2), 30.f, kEps);
}

TEST_F(ExcavatorJoints, BodyReadAsNegativeYawTurnsBothWays) {
    load(kExcavator);
    auto& control = component<game::ExcavatorControl>("/Excavator");
    // A yaw of 300 means -60, which lies outside the scene's limit of -50. Wider limits leave room
    // to turn both ways from there.
    control.minBody = -90.f;
    control.maxBody = 90.f;
    const char* body = "/Excavator/Body";
    setAngle(body, 1, 300.f);
    // The raw reading has to be in the 0..360 form here, or the case would not exercise the
    // conversion to a signed angle.
    ASSERT_NEAR(at(body).transform().localEulerAngles().y, 300.f, kEps);
    hold("ExcvatorBody", 1.f, 1);
    EXPECT_NEAR(angle(body, 1), -57.f, kEps);
    hold("ExcvatorBody", -1.f, 2);
    EXPECT_NEAR(angle(body, 1), -63.f, kEps);
    // Through zero the reading wraps from 0..360 and the limits still hold.
    hold("ExcvatorBody", 1.f, 100);
    // From -63, 51 steps land on 90 itself. Rounding may leave the reading a hair below the limit
    // and let one more step through, so an end from 90 to just under 93 is accepted.
    EXPECT_GE(angle(body, 1), 90.f - kEps);
    EXPECT_LT(angle(body, 1), 93.f);
}

// The axis is still sampled into StateBody, but no part of this machine turns on it. The root is
// checked too, so a turn of the whole vehicle would be noticed.
TEST_F(ExcavatorJoints, CompactBodyControlMovesNothing) {
    load(kCompact);
    auto& control = component<game::CompactExcavatorControl>("/Compact");
    const char* parts[] = {"/Compact", "/Compact/Boom", "/Compact/Boom/Arm",
                           "/Compact/Boom/Arm/Bucket"};
    std::vector<tl::Quat> before;
    for (const char* p : parts) before.push_back(at(p).transform().localRotation());
    engine.input().setAxis("ExcvatorBody", 1.f);
    frames(10, kStep);
    EXPECT_EQ(control.StateBody, 1);
    for (std::size_t i = 0; i < std::size(parts); ++i)
        EXPECT_EQ(at(parts[i]).transform().localRotation(), before[i]) << parts[i];
}

TEST_F(ExcavatorJoints, JointsStepOncePerPhysicsStepAtTypicalSpeeds) {
    // Typical steps: body 0.6 degrees, boom and fore-arm 0.5, so the bucket 1.0 per step. At
    // 50 steps a second: 30, 25 and 50 degrees per second, whatever the frame rate.
    load(kExcavator);
    auto& control = component<game::ExcavatorControl>("/Excavator");
    control.bodyvalue = {0.f, 0.6f, 0.f};
    control.value = {0.f, 0.f, 0.5f};
    // Both limits are moved off a whole number of steps, so rounding cannot decide where a joint
    // stops: the boom goes from 40 to 40.5 and the bucket from 70 to 71.
    control.maxLBow = 40.2f;
    control.maxHand = 70.3f;
    const char* body = "/Excavator/Body";
    const char* boom = "/Excavator/Body/Boom";
    const char* bucket = "/Excavator/Body/Boom/Arm/Bucket";
    for (const char* axis : {"ExcvatorBody", "ExcvatorArm", "ExcvatorHand"})
        engine.input().setAxis(axis, 1.f);
    // These 60 frames hold 50 physics steps: 50 * 0.6 = 30 for the body, 50 * 0.5 = 25 for the
    // boom and 50 * 1.0 = 50 for the bucket.
    frames(60);  // one second of 1/60 s frames
    EXPECT_NEAR(angle(body, 1), 30.f, 0.01f);
    EXPECT_NEAR(angle(boom, 2), 25.f, 0.01f);
    EXPECT_NEAR(angle(bucket, 2), 50.f, 0.01f);
    // Paused: no physics steps, no motion.
    engine.clock().setTimeScale(0.0);
    frames(30);
    EXPECT_NEAR(angle(boom, 2), 25.f, 0.01f);
    engine.clock().setTimeScale(1.0);
    // Each of these frames covers several physics steps, and the total comes to 100. The end
    // positions need only 84 steps for the body, 81 for the boom and 71 for the bucket.
    frames(12, 1.0 / 12.0);  // one more second of slow frames, up to the limits
    EXPECT_NEAR(angle(body, 1), 50.4f, 0.01f);
    EXPECT_NEAR(angle(boom, 2), 40.5f, 0.01f);
    EXPECT_NEAR(angle(bucket, 2), 71.f, 0.01f);
    // Disabled: frozen where it is.
    control.setEnabled(false);
    // The axis stays reversed after the controller is enabled again. Only the one step that
    // follows may count, 71 - 1 = 70, with nothing made up for the frames spent disabled.
    engine.input().setAxis("ExcvatorHand", -1.f);
    frames(30);
    EXPECT_NEAR(angle(bucket, 2), 71.f, 0.01f);
    control.setEnabled(true);
    frames(1, kStep);
    EXPECT_NEAR(angle(bucket, 2), 70.f, 0.01f);
}

TEST_F(ExcavatorJoints, ProjectorFollowsItsPointOnlyWhenBothAreSet) {
    load(kExcavator);
    auto& control = component<game::ExcavatorControl>("/Excavator");
    tl::GameObject& marker = object("Marker");
    tl::Transform& point = at("/Excavator/Body/Boom/Arm/Bucket").transform();
    control.projector = &marker.transform();
    hold("ExcvatorBody", 1.f, 5);
    EXPECT_EQ(marker.transform().position(), tl::Vec3(0.f));  // no `pos`: left alone
    control.pos = &point;
    hold("ExcvatorBody", 1.f, 5);
    // The axis is released by now, so the point is at rest when the two positions are compared.
    frames(1, kStep);
    // The marker was at the origin before, so the point must lie away from it; otherwise a marker
    // that never moved would pass the next check.
    EXPECT_GT(glm::length(point.position()), 1.f);
    EXPECT_TRUE(tl::approxEqual(marker.transform().position(), point.position()));
}

TEST_F(ExcavatorJoints, PickObjectPutsTheObjectInTheBucket) {
    load(kExcavator);
    // With the body turned, the local and world positions of Place differ clearly, so mixing up
    // the two spaces would show.
    setAngle("/Excavator/Body", 1, 30.f);
    frames(1, kStep);
    component<game::ExcavatorControl>("/Excavator").PickObject();
    frames(1, kStep);
    // Finding the rock under this path already shows that it became a child of Hold. It loses its
    // rigid body but keeps its collider, while the bucket's own collider is switched off.
    tl::GameObject& rock = at("/Excavator/Body/Boom/Arm/Bucket/Hold/Rock");
    EXPECT_EQ(rock.getComponent<tl::RigidBody>(), nullptr);
    EXPECT_NE(rock.getComponent<tl::BoxCollider>(), nullptr);
    EXPECT_FALSE(at("/Excavator/Body/Boom/Arm/Bucket").getComponent<tl::BoxCollider>()->enabled());
    tl::Transform& place = at("/Excavator/Body/Boom/Arm/Bucket/Hold/Place").transform();
    EXPECT_TRUE(tl::approxEqual(rock.transform().position(), place.position()));
    // It rides with the arm, and a second press changes nothing.
    hold("ExcvatorArm", 1.f, 5);
    component<game::ExcavatorControl>("/Excavator").PickObject();
    frames(1, kStep);
    EXPECT_LT(glm::distance(rock.transform().position(), place.position()), 1e-4f);
}

}  // namespace
