// The component lifecycle and the frame order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string> g_calls;
std::string g_nextId = "r";  // Awake runs inside addComponent, before a caller could name it

struct Recorder : tl::Component {
    static constexpr const char* kTypeName = "Recorder";
    std::string id = g_nextId;
    void Awake() { g_calls.push_back(id + ".Awake"); }
    void OnEnable() { g_calls.push_back(id + ".OnEnable"); }
    void OnDisable() { g_calls.push_back(id + ".OnDisable"); }
    void Start() { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() { g_calls.push_back(id + ".Update"); }
    void LateUpdate() { g_calls.push_back(id + ".LateUpdate"); }
    void OnGUI() { g_calls.push_back(id + ".OnGUI"); }
    void OnDestroy() { g_calls.push_back(id + ".OnDestroy"); }
};

// Activates another object from its Start.
struct Activator : tl::Component {
    static constexpr const char* kTypeName = "Activator";
    tl::GameObject* target = nullptr;
    void Start() {
        g_calls.push_back("activator.Start");
        target->setActive(true);
    }
};

class Lifecycle : public testing_support::EngineTest {
protected:
    Lifecycle() { g_calls.clear(); }
    Recorder& recorder(tl::GameObject& o, std::string id) {
        g_nextId = std::move(id);
        return *o.addComponent<Recorder>();
    }
    std::vector<std::string> take() { return std::exchange(g_calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, AddedComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    recorder(object(), "a");
    EXPECT_EQ(take(), (Calls{"a.Awake", "a.OnEnable"}));
    frames(1);  // 1/60 s: no physics step yet
    EXPECT_EQ(take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    frames(1);  // accumulated 2/60 s > 0.02: one fixed step before Update
    EXPECT_EQ(take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"}));
}

TEST_F(Lifecycle, LoadBatchWakesObjectByObjectThenStartsAll) {
    tl::World& w = engine.world();
    w.beginLoad();
    tl::GameObject& a = w.createObject("A");
    tl::GameObject& b = w.createObject("B");
    recorder(a, "a1");
    recorder(a, "a2");
    recorder(b, "b");
    EXPECT_TRUE(take().empty());
    w.endLoad();
    EXPECT_EQ(take(), (Calls{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake",
                             "b.OnEnable"}));
    w.runPendingStarts();
    EXPECT_EQ(take(), (Calls{"a1.Start", "a2.Start", "b.Start"}));
}

TEST_F(Lifecycle, ObjectActivatedFromStartStartsInTheSamePass) {
    tl::GameObject& hidden = object("Hidden");
    hidden.setActive(false);
    recorder(hidden, "h");
    object("Starter").addComponent<Activator>()->target = &hidden;
    take();
    frames(1);
    EXPECT_EQ(take(), (Calls{"activator.Start", "h.Awake", "h.OnEnable", "h.Start", "h.Update",
                             "h.LateUpdate", "h.OnGUI"}));
}

TEST_F(Lifecycle, InactiveParentHoldsChildrenUntilActivated) {
    tl::GameObject& parent = object("Parent");
    parent.setActive(false);
    tl::GameObject& child = object("Child");
    child.transform().setParent(&parent.transform());
    recorder(child, "c");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    frames(2);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (Calls{"c.Awake", "c.OnEnable"}));
    parent.setActive(false);
    EXPECT_EQ(take(), (Calls{"c.OnDisable"}));
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, DisabledComponentStillWakesButNeverRunsUntilEnabled) {
    tl::GameObject& o = object();
    o.setActive(false);
    Recorder& r = recorder(o, "d");
    r.setEnabled(false);
    o.setActive(true);
    EXPECT_EQ(take(), (Calls{"d.Awake"}));
    frames(1);
    EXPECT_TRUE(take().empty());
    r.setEnabled(true);
    frames(1);
    Calls first = take();
    std::erase(first,
               "d.FixedUpdate");  // whether a fixed step falls in this frame is not the point
    EXPECT_EQ(first, (Calls{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate", "d.OnGUI"}));
    // Start runs once, however often the component is re-enabled.
    r.setEnabled(false);
    r.setEnabled(true);
    frames(1);
    Calls calls = take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "d.Start"), 0);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    tl::GameObject& parent = object("P");
    tl::GameObject& child = object("C");
    child.transform().setParent(&parent.transform());
    recorder(parent, "p");
    recorder(child, "c");
    frames(1);
    take();
    engine.world().destroy(parent);
    EXPECT_TRUE(parent.isDestroyed());
    EXPECT_TRUE(child.isDestroyed());
    EXPECT_EQ(engine.world().objects().size(), 2u);  // still there until the frame ends
    engine.world().flushDestroys();
    EXPECT_EQ(take(), (Calls{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_TRUE(engine.world().objects().empty());
}

// A component that disables or destroys others from its Update. A disabled one is not
// called again in that pass; a destroyed one lives to the end of the frame, then is gone
// without a crash.
struct Saboteur : tl::Component {
    static constexpr const char* kTypeName = "Saboteur";
    Recorder* victim = nullptr;
    bool destroy = false;
    void Update() {
        if (!victim) return;
        if (destroy)
            tl::engine().world().destroy(victim->gameObject());
        else
            victim->setEnabled(false);
        victim = nullptr;
    }
};

TEST_F(Lifecycle, ComponentsLeavingDuringAPassAreNotCalled) {
    for (bool destroy : {false, true}) {
        g_calls.clear();
        tl::GameObject& a = object("A");
        tl::GameObject& b = object("B");
        auto* s = a.addComponent<Saboteur>();
        Recorder& r = recorder(b, "b");
        frames(1);
        take();
        s->victim = &r;
        s->destroy = destroy;
        frames(1);
        Calls calls = take();
        if (destroy) {
            EXPECT_EQ(calls.back(), "b.OnDestroy");
            frames(1);
            calls = take();
        }
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 0) << destroy;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.LateUpdate"), 0) << destroy;
        engine.world().destroy(a);
        if (!destroy) engine.world().destroy(b);
        frames(1);
    }
}

// Counts its calls; may switch another off from its Update.
struct Counter : tl::Component {
    static constexpr const char* kTypeName = "Counter";
    int updates = 0;
    int lateUpdates = 0;
    Counter* disableInUpdate = nullptr;
    void Update() {
        ++updates;
        if (disableInUpdate) std::exchange(disableInUpdate, nullptr)->setEnabled(false);
    }
    void LateUpdate() { ++lateUpdates; }
};

TEST_F(Lifecycle, LeavingDispatchListsInAndBetweenPassesKeepsEveryOtherCallExact) {
    constexpr int kCount = 8;
    Counter* c[kCount];
    for (Counter*& p : c) p = object("C").addComponent<Counter>();
    frames(1);
    auto calls = [&] {
        std::vector<int> out;
        for (Counter* p : c) out.push_back(p->updates + p->lateUpdates);
        return out;
    };
    // During a pass: one after its remover in the list (not called in that pass), one before.
    c[1]->disableInUpdate = c[5];
    c[6]->disableInUpdate = c[2];
    std::vector<int> before = calls();
    frames(1);
    std::vector<int> after = calls();
    // c2 had its Update before it left, not its LateUpdate.
    const int once[kCount] = {2, 2, 1, 2, 2, 0, 2, 2};
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(after[i] - before[i], once[i]) << i;
    // After the lists were compacted: the last and a middle one leave, a gone one comes back
    // at the end.
    c[7]->setEnabled(false);
    c[3]->setEnabled(false);
    c[2]->setEnabled(true);
    frames(3);
    std::vector<int> later = calls();
    const int thrice[kCount] = {6, 6, 6, 0, 6, 0, 6, 0};
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(later[i] - after[i], thrice[i]) << i;
    // And once more, so the slots renumbered by the second compaction are the right ones.
    c[0]->setEnabled(false);
    c[5]->setEnabled(true);
    frames(1);
    std::vector<int> last = calls();
    const int final[kCount] = {0, 2, 2, 0, 2, 2, 2, 0};
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(last[i] - later[i], final[i]) << i;
}

// Destroys an object and a component of a third object from its own OnDestroy.
struct Chain : tl::Component {
    static constexpr const char* kTypeName = "Chain";
    tl::GameObject* nextObject = nullptr;
    tl::Component* nextComponent = nullptr;
    void OnDestroy() {
        g_calls.push_back("chain.OnDestroy");
        if (nextObject) gameObject().world().destroy(*nextObject);
        if (nextComponent) gameObject().world().destroy(*nextComponent);
    }
};

TEST_F(Lifecycle, DestroysRequestedInOnDestroyGoInTheSameFrame) {
    tl::World& w = engine.world();
    tl::GameObject& a = object("A");
    tl::GameObject& b = object("B");
    tl::GameObject& c = object("C");
    Chain* chain = a.addComponent<Chain>();
    recorder(b, "b");
    Recorder& onC = recorder(c, "c");
    chain->nextObject = &b;
    chain->nextComponent = &onC;
    frames(1);
    take();
    w.destroy(a);
    EXPECT_EQ(w.flushDestroys(), 2u);
    EXPECT_EQ(take(), (Calls{"chain.OnDestroy", "c.OnDisable", "c.OnDestroy", "b.OnDisable",
                             "b.OnDestroy"}));
    ASSERT_EQ(w.objects().size(), 1u);
    EXPECT_EQ(w.objects()[0].get(), &c);
    EXPECT_TRUE(c.components().empty());
    // Nothing is left queued: the next frames destroy nothing and call nothing.
    frames(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(w.flushDestroys(), 0u);
}

struct StepCounter : tl::Component {
    static constexpr const char* kTypeName = "StepCounter";
    int* steps = nullptr;
    double seenDelta = 0.0;
    void FixedUpdate() {
        ++*steps;
        seenDelta = tl::engine().clock().deltaTime();
    }
};

TEST_F(Lifecycle, FrameOrderRunsPhysicsStepsOnScaledTime) {
    int fixedSteps = 0;
    auto* c = object().addComponent<StepCounter>();
    c->steps = &fixedSteps;
    frames(60);  // one second
    EXPECT_EQ(fixedSteps, 50);
    EXPECT_DOUBLE_EQ(c->seenDelta, 0.02);
    engine.clock().setTimeScale(0.0);
    frames(60);
    EXPECT_EQ(fixedSteps, 50);  // no steps at time scale 0
    engine.clock().setTimeScale(0.5);
    frames(60);
    EXPECT_EQ(fixedSteps, 75);
}

TEST(Clock, CapsLongFramesAndSmoothsTheLastTen) {
    tl::Clock clock;
    clock.beginFrame(2.0);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 1.0 / 3.0);
    clock.setTimeScale(0.5);
    for (int i = 0; i < 10; ++i) clock.beginFrame(0.1);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.05);
    EXPECT_NEAR(clock.smoothDeltaTime(), 0.05, 1e-12);
    EXPECT_NEAR(clock.time(), 1.0 / 3.0 + 0.5, 1e-12);
}

}  // namespace
