#pragma once
// Building blocks for physics tests: ground, boxes, triggers, and a component that records
// every contact report its object receives.
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Appends "entered Other", "left Other" or "began Other" for each report.
struct ContactLog : tl::Component {
    static constexpr const char* kTypeName = "ContactLog";
    std::vector<std::string>* out = nullptr;
    std::string prefix;
    void OnTriggerEntered(tl::Collider& other) { note("entered ", other); }
    void OnTriggerLeft(tl::Collider& other) { note("left ", other); }
    void OnCollisionBegan(const tl::Collision& c) { note("began ", *c.collider); }
    void note(const char* what, tl::Collider& other) {
        if (out) out->push_back(prefix + what + other.gameObject().name());
    }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    tl::PhysicsWorld& physics() { return engine.physicsWorld(); }

    // A static 40 x 1 x 40 slab whose top is at y = 0.
    tl::GameObject& ground(float tiltDegrees = 0.f) {
        tl::GameObject& g = object("Ground");
        g.transform().setLocalEulerAngles({tiltDegrees, 0.f, 0.f});
        g.transform().setPosition(g.transform().rotation() * tl::Vec3(0.f, -0.5f, 0.f));
        g.addComponent<tl::BoxCollider>()->size = {40.f, 1.f, 40.f};
        return g;
    }

    tl::GameObject& box(std::string name, tl::Vec3 at, tl::Vec3 size = tl::Vec3(1.f)) {
        tl::GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        o.addComponent<tl::BoxCollider>()->size = size;
        return o;
    }

    tl::RigidBody& body(tl::GameObject& o, float mass = 1.f) {
        auto* b = o.addComponent<tl::RigidBody>();
        b->mass = mass;
        return *b;
    }

    tl::GameObject& trigger(std::string name, tl::Vec3 at, tl::Vec3 size = tl::Vec3(2.f)) {
        tl::GameObject& o = box(std::move(name), at, size);
        o.getComponent<tl::BoxCollider>()->isTrigger = true;
        return o;
    }

    ContactLog& listen(tl::GameObject& o, std::string prefix = {}) {
        auto* l = o.addComponent<ContactLog>();
        l->out = &reports;
        l->prefix = std::move(prefix);
        return *l;
    }

    // Whole physics steps: 0.02 s frames, one step each.
    void steps(int n) { frames(n, 0.02); }

    std::vector<std::string> take() { return std::exchange(reports, {}); }

    std::vector<std::string> reports;
};

using Lines = std::vector<std::string>;

}  // namespace physics_test
