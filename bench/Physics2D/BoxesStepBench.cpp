// A step of resting boxes through the 2D components beside the same scene in a Box2D world of its
// own: the manager's step (the world's step, the poses written back, the contact messages) against
// the world's step alone.
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Services/TimeManager.h"
#include "bench/AimCounters.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Boxes of 1 x 1 in a row 2 apart on a static ground whose top is y = 0, never sleeping, so every
// step solves every contact; the fixed step of 0.02 s with the settings' iterations.
constexpr float kBenchStep = 0.02f;

// count / 2 is an integer division, so the row is centred to within one box: for 250 boxes, x runs
// from -250 to 248.
float BenchBoxX(int i, int count)
{
    return (float)(i - count / 2) * 2.0f;
}

// Leaves a margin past the outermost boxes: 250 boxes give 504, so the ground reaches from -252 to
// 252 while the boxes' edges lie at -250.5 and 248.5.
float GroundWidth(int count)
{
    return 2.0f * (float)count + 4.0f;
}

// The scene made of engine components. It puts its own settings and time manager into the global
// manager table for its lifetime, so two of these must not overlap, and code that reads the table
// in between sees these values.
struct ComponentBoxes
{
    Physics2DSettings* settings = nullptr;
    TimeManager* time = nullptr;
    // The table's time manager from before this scene, which the destructor puts back; it is read
    // before the slot is overwritten.
    GameManager* previousTime = nullptr;
    Physics2DManager* manager = nullptr;
    std::vector<GameObject*> objects;

    explicit ComponentBoxes(int count)
    {
        settings = CreateObjectFromCode<Physics2DSettings>();
        SetManagerInTable(kPhysics2DSettingsSlot, settings);
        settings->Reset();
        settings->FinishLoading(0);
        time = CreateObjectFromCode<TimeManager>();
        previousTime = GetManagerFromTable(kTimeManagerSlot);
        SetManagerInTable(kTimeManagerSlot, time);
        time->SetFixedDeltaTime(kBenchStep);
        manager = GetPhysics2DManager();
        // Centred at -0.5 with height 1, the ground has its top at y = 0; the boxes, centred at
        // 0.5, touch it from the first step. It gets no Rigidbody2D, which keeps it static.
        GameObject* ground = Make("Ground", Vector3f(0, -0.5f, 0));
        Add<BoxCollider2D>(ground)->SetSize(Vector2f(GroundWidth(count), 1));
        for (int i = 0; i < count; ++i)
        {
            GameObject* box = Make("Box", Vector3f(BenchBoxX(i, count), 0.5f, 0));
            Add<Rigidbody2D>(box)->SetSleepingMode(kRigidbody2DNeverSleep);
            Add<BoxCollider2D>(box)->SetSize(Vector2f(1, 1));
        }
    }
    ~ComponentBoxes()
    {
        // The scene's objects go first, while its settings and time manager are still in the
        // table. Each slot is then changed before its manager is destroyed, so the table never
        // holds a destroyed object.
        for (GameObject* object : objects)
            DestroyObjectImmediate(object);
        SetManagerInTable(kTimeManagerSlot, previousTime);
        DestroyObjectImmediate(time);
        SetManagerInTable(kPhysics2DSettingsSlot, nullptr);
        DestroyObjectImmediate(settings);
    }
    GameObject* Make(const char* name, const Vector3f& position)
    {
        GameObject* object = CreateGameObjectWithComponents(name, {"Transform", nullptr});
        object->QueryTransform()->SetPosition(position);
        objects.push_back(object);
        return object;
    }
    template <class T> T* Add(GameObject* object)
    {
        std::string error;
        // The name looked up is T's own class string, which is what makes the unchecked cast to T
        // valid.
        return static_cast<T*>(AddComponentByName(*object, T::GetClassStringStatic(), error));
    }
    void Step() { manager->Simulate(); }
    // Relies on the order of creation: the ground is objects[0] and the last box is at the back,
    // the same box that the peer's Height reads.
    float Height() const { return objects.back()->QueryTransform()->GetPosition().y; }
};

// The same scene built directly on Box2D. Its constructor reads the settings from the manager
// table, so it has to be made while a ComponentBoxes is alive to get the same iteration counts.
struct Box2DBoxes
{
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> bodies;
    // Used only when the table holds no settings.
    int velocityIterations = 8, positionIterations = 3;

    explicit Box2DBoxes(int count)
    {
        if (const Physics2DSettings* settings = GetPhysics2DSettings())
        {
            velocityIterations = settings->GetVelocityIterations();
            positionIterations = settings->GetPositionIterations();
        }
        // One definition serves the ground and every box. CreateFixture clones the shape, so the
        // pointer can be switched to the box shape later and both local shapes may go out of
        // scope.
        b2FixtureDef fixture;
        fixture.friction = 0.4f;
        fixture.density = 1.0f;
        fixture.restitutionThreshold = GetPhysics2DVelocityThreshold();
        b2PolygonShape groundShape;
        // SetAsBox takes half extents: for 250 boxes, 252 by 0.5 about (0, -0.5), which again puts
        // the top at y = 0. The default body type is static.
        groundShape.SetAsBox(0.5f * GroundWidth(count), 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
        groundShape.m_radius = 0.01f;
        b2BodyDef groundDef;
        fixture.shape = &groundShape;
        world->CreateBody(&groundDef)->CreateFixture(&fixture);
        b2PolygonShape boxShape;
        boxShape.SetAsBox(0.5f, 0.5f);
        boxShape.m_radius = 0.01f;
        fixture.shape = &boxShape;
        for (int i = 0; i < count; ++i)
        {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.angularDamping = 0.05f;
            // The counterpart of kRigidbody2DNeverSleep; a sleeping peer would skip its contacts
            // and make the comparison meaningless.
            def.allowSleep = false;
            def.position.Set(BenchBoxX(i, count), 0.5f);
            b2Body* body = world->CreateBody(&def);
            body->CreateFixture(&fixture);
            bodies.push_back(body);
        }
    }
    void Step() { world->Step(kBenchStep, velocityIterations, positionIterations); }
    float Height() const { return bodies.back()->GetPosition().y; }
};

// Both scenes are timed by the same code, so the cost of reading the clock falls on each alike.
template <class Scene> double TimeStep(Scene& scene)
{
    const auto start = std::chrono::steady_clock::now();
    scene.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Boxes2DStepAgainstBox2D(benchmark::State& state)
{
    const int count = (int)state.range(0);
    ComponentBoxes components(count);
    // Built after the components, whose settings it reads.
    Box2DBoxes peer(count);
    // Settled, every contact made.
    for (int i = 0; i < 30; ++i)
    {
        components.Step();
        peer.Step();
    }
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        // The two scenes step in turn within each iteration, so a change in machine load affects
        // both sums. Only the components' time is handed to the library as the iteration time; the
        // peer's goes into the counters.
        const double seconds = TimeStep(components);
        ours += seconds;
        state.SetIterationTime(seconds);
        theirs += TimeStep(peer);
    }
    const double steps = (double)state.iterations();
    state.counters["components_ms"] = ours * 1e3 / steps;
    state.counters["box2d_ms"] = theirs * 1e3 / steps;
    // Both rest on the ground: the last box's centre stays near 0.5.
    state.counters["components_y"] = components.Height();
    state.counters["box2d_y"] = peer.Height();
    // The ratio of the summed times: 1.15 means that the components' step takes 15 percent longer
    // than the bare world's.
    ReportRatioAndAim(state, ours / theirs, 1.15);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Boxes2DStepAgainstBox2D)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
