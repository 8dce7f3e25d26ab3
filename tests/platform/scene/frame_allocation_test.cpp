// A steady frame (components updating, sequences waiting, tweens running) allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/anim/animator.h"
#include "platform/packages/camera_rig.h"
#include "platform/packages/minimap.h"
#include "platform/packages/path_follower.h"
#include "platform/packages/touch_controls.h"
#include "platform/packages/vehicle_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween_system.h"
#include "support/allocation_count.h"
#include "support/engine_fixture.h"

namespace testing_support {
// Both atomics are constant-initialized, so an operator new that runs during static
// initialization, before main, already finds a zero tally and a closed gate.
std::atomic<long> g_allocations{0};
// Raised only around the measured frames, which keeps scene building and the test framework's own
// allocations out of the tally. It is process-wide: while it is up, allocations from other threads
// count too.
std::atomic<bool> g_counting{false};
}  // namespace testing_support
using testing_support::g_allocations;
using testing_support::g_counting;

// The replacements below pair malloc with free; the compiler cannot see that both halves are
// replaced and warns about a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Relaxed order is enough because the flag publishes no other data. The default operator new[]
    // forwards here, so array allocations are counted as well.
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    // malloc(0) may return null, which would look like exhaustion and throw; asking for one byte
    // instead gives a zero-sized new its required non-null pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The non-throwing form too (temporary buffers of std::stable_sort use it): otherwise its
// memory would come from the library's allocator and go back through free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
    // Failure is reported as null here, since a noexcept function cannot let bad_alloc out.
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call this sized form when they know the object's size. free does not need the
// size, so it is ignored.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Loads all three per-frame callbacks and carries two endless or very long sequences, so every
// measured frame has work but nothing starts or finishes in it.
struct Busy : tl::Component {
    static constexpr const char* kTypeName = "Busy";
    float acc = 0.f;
    void FixedUpdate() { acc += 1.f; }
    void Update() { acc += static_cast<float>(tl::engine().clock().deltaTime()); }
    // acc has grown by now, so each frame writes a new position rather than repeating the old one.
    void LateUpdate() { transform().setLocalPosition({acc, 0.f, 0.f}); }
    tl::Sequence tick() {
        // Resumes once per frame and never returns, so the window sees only resumes, not the
        // creation or end of a coroutine.
        for (;;) co_await tl::nextFrame();
    }
    // The test simulates 125 frames, about two seconds at 1/60 s each, so this one stays waiting
    // throughout.
    tl::Sequence slow() { co_await tl::seconds(1000.0); }
};

class FrameAllocation : public testing_support::EngineTest {};

TEST_F(FrameAllocation, SteadyFramesAllocateNothing) {
    for (int i = 0; i < 200; ++i) {
        auto* b = object("B").addComponent<Busy>();
        b->startSequence(b->tick());
        b->startSequence(b->slow());
        // At 100 seconds the turn also outlasts the test, so no tween completes while counting.
        tl::tweenLocalRotate(*b, b->transform(), {0.f, 90.f, 0.f}, 100.0);
    }
    engine.input().setAxis("Vertical", 0.5f);
    frames(5);  // starts, first samples
    // The tally is zeroed before the gate opens; the other order could discard an allocation made
    // in between.
    g_allocations = 0;
    g_counting = true;
    frames(120);
    // The gate closes before the check, because a failing EXPECT builds its message on the heap.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

// Moves a kinematic box into a trigger and out again, and casts a ray, every step.
struct Shuttle : tl::Component {
    static constexpr const char* kTypeName = "Shuttle";
    int step = 0;
    void FixedUpdate() {
        // Integer division holds x for 25 steps: steps 0-24 give -3, 25-49 give 0 (the gate's x),
        // 50-74 give 3, and step 75 starts again at -3.
        float x = static_cast<float>((step++ / 25) % 3) * 3.f - 3.f;  // out, in, out
        transform().setPosition({x, 0.5f, 10.f});
        tl::RaycastHit hit;
        tl::physics().raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit);
    }
};

TEST_F(FrameAllocation, SteadyPhysicsFramesAllocateNothing) {
    tl::GameObject& ground = object("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    // One unit high and centred at y = -0.5, so its top lies at y = 0.
    ground.addComponent<tl::BoxCollider>()->size = {100.f, 1.f, 100.f};
    for (int i = 0; i < 50; ++i) {
        tl::GameObject& b = object("Box");
        // Ten columns by five rows, two units apart, so the boxes do not lean on each other: i = 0
        // stands at (-10, -20) in x and z, i = 49 at (8, -12).
        b.transform().setPosition({static_cast<float>(i % 10) * 2.f - 10.f, 0.5f,
                                   static_cast<float>(i / 10) * 2.f - 20.f});
        b.addComponent<tl::BoxCollider>();
        b.addComponent<tl::RigidBody>();
    }
    tl::GameObject& gate = object("Gate");
    gate.transform().setPosition({0.f, 0.5f, 10.f});
    gate.addComponent<tl::BoxCollider>()->isTrigger = true;
    tl::GameObject& shuttle = object("Shuttle");
    shuttle.addComponent<tl::BoxCollider>();
    // Kinematic, so Shuttle's setPosition decides where it is rather than gravity or contacts.
    shuttle.addComponent<tl::RigidBody>()->isKinematic = true;
    shuttle.addComponent<Shuttle>();
    // A vehicle driving in circles.
    tl::GameObject& car = object("Car");
    car.transform().setPosition({20.f, 1.f, 20.f});
    car.addComponent<tl::BoxCollider>()->size = {2.f, 1.f, 4.f};
    for (float x : {-1.f, 1.f})
        for (float z : {-1.4f, 1.4f}) {
            tl::GameObject& w = object("Wheel");
            w.transform().setParent(&car.transform(), false);
            w.transform().setLocalPosition({x, -0.5f, z});
            // Only the pair at z = 1.4 steers; the pair at z = -1.4 stays straight.
            w.addComponent<tl::VehicleWheel>()->steer = z > 0.f;
        }
    car.addComponent<tl::RigidBody>()->mass = 1200.f;
    auto* v = car.addComponent<tl::VehicleController>();
    v->canControl = true;
    v->gasInput = 0.5f;
    v->steerInput = 1.f;
    // A 0.02 s frame matches the physics step, giving about 240 steps: over three 75-step shuttle
    // rounds, so the gate has been entered and left before counting starts.
    frames(240, 0.02);  // settle, and every pair has been made once
    g_allocations = 0;
    g_counting = true;
    frames(120, 0.02);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Guards against an empty pass: a world in which nothing touched would allocate nothing
    // either.
    EXPECT_GE(engine.physicsWorld().touchingPairCount(), 50u);  // the boxes on the ground
}

// Flips an animator's bool every half second, as game code does.
struct Walker : tl::Component {
    static constexpr const char* kTypeName = "Walker";
    // Borrowed, and used by Update without a null check, so it must be set before the first frame
    // runs.
    tl::Animator* animator = nullptr;
    int frame = 0;
    // Frames 0-29 set true, 30-59 false, 60-89 true again.
    void Update() { animator->setBool("Walk", (frame++ / 30) % 2 == 0); }
};

TEST_F(FrameAllocation, SteadyAnimatorsAndPackagesAllocateNothing) {
    tl::GameObject& target = object("Target");
    for (int i = 0; i < 20; ++i) {
        tl::GameObject& worker = object("Worker");
        tl::GameObject& arm = object("Arm");
        arm.transform().setParent(&worker.transform(), false);
        auto* a = worker.addComponent<tl::Animator>();
        // addComponent has already woken and enabled the animator while it was empty. Switching it
        // off here and on again below enables it anew with clips, states and transitions in place.
        a->setEnabled(false);
        tl::AnimationClip walk{"Walk", 0.f, true, {}};
        walk.tracks.push_back({"Arm",
                               {{0.f, tl::Vec3(0.f)}, {0.5f, tl::Vec3(0.f, 0.2f, 0.f)}},
                               {{0.f, tl::Vec3(0.f)}, {0.5f, tl::Vec3(40.f, 0.f, 0.f)}},
                               {}});
        a->clips = {walk};
        a->states = {{"Stand", "", 1.f}, {"Walk", "Walk", 1.f}};
        // The bool's name sits in the first list on the way to Walk and in the second on the way
        // back, so each flip by Walker drives a change of state.
        a->transitions = {{"Stand", "Walk", {"Walk"}, {}, "", false},
                          {"Walk", "Stand", {}, {"Walk"}, "", false}};
        a->setEnabled(true);
        worker.addComponent<Walker>()->animator = a;
        auto* path = worker.addComponent<tl::PathFollower>();
        path->points = {{0.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {0.f, 0.f, 0.f}};
        path->loop = true;
    }
    tl::GameObject& rig = object("Rig");
    rig.addComponent<tl::CameraRig>()->target = &target.transform();
    tl::GameObject& map = object("Map");
    map.rect = tl::UiRect{0.f, 0.f, 100.f, 100.f};
    tl::GameObject& marker = object("Marker");
    marker.rect = tl::UiRect{0.f, 0.f, 4.f, 4.f};
    auto* minimap = map.addComponent<tl::Minimap>();
    minimap->target = &target;
    minimap->marker = &marker;
    tl::GameObject& stick = object("Stick");
    stick.addComponent<tl::TouchStick>()->hold({0.5f, 0.5f});
    // Sixty frames cover one true and one false phase of Walker, so both transitions have been
    // asked for once before counting.
    frames(60);
    g_allocations = 0;
    g_counting = true;
    frames(120);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
