// What the physics layer costs on top of the simulation library, each against a baseline
// measured in the same run:
//   - one step with 200 bodies on the ground, awake and asleep, against the bare library
//     stepping the same boxes with the same friction and damping, and reading back the poses
//     of the awake ones;
//   - a ray cast into a world of 1,000 colliders that has not changed since the last one,
//     against the bare library casting the same ray through the same objects;
//   - destroying bodies resting on the ground, 4,000 against 400, per body.
// The ratios are printed at exit, each with its target.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace {

constexpr int kBodies = 200;
constexpr double kStep = 0.02;
constexpr int kSettleSteps = 300;
constexpr int kRayColliders = 1000;
// The friction and angular damping our bodies and colliders get (RigidBody's default
// angularDrag 0.05, as the simulation's damping per second), so the baseline does the same
// work.
constexpr float kFriction = 0.6f;
const float kAngularDamping = static_cast<float>(
    1.0 - std::pow(1.0 / (1.0 + 0.05 * tl::Clock::kFixedStep), 1.0 / tl::Clock::kFixedStep));

struct Timing {
    double baselineNs = 0.0;
    double engineNs = 0.0;
};
Timing g_awake, g_asleep, g_ray;
double g_destroyNsPerBody[2] = {0.0, 0.0};  // 400 bodies, 4,000 bodies

btVector3 place(int i, int perRow = 20) {
    return {static_cast<float>(i % perRow) * 2.f - static_cast<float>(perRow) + 1.f, 0.5f,
            static_cast<float>(i / perRow) * 2.f - 9.f};
}

tl::EngineOptions quietEngine() {
    tl::EngineOptions o;
    o.inMemoryStore = true;
    o.echoLog = false;
    return o;
}

// Times the loop itself. The figure kept is the best time per iteration of the runs of at
// least 100 iterations (run with --benchmark_repetitions on a busy machine): the ratios
// compare costs, not the load the machine happened to be under.
template <class Fn>
void timeLoop(benchmark::State& state, double& out, Fn&& step) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    auto end = std::chrono::steady_clock::now();
    if (state.iterations() < 100) return;
    double perIteration = std::chrono::duration<double, std::nano>(end - start).count() /
                          static_cast<double>(state.iterations());
    if (out == 0.0 || perIteration < out) out = perIteration;
}

// The bare library's world, as our physics world sets it up.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    BareWorld() { world.setGravity({0.f, -9.81f, 0.f}); }
};

void BM_BareSimulationStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    BareWorld bare;
    btDiscreteDynamicsWorld& world = bare.world;
    btBoxShape groundShape({50.f, 0.5f, 50.f});
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setFriction(kFriction);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, -0.5f, 0.f}));
    world.addCollisionObject(&ground);
    btBoxShape boxShape({0.5f, 0.5f, 0.5f});
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, &boxShape, inertia);
        info.m_startWorldTransform.setOrigin(place(i));
        info.m_friction = kFriction;
        info.m_angularDamping = kAngularDamping;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        if (awake) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0);
    // Like any user of the library, it reads back where the awake bodies went.
    std::vector<btTransform> poses(bodies.size());
    timeLoop(state, awake ? g_awake.baselineNs : g_asleep.baselineNs, [&] {
        world.stepSimulation(kStep, 0);
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i]->isActive()) poses[i] = bodies[i]->getWorldTransform();
        benchmark::DoNotOptimize(poses.data());
    });
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    const bool awake = state.range(0) != 0;
    tl::Engine engine(quietEngine());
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

// 1,000 boxes on a grid, and rays down through them, one column after another.
btVector3 rayTarget(int i) {
    return {static_cast<float>(i % 40) * 3.f, 0.f, static_cast<float>(i / 40 % 25) * 3.f};
}

void BM_BareRaycast(benchmark::State& state) {
    BareWorld bare;
    btBoxShape shape({0.5f, 0.5f, 0.5f});
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < kRayColliders; ++i) {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(&shape);
        objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), rayTarget(i)));
        bare.world.addCollisionObject(objects.back().get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter);
    }
    int i = 0;
    int hits = 0;
    timeLoop(state, g_ray.baselineNs, [&] {
        btVector3 to = rayTarget(i++);
        btVector3 from = to + btVector3(0.f, 10.f, 0.f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to - btVector3(0.f, 10.f, 0.f));
        bare.world.rayTest(from, cb.m_rayToWorld, cb);
        hits += cb.hasHit() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    });
    for (auto& o : objects) bare.world.removeCollisionObject(o.get());
}

void BM_PhysicsWorldRaycast(benchmark::State& state) {
    tl::Engine engine(quietEngine());
    for (int i = 0; i < kRayColliders; ++i) {
        tl::GameObject& o = engine.world().createObject("Box");
        btVector3 p = rayTarget(i);
        o.transform().setPosition({p.x(), p.y(), p.z()});
        o.addComponent<tl::BoxCollider>();
    }
    tl::PhysicsWorld& physics = engine.physicsWorld();
    physics.step(kStep);
    int i = 0;
    int hits = 0;
    timeLoop(state, g_ray.engineNs, [&] {
        btVector3 p = rayTarget(i++);
        tl::RaycastHit hit;
        hits += physics.raycast({p.x(), 10.f, p.z()}, {0.f, -1.f, 0.f}, hit, 20.f) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    });
}

// Bodies resting on the ground (each in one touching pair), destroyed together; the time of
// the destroys, the end of the frame that frees them, and the next step, per body.
void BM_DestroyBodies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int perRow = 64;
    double best = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            tl::Engine engine(quietEngine());
            tl::World& world = engine.world();
            tl::GameObject& ground = world.createObject("Ground");
            ground.transform().setPosition({0.f, -0.5f, 0.f});
            ground.addComponent<tl::BoxCollider>()->size = {400.f, 1.f, 400.f};
            std::vector<tl::GameObject*> boxes;
            for (int i = 0; i < count; ++i) {
                tl::GameObject& b = world.createObject("Box");
                btVector3 p = place(i, perRow);
                b.transform().setPosition({p.x(), p.y(), p.z()});
                b.addComponent<tl::BoxCollider>();
                b.addComponent<tl::RigidBody>();
                boxes.push_back(&b);
            }
            world.runPendingStarts();  // as a frame would: nothing waits to start
            tl::PhysicsWorld& physics = engine.physicsWorld();
            for (int i = 0; i < 3; ++i) physics.step(kStep);
            auto start = std::chrono::steady_clock::now();
            for (tl::GameObject* b : boxes) world.destroy(*b);
            world.flushDestroys();
            physics.step(kStep);
            auto end = std::chrono::steady_clock::now();
            double perBody = std::chrono::duration<double, std::nano>(end - start).count() / count;
            if (best == 0.0 || perBody < best) best = perBody;
            if (physics.bodyCount() != 0 || physics.touchingPairCount() != 0)
                state.SkipWithError("bodies left behind");
        }
        state.ResumeTiming();
    }
    g_destroyNsPerBody[count > 1000 ? 1 : 0] = best;
}

BENCHMARK(BM_BareSimulationStep)->Arg(1)->Arg(0);
BENCHMARK(BM_PhysicsWorldStep)->Arg(1)->Arg(0);
BENCHMARK(BM_BareRaycast);
BENCHMARK(BM_PhysicsWorldRaycast);
BENCHMARK(BM_DestroyBodies)->Arg(400)->Arg(4000)->Iterations(5)->Unit(benchmark::kMillisecond);

void ratio(const char* name, double value, double target) {
    std::printf("RATIO %s: %.2f (target <= %.2f)\n", name, value, target);
}

// Runs after main has printed the benchmark table.
struct RatioReport {
    ~RatioReport() {
        const std::pair<const char*, const Timing*> steps[] = {{"step_awake", &g_awake},
                                                               {"step_asleep", &g_asleep}};
        for (const auto& [name, t] : steps)
            if (t->baselineNs > 0.0 && t->engineNs > 0.0) {
                std::printf("physics step, %d bodies: %.1f us, bare simulation %.1f us\n", kBodies,
                            t->engineNs / 1000.0, t->baselineNs / 1000.0);
                ratio(name, t->engineNs / t->baselineNs, 1.05);
            }
        if (g_ray.baselineNs > 0.0 && g_ray.engineNs > 0.0) {
            std::printf("ray cast, %d colliders, unchanged world: %.3f us, bare %.3f us\n",
                        kRayColliders, g_ray.engineNs / 1000.0, g_ray.baselineNs / 1000.0);
            ratio("raycast_unchanged", g_ray.engineNs / g_ray.baselineNs, 3.0);
        }
        if (g_destroyNsPerBody[0] > 0.0 && g_destroyNsPerBody[1] > 0.0) {
            std::printf("destroying bodies, per body: 400 %.2f us, 4000 %.2f us\n",
                        g_destroyNsPerBody[0] / 1000.0, g_destroyNsPerBody[1] / 1000.0);
            ratio("destroy_4000_vs_400", g_destroyNsPerBody[1] / g_destroyNsPerBody[0], 5.0);
        }
    }
} g_report;

}  // namespace
