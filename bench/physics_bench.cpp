// The cost of one physics step with 200 bodies on the ground, against a baseline measured in
// the same run: the bare simulation library stepping the same 200 boxes, without our layer
// (transform sync, write-back, contact bookkeeping and reports).
//
// Two cases: every body kept awake (the simulation's full work each step), and bodies left
// to fall asleep once at rest (the usual state of a level). The ratios are printed at exit.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace {

constexpr int kBodies = 200;
constexpr double kStep = 0.02;
constexpr int kSettleSteps = 300;

struct Timing {
    double baselineNs = 0.0;
    double engineNs = 0.0;
};
Timing g_awake, g_asleep;

btVector3 place(int i) {
    return {static_cast<float>(i % 20) * 2.f - 19.f, 0.5f, static_cast<float>(i / 20) * 2.f - 9.f};
}

// Times the loop itself: the figure kept is the last (longest) run's time per iteration.
template <class Fn>
void timeLoop(benchmark::State& state, double& out, Fn&& step) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    auto end = std::chrono::steady_clock::now();
    if (state.iterations() > 0)
        out = std::chrono::duration<double, std::nano>(end - start).count() /
              static_cast<double>(state.iterations());
}

void BM_BareSimulationStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0.f, -9.81f, 0.f});
    btBoxShape groundShape({50.f, 0.5f, 50.f});
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, -0.5f, 0.f}));
    world.addCollisionObject(&ground);
    btBoxShape boxShape({0.5f, 0.5f, 0.5f});
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform.setOrigin(place(i));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        if (awake) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
    timeLoop(state, awake ? g_awake.baselineNs : g_asleep.baselineNs,
             [&] { world.stepSimulation(kStep, 0); });
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    tl::EngineOptions o;
    o.inMemoryStore = true;
    o.echoLog = false;
    tl::Engine engine(o);
    tl::World& world = engine.world();
    tl::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.addComponent<tl::BoxCollider>()->size = {100.f, 1.f, 100.f};
    std::vector<tl::RigidBody*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        tl::GameObject& b = world.createObject("Box");
        btVector3 p = place(i);
        b.transform().setPosition({p.x(), p.y(), p.z()});
        b.addComponent<tl::BoxCollider>();
        bodies.push_back(b.addComponent<tl::RigidBody>());
    }
    tl::PhysicsWorld& physics = engine.physicsWorld();
    physics.step(kStep);  // the bodies join the simulation
    if (awake)
        for (tl::RigidBody* b : bodies) b->bulletBody()->setActivationState(DISABLE_DEACTIVATION);
    for (int i = 0; i < kSettleSteps; ++i) physics.step(kStep);
    timeLoop(state, awake ? g_awake.engineNs : g_asleep.engineNs, [&] { physics.step(kStep); });
}

BENCHMARK(BM_BareSimulationStep)->Arg(1)->Arg(0);
BENCHMARK(BM_PhysicsWorldStep)->Arg(1)->Arg(0);

// Runs after main has printed the benchmark table.
struct RatioReport {
    ~RatioReport() {
        const std::pair<const char*, const Timing*> cases[] = {{"awake", &g_awake},
                                                               {"asleep", &g_asleep}};
        for (const auto& [name, t] : cases)
            if (t->baselineNs > 0.0 && t->engineNs > 0.0)
                std::printf(
                    "physics step, %d bodies %s: %.1f us, %.2fx the bare simulation step "
                    "(%.1f us)\n",
                    kBodies, name, t->engineNs / 1000.0, t->engineNs / t->baselineNs,
                    t->baselineNs / 1000.0);
    }
} g_report;

}  // namespace
