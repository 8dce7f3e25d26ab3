/*
 * Supplies the component types that the scene-file tests register with an engine and then name in
 * YAML. Each type that has settings lists them in describe(), which ties the names used in files
 * to members and operations. A build fills the members through those names, and tests read the
 * members back directly. LifeProbe differs: its one counter is shared by all instances, so a
 * fixture has to reset it before counting.
 */
#pragma once
// Components for the scene-file tests: one field of every supported kind, operations with
// and without an integer, and a derived type that includes its base's declarations.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_codecs.h"
#include "platform/ui/widgets.h"

namespace tl::test {

enum class Gear { Low, High, Reverse };

}  // namespace tl::test

// The specialisation belongs to namespace tl, so the test namespace is closed before it and opened
// again after it. It has to be seen before Probe::describe uses Gear as a field type.
template <>
struct tl::EnumNames<tl::test::Gear> {
    static constexpr const char* typeName = "Gear";
    // The strings are what a scene file writes, and their order is the order in which an error
    // lists the choices.
    static constexpr tl::EnumName<tl::test::Gear> names[] = {{tl::test::Gear::Low, "Low"},
                                                             {tl::test::Gear::High, "High"},
                                                             {tl::test::Gear::Reverse, "Reverse"}};
};

namespace tl::test {

// A headless engine: settings in memory, log lines not echoed.
inline EngineOptions quietEngine() {
    EngineOptions options;
    options.inMemoryStore = true;
    options.echoLog = false;
    return options;
}

class Probe : public Component {
public:
    static constexpr const char* kTypeName = "Probe";
    // A member that is missing here cannot be set from a file. The strings are the YAML keys, and
    // the error tests quote them.
    static void describe(ComponentType& type) {
        TypeBuilder<Probe>(type)
            .field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("precise", &Probe::precise)
            .field("title", &Probe::title)
            .field("offset2", &Probe::offset2)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("turn", &Probe::turn)
            .field("gear", &Probe::gear)
            .field("counts", &Probe::counts)
            .field("points", &Probe::points)
            .field("flags", &Probe::flags)
            .field("gears", &Probe::gears)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("pivot", &Probe::pivot)
            .field("label", &Probe::label)
            .field("anyComponent", &Probe::anyComponent)
            .field("onFire", &Probe::onFire)
            .field("level", &Probe::level, &Probe::setLevel)
            .operation("ping", &Probe::ping)
            .operation("add", &Probe::add);
    }

    bool flag = false;
    std::int32_t count = 0;
    float speed = 0.f;
    double precise = 0.0;
    std::string title;
    Vec2 offset2{0.f};
    Vec3 offset{0.f};
    Vec4 tint{1.f};
    Quat turn{1.f, 0.f, 0.f, 0.f};
    // These initial values are what a test sees when the file leaves a field out.
    Gear gear = Gear::Low;
    std::vector<std::int32_t> counts;
    std::vector<Vec3> points;
    std::vector<bool> flags;
    std::vector<Gear> gears;
    GameObject* target = nullptr;
    std::vector<GameObject*> targets;
    Transform* pivot = nullptr;
    Label* label = nullptr;
    Component* anyComponent = nullptr;
    UiEvent onFire;

    // A getter/setter field: the setter keeps it within 0..10 and counts its calls.
    std::int32_t level() const { return level_; }
    void setLevel(std::int32_t v) {
        // For example, -3 is stored as 0, 15 as 10, and 7 as it is.
        level_ = v < 0 ? 0 : (v > 10 ? 10 : v);
        // Counts clamped calls too, so a test can tell a call of the setter from a direct write.
        ++setLevelCalls;
    }
    int setLevelCalls = 0;

    void ping() { ++pings; }
    void add(std::int32_t n) { total += n; }
    int pings = 0;
    // Wider than the argument of add(), so repeated additions have room. Negative arguments lower
    // it.
    std::int64_t total = 0;

private:
    std::int32_t level_ = 0;
};

class Counter : public Component {
public:
    static constexpr const char* kTypeName = "Counter";
    static void describe(ComponentType& type) {
        TypeBuilder<Counter>(type).field("step", &Counter::step).operation("bump", &Counter::bump);
    }
    std::int32_t step = 1;
    std::int32_t value = 0;
    // Uses the step in force at the time of the call; changing step later does not alter the value
    // already reached.
    void bump() { value += step; }
};

class FancyCounter : public Counter {
public:
    static constexpr const char* kTypeName = "FancyCounter";
    static void describe(ComponentType& type) {
        // base<Counter>() brings in step and bump, so only the additions are listed.
        TypeBuilder<FancyCounter>(type)
            .base<Counter>()
            .field("name", &FancyCounter::name)
            .operation("bumpBy", &FancyCounter::bumpBy);
    }
    std::string name;
    // Equals n calls of bump() for n of zero or more: step 2 and n 3 add 6.
    void bumpBy(std::int32_t n) { value += n * step; }
};

// Records its lifecycle, to check that nothing comes to life during or after a failed load.
class LifeProbe : public Component {
public:
    static constexpr const char* kTypeName = "LifeProbe";
    // Static, so it sums over instances and lasts from one test to the next.
    static inline int awakes = 0;
    void Awake() { ++awakes; }
};

}  // namespace tl::test
