// Contact reports: "entered" and "left" exactly once per overlap, whatever ends it, to the
// enabled components of both objects; handlers that change the scene while reports are
// delivered.
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace physics_test {
namespace {

using tl::Vec3;

class TriggerEvents : public PhysicsTest {
protected:
    // A trigger at the origin and a kinematic box far to its left.
    TriggerEvents()
        : gate(trigger("Gate", {0.f, 0.f, 0.f})), mover(box("Mover", {-10.f, 0.f, 0.f})) {
        body(mover).isKinematic = true;
        listen(gate, "gate ");
        listen(mover, "mover ");
        steps(1);
    }
    void moveTo(tl::GameObject& o, Vec3 at) {
        o.transform().setPosition(at);
        steps(1);
    }

public:  // the case table below switches them
    tl::GameObject& gate;
    tl::GameObject& mover;
};

TEST_F(TriggerEvents, EnteredAndLeftReportOnceEachToBothSides) {
    EXPECT_EQ(take(), Lines{});
    moveTo(mover, {0.f, 0.f, 0.f});
    EXPECT_EQ(take(), (Lines{"gate entered Mover", "mover entered Gate"}));
    moveTo(mover, {0.5f, 0.f, 0.f});  // still inside
    steps(10);
    EXPECT_EQ(take(), Lines{});
    moveTo(mover, {10.f, 0.f, 0.f});
    EXPECT_EQ(take(), (Lines{"gate left Mover", "mover left Gate"}));
    steps(5);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerEvents, EveryWayOfEndingAnOverlapReportsLeftOnce) {
    struct Case {
        const char* name;
        void (*end)(TriggerEvents&);
        void (*undo)(TriggerEvents&);
        Lines left;  // who hears it: a side switched off hears nothing
    };
    const Case cases[] = {
        {"mover deactivated",
         [](TriggerEvents& t) { t.mover.setActive(false); },
         [](TriggerEvents& t) { t.mover.setActive(true); },
         {"gate left Mover"}},
        {"gate deactivated",
         [](TriggerEvents& t) { t.gate.setActive(false); },
         [](TriggerEvents& t) { t.gate.setActive(true); },
         {"mover left Gate"}},
        {"collider disabled",
         [](TriggerEvents& t) { t.mover.getComponent<tl::Collider>()->setEnabled(false); },
         [](TriggerEvents& t) { t.mover.getComponent<tl::Collider>()->setEnabled(true); },
         {"gate left Mover", "mover left Gate"}},
        {"body removed (no side has one now)",
         [](TriggerEvents& t) { t.mover.getComponent<tl::RigidBody>()->setEnabled(false); },
         [](TriggerEvents& t) { t.mover.getComponent<tl::RigidBody>()->setEnabled(true); },
         {"gate left Mover", "mover left Gate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(mover, {0.f, 0.f, 0.f});
        take();
        c.end(*this);
        steps(3);
        Lines got = take();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.left);
        c.undo(*this);  // back on, still inside: entered again, once
        steps(3);
        got = take();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (Lines{"gate entered Mover", "mover entered Gate"}));
        moveTo(mover, {-10.f, 0.f, 0.f});
        take();
    }
}

TEST_F(TriggerEvents, ADestroyedColliderReportsLeftBeforeItGoes) {
    moveTo(mover, {0.f, 0.f, 0.f});
    take();
    engine.world().destroy(mover);
    frames(1, 0.001);  // no physics step: the report goes out as the object is freed
    EXPECT_EQ(take(), Lines{"gate left Mover"});
    steps(3);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerEvents, ReparentingInsideTheTriggerKeepsTheOverlap) {
    moveTo(mover, {0.f, 0.f, 0.f});
    take();
    tl::GameObject& holder = object("Holder");
    mover.transform().setParent(&holder.transform(), true);
    steps(3);
    EXPECT_EQ(take(), Lines{});
    holder.transform().setPosition({20.f, 0.f, 0.f});
    steps(1);
    EXPECT_EQ(take(), (Lines{"gate left Mover", "mover left Gate"}));
}

TEST_F(TriggerEvents, TwoTriggersEnteredInOneStepBothReport) {
    tl::GameObject& second = trigger("Second", {0.f, 0.f, 1.5f});
    listen(second, "second ");
    steps(1);
    take();
    moveTo(mover, {0.f, 0.f, 0.9f});
    Lines got = take();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"gate entered Mover", "mover entered Gate", "mover entered Second",
                          "second entered Mover"}));
}

TEST_F(TriggerEvents, OnlyEnabledComponentsHearAndPairsWithoutABodyReportNothing) {
    ContactLog& muted = listen(gate, "muted ");
    muted.setEnabled(false);
    tl::GameObject& post = box("Post", {0.f, 0.f, 0.f});  // static, no body: no report
    listen(post, "post ");
    moveTo(mover, {0.f, 0.f, 0.f});
    Lines got = take();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"gate entered Mover", "mover entered Gate"}));
}

// Handlers that change the scene while the reports of one step are delivered.
struct Meddler : tl::Component {
    static constexpr const char* kTypeName = "Meddler";
    std::vector<std::string>* out = nullptr;
    tl::GameObject* destroyOnEnter = nullptr;
    tl::GameObject* deactivateOnEnter = nullptr;
    tl::GameObject* reparentOnEnter = nullptr;
    bool destroySelf = false;
    void OnTriggerEntered(tl::Collider& other) {
        out->push_back("entered " + other.gameObject().name());
        if (destroyOnEnter) gameObject().world().destroy(*std::exchange(destroyOnEnter, nullptr));
        if (deactivateOnEnter) std::exchange(deactivateOnEnter, nullptr)->setActive(false);
        if (reparentOnEnter)
            std::exchange(reparentOnEnter, nullptr)
                ->transform()
                .setParent(&other.transform(), true);
        if (destroySelf) gameObject().world().destroy(gameObject());
    }
    void OnTriggerLeft(tl::Collider& other) { out->push_back("left " + other.gameObject().name()); }
};

TEST_F(TriggerEvents, HandlersMayDestroyDeactivateAndReparentDuringDelivery) {
    // Three kinematic boxes enter the gate in the same step; the gate's handler, on the
    // first report, destroys one, deactivates another and re-parents the third.
    std::vector<tl::GameObject*> boxes;
    for (const char* name : {"A", "B", "C"}) {
        tl::GameObject& b = box(name, {-10.f, 0.f, 0.f}, Vec3(0.5f));
        body(b).isKinematic = true;
        boxes.push_back(&b);
    }
    auto* m = gate.addComponent<Meddler>();
    m->out = &reports;
    m->destroyOnEnter = boxes[1];
    m->deactivateOnEnter = boxes[2];
    m->reparentOnEnter = &mover;
    steps(1);
    take();
    for (tl::GameObject* b : boxes) b->transform().setPosition({0.f, 0.f, 0.f});
    steps(4);
    Lines got = take();
    // Every box entered exactly once, although two were switched off on the way, and those
    // two left once (B as it was freed at the end of the frame, C at the next step).
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(std::count(got.begin(), got.end(), std::string("entered ") + name), 1) << name;
    EXPECT_EQ(std::count(got.begin(), got.end(), "left B"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "left C"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "left A"), 0);
    EXPECT_EQ(mover.transform().parent(), &boxes[0]->transform());
}

TEST_F(TriggerEvents, AHandlerThatDestroysItsOwnObjectStillLetsTheOtherSideHear) {
    auto* m = gate.addComponent<Meddler>();
    m->out = &reports;
    m->destroySelf = true;
    moveTo(mover, {0.f, 0.f, 0.f});
    Lines got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "mover entered Gate"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "mover left Gate"), 1);  // as the gate went
    steps(3);
    EXPECT_EQ(take(), Lines{});
}

TEST_F(TriggerEvents, ATriggerOnAMovingBodyReportsWhatItPasses) {
    // A trigger child of a falling body: "Player" under a truck, say.
    tl::GameObject& truck = object("Truck");
    truck.transform().setPosition({5.f, 10.f, 0.f});
    tl::GameObject& sensor = trigger("Sensor", {0.f, 0.f, 0.f}, Vec3(0.5f));
    sensor.transform().setParent(&truck.transform(), false);
    truck.addComponent<tl::SphereCollider>();
    body(truck);
    tl::GameObject& zone = trigger("Zone", {5.f, 5.f, 0.f}, Vec3(3.f, 1.f, 3.f));
    listen(zone, "zone ");
    steps(100);
    Lines got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone entered Sensor"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone left Sensor"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone entered Truck"), 1);
}

}  // namespace
}  // namespace physics_test
