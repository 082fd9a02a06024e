// Kit rays against a 100,000-triangle mesh beside Bullet's own ray test over the same triangles,
// and a step of resting boxes through the kit beside the same scene in Bullet itself.
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkOutputStream.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkStream.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
class PkBenchOutput final : public PkUserOutputStream
{
  public:
    void reportError(int, const char*, const char*, int) override {}
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
};

class PkBenchStream final : public PkStream
{
  public:
    uint8_t readByte() override { return Read<uint8_t>(); }
    uint16_t readWord() override { return Read<uint16_t>(); }
    uint32_t readDword() override { return Read<uint32_t>(); }
    float readFloat() override { return Read<float>(); }
    double readDouble() override { return Read<double>(); }
    void readBuffer(void* buffer, uint32_t size) override
    {
        if (size > bytes.size() - position)
            return std::memset(buffer, 0, size), void();
        std::memcpy(buffer, bytes.data() + position, size);
        position += size;
    }
    uint64_t getReadableBytes() const override { return bytes.size() - position; }
    PkStream& storeByte(uint8_t v) override { return storeBuffer(&v, 1); }
    PkStream& storeWord(uint16_t v) override { return storeBuffer(&v, 2); }
    PkStream& storeDword(uint32_t v) override { return storeBuffer(&v, 4); }
    PkStream& storeFloat(float v) override { return storeBuffer(&v, 4); }
    PkStream& storeDouble(double v) override { return storeBuffer(&v, 8); }
    PkStream& storeBuffer(const void* buffer, uint32_t size) override
    {
        bytes.insert(bytes.end(), (const uint8_t*)buffer, (const uint8_t*)buffer + size);
        return *this;
    }

  private:
    template <class T> T Read()
    {
        T v{};
        readBuffer(&v, sizeof(T));
        return v;
    }
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// A sphere of radius 5 in 100,000 triangles (250 rings x 200 segments x 2).
struct PkBenchGlobe
{
    std::vector<Vector3f> points;
    std::vector<uint32_t> indices;
    PkBenchGlobe()
    {
        const int rings = 250, segments = 200;
        for (int r = 0; r <= rings; ++r)
            for (int s = 0; s <= segments; ++s)
            {
                const float theta = 3.14159265f * r / rings, phi = 6.2831853f * s / segments;
                points.push_back(Vector3f(5 * std::sin(theta) * std::cos(phi), 5 * std::cos(theta),
                                          5 * std::sin(theta) * std::sin(phi)));
            }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s)
            {
                const uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
                indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
    }
};

// The rays the game casts at the globe: from a camera ring towards points near the centre.
std::vector<PkRay> MakeBenchRays(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), spread(-3.0f, 3.0f);
    std::vector<PkRay> rays;
    for (int i = 0; i < count; ++i)
    {
        const float a = angle(random);
        const Vector3f origin(12 * std::cos(a), spread(random), 12 * std::sin(a));
        const Vector3f target(spread(random), spread(random), spread(random));
        rays.push_back(PkRay{origin, Normalize(target - origin)});
    }
    return rays;
}

void BM_KitRaycastGlobe100k(benchmark::State& state)
{
    PkBenchOutput output;
    PkSdk* sdk = PkCreatePhysicsSdk(kPkSdkVersion, &output);
    PkInitCooking();
    PkScene* scene = sdk->createScene(PkSceneDesc());
    const PkBenchGlobe globe;
    PkTriangleMeshDesc desc;
    desc.numVertices = (uint32_t)globe.points.size();
    desc.numTriangles = (uint32_t)(globe.indices.size() / 3);
    desc.points = globe.points.data();
    desc.triangles = globe.indices.data();
    PkBenchStream stream;
    PkCookTriangleMesh(desc, stream);
    PkShapeDesc shape;
    shape.type = kPkShapeTriangleMesh;
    shape.triangleMesh = sdk->createTriangleMesh(stream);
    PkActorDesc actor;
    actor.shapes = &shape;
    actor.shapeCount = 1;
    scene->createActor(actor);
    const std::vector<PkRay> rays = MakeBenchRays(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        PkRaycastHit hit;
        hits +=
            scene->raycastClosestShape(rays[i++ & 1023], kPkAllShapes, hit, 0xFFFFFFFF, 100.0f) != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = state.iterations() ? (double)hits / state.iterations() : 0.0;
    PkCloseCooking();
    sdk->release();
}
BENCHMARK(BM_KitRaycastGlobe100k);

void BM_BulletRayTestGlobe100k(benchmark::State& state)
{
    const PkBenchGlobe globe;
    btTriangleIndexVertexArray triangles((int)(globe.indices.size() / 3), (int*)globe.indices.data(), 12,
                                         (int)globe.points.size(), (btScalar*)globe.points.data(), 12);
    btBvhTriangleMeshShape mesh(&triangles, true);
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCollisionObject object;
    object.setCollisionShape(&mesh);
    world.addCollisionObject(&object);
    world.updateAabbs();
    const std::vector<PkRay> rays = MakeBenchRays(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const PkRay& ray = rays[i++ & 1023];
        const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
        const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * 100.0f;
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        hits += result.hasHit();
        benchmark::DoNotOptimize(result.m_closestHitFraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = state.iterations() ? (double)hits / state.iterations() : 0.0;
    world.removeCollisionObject(&object);
}
BENCHMARK(BM_BulletRayTestGlobe100k);

// The same scene both ways: boxes of 1 m on a grid 2 m apart, resting on a static ground box, woken
// before every step so each step solves every contact; 4 solver iterations, one variable step.
constexpr float kBenchStep = 1.0f / 50.0f;

Vector3f BenchBoxPosition(int i, int count)
{
    const int side = (int)std::ceil(std::sqrt((double)count));
    return Vector3f((float)(i % side) * 2.0f - (float)side, 0.5f, (float)(i / side) * 2.0f - (float)side);
}

struct KitBoxes
{
    PkBenchOutput output;
    PkSdk* sdk = nullptr;
    PkScene* scene = nullptr;
    std::vector<PkActor*> boxes;

    explicit KitBoxes(int count)
    {
        sdk = PkCreatePhysicsSdk(kPkSdkVersion, &output);
        PkSceneDesc sceneDesc;
        sceneDesc.gravity = Vector3f(0, -9.81f, 0);
        scene = sdk->createScene(sceneDesc);
        scene->setTiming(1.0f, 8, kPkTimeStepVariable);
        PkShapeDesc ground;
        ground.dimensions = Vector3f(100, 0.5f, 100);
        PkActorDesc groundDesc;
        groundDesc.globalPose.position = Vector3f(0, -0.5f, 0);
        groundDesc.shapes = &ground;
        groundDesc.shapeCount = 1;
        scene->createActor(groundDesc);
        PkShapeDesc box;
        box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        PkBodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = Vector3f(0.17f, 0.17f, 0.17f);
        for (int i = 0; i < count; ++i)
        {
            PkActorDesc desc;
            desc.globalPose.position = BenchBoxPosition(i, count);
            desc.body = &body;
            desc.shapes = &box;
            desc.shapeCount = 1;
            boxes.push_back(scene->createActor(desc));
        }
    }
    ~KitBoxes() { sdk->release(); }
    void Step()
    {
        for (PkActor* actor : boxes)
            actor->wakeUp();
        scene->simulate(kBenchStep);
        scene->fetchResults(true);
    }
    float Height() const { return boxes.back()->getGlobalPose().position.y; }
};

struct BulletBoxes
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BulletBoxes(int count)
    {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 4;
        world.getDispatchInfo().m_enableSatConvex = true;
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape);
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        bodies.push_back(std::make_unique<btRigidBody>(groundInfo));
        world.addRigidBody(bodies.back().get());
        for (int i = 0; i < count; ++i)
        {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape,
                                                          btVector3(0.17f, 0.17f, 0.17f));
            const Vector3f p = BenchBoxPosition(i, count);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
    }
    ~BulletBoxes()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
    void Step()
    {
        for (size_t i = 1; i < bodies.size(); ++i)
            bodies[i]->activate(true);
        world.stepSimulation(kBenchStep, 0, kBenchStep);
    }
    float Height() const { return bodies.back()->getWorldTransform().getOrigin().y(); }
};

template <class Scene> double TimeStep(Scene& scene)
{
    const auto start = std::chrono::steady_clock::now();
    scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BoxesStepAgainstBullet(benchmark::State& state)
{
    const int count = (int)state.range(0);
    KitBoxes kit(count);
    BulletBoxes bullet(count);
    // Settled, every pair's contacts made.
    for (int i = 0; i < 30; ++i)
    {
        kit.Step();
        bullet.Step();
    }
    double ours = 0, peer = 0;
    for (auto _ : state)
    {
        const double seconds = TimeStep(kit);
        ours += seconds;
        state.SetIterationTime(seconds);
        peer += TimeStep(bullet);
    }
    const double steps = (double)state.iterations();
    state.counters["kit_ms"] = ours * 1e3 / steps;
    state.counters["bullet_ms"] = peer * 1e3 / steps;
    // Both rest on the ground: the last box's centre stays near 0.5.
    state.counters["kit_y"] = kit.Height();
    state.counters["bullet_y"] = bullet.Height();
    ReportRatioAndAim(state, ours / peer, 1.3);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BoxesStepAgainstBullet)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
