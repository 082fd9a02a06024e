// Kit rays against a 100,000-triangle mesh beside Bullet's own ray test over the same triangles,
// and one step of 1,000 boxes resting on the ground.
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkOutputStream.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkStream.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Drops every message, so an error reported by the kit leaves no trace in the benchmark's output.
class PkBenchOutput final : public PkUserOutputStream
{
  public:
    void reportError(int, const char*, const char*, int) override {}
    int reportAssertViolation(const char*, const char*, int) override { return 0; }
    void print(const char*) override {}
};

// A stream in memory that cooking writes and mesh creation then reads back. Writes append to the
// end and reads advance a separate position, so no rewind is needed between the two.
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
        // position never passes the end, so the subtraction cannot wrap. A read that asks for too
        // much yields zeros and consumes nothing: with 3 bytes left, a request for 4 gives four
        // zero bytes and the 3 remain.
        if (size > bytes.size() - position)
            return std::memset(buffer, 0, size), void();
        std::memcpy(buffer, bytes.data() + position, size);
        position += size;
    }
    uint64_t getReadableBytes() const override { return bytes.size() - position; }
    // Values are stored as raw bytes in the machine's own order, with the same sizes that Read
    // takes back.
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
    // Makes 251 x 201 = 50,451 points and 300,000 indices. Both point loops include their upper
    // bound: the last column repeats the first at a full turn, so the index loop needs no
    // wrap-around. At the poles a whole ring falls on practically one point, so one triangle of
    // each pair there has almost no area.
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
                // a is a point and b the one below it on the next ring. For r = 1 and s = 0, a is
                // 201 and b is 402, giving the triangles (201, 402, 202) and (202, 402, 403).
                const uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
                indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
    }
};

// The rays the game casts at the globe: from a camera ring towards points near the centre.
std::vector<PkRay> MakeBenchRays(int count)
{
    // The fixed seed gives the kit and Bullet the same rays within one program. The order in which
    // the arguments below draw their numbers is up to the compiler, so another build may produce a
    // different set.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), spread(-3.0f, 3.0f);
    std::vector<PkRay> rays;
    for (int i = 0; i < count; ++i)
    {
        const float a = angle(random);
        // Origins lie at least 12 from the centre, outside the globe of radius 5, and targets at
        // most about 5.2 from it. The difference is therefore never zero when it is normalised,
        // though a target near a corner of its cube can lie just outside the globe.
        const Vector3f origin(12 * std::cos(a), spread(random), 12 * std::sin(a));
        const Vector3f target(spread(random), spread(random), spread(random));
        rays.push_back(PkRay{origin, Normalize(target - origin)});
    }
    return rays;
}

// Cooks the globe into the stream, creates the mesh from the same stream and places it in a scene.
// All of that happens before the loop, so only the ray casts are timed.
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
        // The mask cycles through the 1,024 rays and works because that count is a power of two;
        // change both together. The reach of 100 is far more than the distance to the globe's far
        // side.
        hits +=
            scene->raycastClosestShape(rays[i++ & 1023], kPkAllShapes, hit, 0xFFFFFFFF, 100.0f) != nullptr;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // Should agree closely with the Bullet benchmark's share, since the rays and triangles are the
    // same; a clear difference means that the two times are not comparable. The test avoids
    // dividing by zero iterations.
    state.counters["hit share"] = state.iterations() ? (double)hits / state.iterations() : 0.0;
    PkCloseCooking();
    sdk->release();
}
BENCHMARK(BM_KitRaycastGlobe100k);

void BM_BulletRayTestGlobe100k(benchmark::State& state)
{
    const PkBenchGlobe globe;
    // Bullet refers to the globe's arrays without copying them, so the globe must outlive the
    // shape. The strides of 12 bytes stand for three 32-bit indices per triangle and three floats
    // per point, which requires btScalar to be float.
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
        // Bullet takes two end points instead of a direction and a length. The direction has unit
        // length, so the segment covers the same 100 units as the kit's ray.
        const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * 100.0f;
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        world.rayTest(from, to, result);
        hits += result.hasHit();
        benchmark::DoNotOptimize(result.m_closestHitFraction);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = state.iterations() ? (double)hits / state.iterations() : 0.0;
    // The object is declared after the world and so is destroyed before it; left in, it would
    // still be in the world's list when the world's destructor walks through it.
    world.removeCollisionObject(&object);
}
BENCHMARK(BM_BulletRayTestGlobe100k);

void BM_KitStep1000RestingBoxes(benchmark::State& state)
{
    PkBenchOutput output;
    PkSdk* sdk = PkCreatePhysicsSdk(kPkSdkVersion, &output);
    PkSceneDesc sceneDesc;
    sceneDesc.gravity = Vector3f(0, -9.81f, 0);
    PkScene* scene = sdk->createScene(sceneDesc);
    scene->setTiming(1.0f, 8, kPkTimeStepVariable);
    PkShapeDesc ground;
    // As half extents these put the ground's top at y = 0, level with the underside of the boxes
    // below.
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
    // About 1/6, the moment of inertia of a solid unit cube of mass 1: (1 + 1) / 12.
    body.massSpaceInertia = Vector3f(0.17f, 0.17f, 0.17f);
    std::vector<PkActor*> boxes;
    for (int i = 0; i < 1000; ++i)
    {
        PkActorDesc desc;
        // A grid 32 boxes wide, 2 apart, so neighbours leave a gap of 1 and touch only the ground.
        // Box 33 is in column 1 of row 1, at x = -30 and z = -30.
        desc.globalPose.position =
            Vector3f((float)(i % 32) * 2.0f - 32.0f, 0.5f, (float)(i / 32) * 2.0f - 32.0f);
        desc.body = &body;
        desc.shapes = &box;
        desc.shapeCount = 1;
        boxes.push_back(scene->createActor(desc));
    }
    // Settled, and kept awake so every step solves every contact.
    for (int i = 0; i < 30; ++i)
    {
        scene->simulate(1.0f / 50.0f);
        scene->fetchResults(true);
    }
    for (auto _ : state)
    {
        // Waking the boxes is inside the timed loop, so the figure includes these 1,000 calls as
        // well as the step.
        for (PkActor* actor : boxes)
            actor->wakeUp();
        scene->simulate(1.0f / 50.0f);
        scene->fetchResults(true);
    }
    // Counts box steps, so the items rate is boxes stepped per second.
    state.SetItemsProcessed(state.iterations() * 1000);
    sdk->release();
}
BENCHMARK(BM_KitStep1000RestingBoxes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
