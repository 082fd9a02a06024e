/*
 * Steps small scenes and compares motion, events and joint states with values worked out by hand.
 * A log object receives contact and trigger notices as words, and folds repeated ones so that the
 * expected text does not depend on the number of steps. Other tests cover group filtering, sleep,
 * force modes, material mixing, wheels, joints, refused input and the limit on overlapping pairs.
 * Each test gets a fresh scene from the base fixture, and bodies move only when the test calls
 * Step.
 */
#include "Platform/PhysicsKit/PkMaterial.h"
#include "Platform/PhysicsKit/PkReports.h"
#include "tests/PhysicsKit/PkTestWorld.h"

#include <cmath>

namespace
{
// One object takes both kinds of notice, so their order is kept in a single list. The scene is
// given a pointer to it, so the log has to live as long as it is registered.
struct PkSimulationLog final : PkUserContactReport, PkUserTriggerReport
{
    void onContactNotify(const PkContactPair& pair, uint32_t events) override
    {
        // events is a set of bits, so one call can add several entries, in the order enter, stay,
        // exit.
        if (events & kPkNotifyOnStartTouch)
            entries.push_back("enter");
        if (events & kPkNotifyOnTouch)
            entries.push_back("stay");
        if (events & kPkNotifyOnEndTouch)
            entries.push_back("exit");
        // An end of touch leaves the last count and force as they were, so they describe the
        // latest notice in which the pair was touching.
        if (events & (kPkNotifyOnStartTouch | kPkNotifyOnTouch))
        {
            lastPointCount = 0;
            // All patches of the actor pair lie in one array, and each shape pair owns a run of
            // it. With firstPatch 2 and patchCount 3 it covers patches 2, 3 and 4.
            for (uint32_t p = 0; p < pair.shapePairCount; ++p)
                for (uint32_t q = 0; q < pair.shapePairs[p].patchCount; ++q)
                    lastPointCount += pair.patches[pair.shapePairs[p].firstPatch + q].pointCount;
            lastNormalForce = pair.sumNormalForce;
            // The force's sign depends on which actor comes first in the pair, so that actor is
            // kept beside it.
            lastFirstActor = pair.actors[0];
        }
    }
    void onTrigger(PkShape&, PkShape&, uint32_t status) override
    {
        // Any status other than enter or stay is logged as leave.
        entries.push_back(status == kPkTriggerOnEnter  ? "trigger enter"
                          : status == kPkTriggerOnStay ? "trigger stay"
                                                       : "trigger leave");
    }
    // The log with runs of one entry folded: "stay" x 5 becomes "stay*".
    std::string Folded() const
    {
        std::string out;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            // Only neighbours are folded, so a second "enter" after an "exit" stays visible. At i
            // > 0 the output already holds text, which makes back() valid below.
            if (i > 0 && entries[i] == entries[i - 1])
            {
                // The star is added once per run: three entries of "stay" give "stay", then
                // "stay*", then no change. A star therefore means two entries or more.
                if (out.back() != '*')
                    out += '*';
                continue;
            }
            out += (out.empty() ? "" : ", ") + entries[i];
        }
        return out;
    }

    std::vector<std::string> entries;
    uint32_t lastPointCount = 0;
    Vector3f lastNormalForce;
    PkActor* lastFirstActor = nullptr;
};
} // namespace

class PkSimulationTest : public PkTestWorld
{
  protected:
    // A cube of side 1, as the dimensions are half extents, with mass 2. Its underside is 0.5
    // below the given position.
    PkActor* MakeDynamicBox(const Vector3f& position, uint16_t group = 0)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeBox;
        shape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
        shape.group = group;
        return MakeActor(PkPose(Quaternionf::identity, position), shape, true, 2.0f);
    }
};

TEST_F(PkSimulationTest, FreeFallFollowsSemiImplicitEuler)
{
    // One step of the given length each time, as the engine runs the scene.
    scene->setTiming(1.0f, 8, kPkTimeStepVariable);
    PkActor* box = MakeDynamicBox(Vector3f(0, 100, 0));
    ASSERT_NE(box, nullptr);
    const float dt = 1.0f / 50.0f;
    for (int n = 1; n <= 30; ++n)
    {
        Step(dt);
        // Velocity is updated before position, so the drop after n steps is g * dt * dt * (1 + 2 +
        // ... + n). At n = 30 this is 1.825; moving before updating the velocity would give 1.707,
        // far outside the tolerance.
        const double expected = 100.0 - 9.81 * dt * dt * n * (n + 1) / 2.0;
        ASSERT_NEAR(box->getGlobalPosition().y, expected, 1e-3) << "step " << n;
    }
    EXPECT_NEAR(box->getLinearVelocity().y, -9.81f * dt * 30, 1e-3f);
}

TEST_F(PkSimulationTest, BoxDroppedOnGroundReportsEnterStaysAndExit)
{
    PkSimulationLog log;
    scene->setUserContactReport(&log);
    // Notices are asked for per pair of groups: the box is put in group 1 below and the ground
    // stays in the default group 0.
    scene->setActorGroupPairFlags(1, 0, kPkNotifyOnStartTouch | kPkNotifyOnTouch | kPkNotifyOnEndTouch);
    ASSERT_NE(MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(10, 0.5f, 10)), nullptr);
    PkActor* box = MakeDynamicBox(Vector3f(0, 1.0f, 0));
    ASSERT_NE(box, nullptr);
    // Set before the first step, so that the first touch already counts for group 1.
    box->setGroup(1);
    // The underside starts 0.5 above the ground and lands after about 0.32 s; the rest of the
    // second gives it time to settle.
    Step(1.0f / 60.0f, 60);
    EXPECT_NEAR(box->getGlobalPosition().y, 0.5f, 0.05f);
    // One contact point for each corner of the cube's lower face.
    EXPECT_EQ(log.lastPointCount, 4u);
    // The ground holds the box up: the force on actor 0 points up when the box is actor 0.
    EXPECT_NEAR(log.lastNormalForce.y * (log.lastFirstActor == box ? 1.0f : -1.0f), 2.0f * 9.81f, 1.0f);
    // Lifted away: one exit, then nothing.
    box->setGlobalPosition(Vector3f(0, 5, 0));
    box->setLinearVelocity(Vector3f());
    // Two steps from y = 5 are far too short to fall back, so only the exit can be added.
    Step(1.0f / 60.0f, 2);
    EXPECT_EQ(log.Folded(), "enter, stay*, exit");

    // Pairs of groups that ask for nothing report nothing.
    log.entries.clear();
    // No flags were set for groups 2 and 0. The fall of about 4.5 takes roughly one second and 90
    // steps last 1.5, so the box does land again, but silently.
    box->setGroup(2);
    Step(1.0f / 60.0f, 90);
    EXPECT_TRUE(log.entries.empty());
    // The log is a local that dies with this body, while the scene lives on until TearDown.
    scene->setUserContactReport(nullptr);
}

TEST_F(PkSimulationTest, TriggersReportEnterStayAndLeaveWithoutStoppingBodies)
{
    PkSimulationLog log;
    scene->setUserTriggerReport(&log);
    PkShapeDesc zone;
    zone.type = kPkShapeBox;
    zone.dimensions = Vector3f(2, 0.5f, 2);
    // The flag turns the shape into a zone that reports bodies passing through it instead of
    // holding them up.
    zone.shapeFlags = kPkShapeTriggerEnable;
    ASSERT_NE(MakeActor(PkPose(Quaternionf::identity, Vector3f(0, 5, 0)), zone, false), nullptr);
    PkActor* box = MakeDynamicBox(Vector3f(0, 8, 0));
    ASSERT_NE(box, nullptr);
    // The zone spans y 4.5 to 5.5. The box touches it after falling 2 units, at about 0.64 s, and
    // leaves after 4, at about 0.9 s, well within the 1.5 s stepped here.
    Step(1.0f / 60.0f, 90);
    EXPECT_LT(box->getGlobalPosition().y, 3.0f);
    EXPECT_EQ(log.Folded(), "trigger enter, trigger stay*, trigger leave");
    scene->setUserTriggerReport(nullptr);
}

TEST_F(PkSimulationTest, GroupCollisionMatrixLetsBodiesPass)
{
    ASSERT_NE(MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(10, 0.5f, 10), 2), nullptr);
    PkActor* held = MakeDynamicBox(Vector3f(-3, 1, 0), 1);
    PkActor* passing = MakeDynamicBox(Vector3f(3, 1, 0), 3);
    ASSERT_TRUE(held != nullptr && passing != nullptr);
    // Set for 3 and 2 but read back as 2 and 3: the order of the groups does not matter. Pairs
    // that were not changed collide, as groups 1 and 2 show.
    scene->setGroupCollisionFlag(3, 2, false);
    EXPECT_FALSE(scene->getGroupCollisionFlag(2, 3));
    EXPECT_TRUE(scene->getGroupCollisionFlag(1, 2));
    Step(1.0f / 60.0f, 60);
    EXPECT_NEAR(held->getGlobalPosition().y, 0.5f, 0.05f);
    // One second of free fall takes the box from 1 to about -4, so the ground did not slow it.
    EXPECT_LT(passing->getGlobalPosition().y, -3.0f);
    // Queries do not read the matrix: rays still find the ground of group 2.
    PkRaycastHit hit;
    // The mask has only the bit of group 2, so nothing but the ground can answer.
    EXPECT_NE(scene->raycastClosestShape(PkRay{Vector3f(3, 5, 0), Vector3f(0, -1, 0)}, kPkStaticShapes, hit,
                                         1u << 2, 10.0f),
              nullptr);
}

TEST_F(PkSimulationTest, SleepingBodiesWakeWhenPushed)
{
    ASSERT_NE(MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(10, 0.5f, 10)), nullptr);
    PkActor* box = MakeDynamicBox(Vector3f(0, 0.5f, 0));
    ASSERT_NE(box, nullptr);
    // Four seconds at rest let the body fall asleep; it starts exactly on the surface, so it has
    // nothing to fall.
    Step(1.0f / 60.0f, 240);
    EXPECT_TRUE(box->isSleeping());
    box->addForce(Vector3f(0, 0, 4), kPkVelocityChange);
    // Checked before the next step: the push itself wakes the body.
    EXPECT_FALSE(box->isSleeping());
    Step(1.0f / 60.0f, 1);
    // The bound is well below the 4 that was added, which leaves room for friction during the
    // step.
    EXPECT_GT(box->getLinearVelocity().z, 1.0f);
}

TEST_F(PkSimulationTest, ForceModesChangeVelocityByMassAndStep)
{
    struct Row
    {
        const char* name;
        int mode;
        float expected; // velocity after one step of 0.1 s from rest, mass 2, value 4, no gravity
    };
    // From value 4, mass 2 and 0.1 s: a force gives 4 / 2 * 0.1, an impulse 4 / 2, a velocity
    // change 4 as it is, and an acceleration 4 * 0.1.
    const Row rows[] = {
        {"force", kPkForce, 0.2f},
        {"impulse", kPkImpulse, 2.0f},
        {"velocity change", kPkVelocityChange, 4.0f},
        {"acceleration", kPkAcceleration, 0.4f},
    };
    scene->setGravity(Vector3f());
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PkActor* box = MakeDynamicBox(Vector3f(0, 0, 0));
        ASSERT_NE(box, nullptr);
        box->addForce(Vector3f(4, 0, 0), row.mode);
        Step(0.1f);
        EXPECT_NEAR(box->getLinearVelocity().x, row.expected, 1e-4f);
        // The next row's box is made at the same point and must not overlap this one.
        scene->releaseActor(*box);
    }
}

TEST_F(PkSimulationTest, MaterialsCombineByTheLargerMode)
{
    struct Row
    {
        const char* name;
        int modeA, modeB;
        float expected; // of 0.2 and 0.6
    };
    // When the modes differ the higher one decides: the rows place average below min, min below
    // multiply and multiply below max. The third gives 0.2 * 0.6 = 0.12 because multiply outranks
    // min.
    const Row rows[] = {
        {"average", kPkCombineAverage, kPkCombineAverage, 0.4f},
        {"min over average", kPkCombineMin, kPkCombineAverage, 0.2f},
        {"multiply over min", kPkCombineMin, kPkCombineMultiply, 0.12f},
        {"max wins", kPkCombineMax, kPkCombineMultiply, 0.6f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(PkCombineMaterialValues(0.2f, 0.6f, row.modeA, row.modeB), row.expected, 1e-6f);
        // Swapping both values and modes must give the same result, since the order of two
        // touching shapes carries no meaning.
        EXPECT_NEAR(PkCombineMaterialValues(0.6f, 0.2f, row.modeB, row.modeA), row.expected, 1e-6f);
    }
    PkMaterialDesc bad;
    bad.restitution = 2.0f;
    EXPECT_EQ(scene->createMaterial(bad), nullptr);
    // Index 0 is filled before this test has created a material of its own.
    ASSERT_NE(scene->getMaterialFromIndex(0), nullptr);
    PkMaterialDesc bouncy;
    bouncy.restitution = 0.5f;
    PkMaterial* material = scene->createMaterial(bouncy);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(scene->getMaterialFromIndex(material->getMaterialIndex()), material);
    scene->releaseMaterial(*material);
    EXPECT_EQ(scene->getMaterialFromIndex(1), nullptr);
}

TEST_F(PkSimulationTest, FourWheelsHoldABodyAtSuspensionRest)
{
    ASSERT_NE(MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(20, 0.5f, 20)), nullptr);
    PkShapeDesc shapes[5];
    shapes[0].type = kPkShapeBox;
    shapes[0].dimensions = Vector3f(1, 0.25f, 2);
    const float corners[4][2] = {{-1, -1.5f}, {1, -1.5f}, {-1, 1.5f}, {1, 1.5f}};
    for (int i = 0; i < 4; ++i)
    {
        PkShapeDesc& wheel = shapes[i + 1];
        wheel.type = kPkShapeWheel;
        wheel.localPose.position = Vector3f(corners[i][0], -0.25f, corners[i][1]);
        wheel.radius = 0.5f;
        wheel.suspensionTravel = 0.5f;
        wheel.suspension = PkSpringDesc{20000.0f, 2000.0f, 0.0f};
    }
    PkBodyDesc body;
    body.mass = 1000.0f;
    body.massSpaceInertia = Vector3f(1000, 1000, 1000);
    PkActorDesc desc;
    // The wheels sit at y = 1.25 and reach travel + radius = 1 downwards, so the car drops 0.25
    // before they touch.
    desc.globalPose.position = Vector3f(0, 1.5f, 0);
    // The description points at body and shapes, so both must stay alive until createActor
    // returns.
    desc.body = &body;
    desc.shapes = shapes;
    desc.shapeCount = 5;
    PkActor* car = scene->createActor(desc);
    ASSERT_NE(car, nullptr);
    Step(1.0f / 60.0f, 300);
    // Each spring carries a quarter: 1000 * 9.81 / 4 / 20000 of compression.
    const float compression = 1000.0f * 9.81f / 4.0f / 20000.0f;
    // Shape 0 is the car's box; the wheels follow in the order given. Each carries 2452.5 N, which
    // compresses its spring by about 0.123 and leaves the car at y = 1.127.
    for (uint32_t i = 1; i < 5; ++i)
    {
        PkShape* wheel = car->getShapes()[i];
        EXPECT_TRUE(wheel->hasWheelContact());
        EXPECT_NEAR(wheel->getSuspensionCompression(), compression, 0.02f);
    }
    // The wheel's centre sits radius + travel - compression above the ground.
    EXPECT_NEAR(car->getGlobalPosition().y, 0.25f + 0.5f + 0.5f - compression, 0.02f);
    EXPECT_NEAR(car->getLinearVelocity().y, 0.0f, 0.01f);
}

TEST_F(PkSimulationTest, InvalidDescriptionsAreRefusedAndReported)
{
    PkShapeDesc shape;
    shape.type = kPkShapeSphere;
    shape.radius = -1.0f;
    EXPECT_EQ(MakeActor(PkPose(), shape, false), nullptr);
    // Each fault is repaired before the next one is made, so every refusal has a single cause.
    shape.radius = 1.0f;
    shape.localPose.position.x = NAN;
    EXPECT_EQ(MakeActor(PkPose(), shape, false), nullptr);
    shape.localPose.position.x = 0.0f;
    PkShapeDesc mesh;
    mesh.type = kPkShapeTriangleMesh;
    EXPECT_EQ(MakeActor(PkPose(), mesh, false), nullptr);
    // One report for each refused actor. This is counted before the second SDK is asked for, so
    // whatever that call reports does not matter here.
    EXPECT_EQ(output.errors.size(), 3u);
    EXPECT_EQ(scene->getNbActors(), 0u);
    // A second SDK is refused while the fixture's own is alive.
    EXPECT_EQ(PkCreatePhysicsSdk(kPkSdkVersion, &output), nullptr);
}

TEST_F(PkSimulationTest, JointsGoStaleWithTheirActors)
{
    PkActor* a = MakeDynamicBox(Vector3f(0, 5, 0));
    PkActor* b = MakeDynamicBox(Vector3f(1, 5, 0));
    ASSERT_TRUE(a != nullptr && b != nullptr);
    PkFixedJointDesc desc;
    desc.actors[0] = a;
    desc.actors[1] = b;
    int owner = 7;
    desc.userData = &owner;
    const PkJointHandle joint = scene->createFixedJoint(desc);
    ASSERT_NE(joint, kPkNoJoint);
    EXPECT_EQ(scene->getJointState(joint), kPkJointSimulating);
    // Compared by address: the joint hands back the same pointer it was given.
    EXPECT_EQ(scene->getJointUserData(joint), &owner);
    Step(1.0f / 60.0f, 10);
    // Held together while falling.
    EXPECT_NEAR(Magnitude(b->getGlobalPosition() - a->getGlobalPosition()), 1.0f, 1e-3f);
    // Releasing one actor ends the joint as well. The handle may still be asked about afterwards
    // and then answers released, with no user data.
    scene->releaseActor(*b);
    EXPECT_EQ(scene->getJointState(joint), kPkJointReleased);
    EXPECT_EQ(scene->getJointUserData(joint), nullptr);
    EXPECT_EQ(scene->getNbJoints(), 0u);
    scene->releaseJoint(joint); // stale: nothing
    // A new joint in the freed slot is not the old handle.
    desc.actors[1] = nullptr;
    // The second actor is null, so this joint ties the first one to the world.
    const PkJointHandle next = scene->createFixedJoint(desc);
    EXPECT_NE(next, joint);
    EXPECT_EQ(scene->getJointState(joint), kPkJointReleased);
    EXPECT_EQ(scene->getJointState(next), kPkJointSimulating);
}

TEST_F(PkSimulationTest, HingeDescriptionsAreCheckedAndKeptPerKind)
{
    PkActor* door = MakeDynamicBox(Vector3f(0, 5, 0));
    ASSERT_NE(door, nullptr);
    struct Row
    {
        const char* name;
        // Each row breaks one field of an otherwise valid description. The lambdas capture
        // nothing, which lets them convert to a plain function pointer.
        void (*spoil)(PkRevoluteJointDesc&);
    } rows[] = {
        {"no own actor", [](PkRevoluteJointDesc& d) { d.actors[0] = nullptr; }},
        {"a zero axis", [](PkRevoluteJointDesc& d) { d.localAxis[1] = Vector3f(); }},
        {"a negative motor force", [](PkRevoluteJointDesc& d) { d.motor.maxForce = -1.0f; }},
        {"a bounce above one", [](PkRevoluteJointDesc& d) { d.limit.high.restitution = 1.5f; }},
        {"a negative damper", [](PkRevoluteJointDesc& d) { d.spring.damper = -0.1f; }},
        {"a zero break force", [](PkRevoluteJointDesc& d) { d.maxForce = 0.0f; }},
        {"a non-finite anchor", [](PkRevoluteJointDesc& d) { d.localAnchor[0].y = INFINITY; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new description for each row, so that one row's fault does not carry over into the
        // next.
        PkRevoluteJointDesc desc;
        desc.actors[0] = door;
        row.spoil(desc);
        output.errors.clear();
        EXPECT_EQ(scene->createRevoluteJoint(desc), kPkNoJoint);
        EXPECT_EQ(output.errors.size(), 1u);
    }
    PkRevoluteJointDesc desc;
    desc.actors[0] = door;
    desc.spring = PkSpringDesc{5.0f, 0.5f, 0.25f};
    desc.flags = kPkRevoluteSpringEnabled;
    const PkJointHandle hinge = scene->createRevoluteJoint(desc);
    ASSERT_NE(hinge, kPkNoJoint);
    PkRevoluteJointDesc back;
    ASSERT_TRUE(scene->saveRevoluteJointToDesc(hinge, back));
    // Exact comparison is right here: 0.25 has an exact float value and is only stored and read
    // back.
    EXPECT_EQ(back.spring.targetValue, 0.25f);
    EXPECT_EQ(back.actors[0], door);
    // A changed set of actors is not a change in place.
    PkActor* other = MakeDynamicBox(Vector3f(3, 5, 0));
    // The hinge was made with the door alone, so naming a second body would change what it joins.
    // The load is refused and reported.
    back.actors[1] = other;
    output.errors.clear();
    EXPECT_FALSE(scene->loadRevoluteJointFromDesc(hinge, back));
    EXPECT_EQ(output.errors.size(), 1u);
    // A fixed joint is no hinge.
    PkFixedJointDesc fixed;
    fixed.actors[0] = other;
    const PkJointHandle weld = scene->createFixedJoint(fixed);
    // The handle is live but of another kind, so reading it as a hinge fails. The last check gets
    // the same answer from a hinge that has been released.
    EXPECT_FALSE(scene->saveRevoluteJointToDesc(weld, back));
    scene->releaseJoint(hinge);
    EXPECT_FALSE(scene->saveRevoluteJointToDesc(hinge, back));
}

TEST_F(PkSimulationTest, AJointBreaksByForceWhateverTheStepItWasMadeBefore)
{
    struct Row
    {
        const char* name;
        float maxForce;
        bool breaks;
    } rows[] = {
        // A box of mass 5 hanging from the world needs about 49 N.
        {"weaker than the weight", 10.0f, true},
        {"stronger than the weight", 200.0f, false},
    };
    // As the engine steps: one step of the given length, after a first guess of a whole second.
    scene->setTiming(1.0f, 8, kPkTimeStepVariable);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PkActor* weight = MakeDynamicBox(Vector3f(0, 5, 0));
        ASSERT_NE(weight, nullptr);
        weight->setMass(5.0f);
        PkFixedJointDesc desc;
        desc.actors[0] = weight;
        desc.maxForce = row.maxForce;
        // The break limit is a force and must not depend on the guessed step. Turned into an
        // impulse with one second, 10 N would allow 10 N s, while a step of 1/50 s needs only
        // about 1 N s to hold 49 N, so the weak joint would never break.
        const PkJointHandle joint = scene->createFixedJoint(desc);
        ASSERT_NE(joint, kPkNoJoint);
        // Steps of another length than the scene's first guess.
        Step(1.0f / 50.0f, 5);
        // A broken joint shows the same state as a released one.
        EXPECT_EQ(scene->getJointState(joint) == kPkJointReleased, row.breaks);
        scene->releaseActor(*weight);
    }
}

TEST_F(PkSimulationTest, ValuesPastTheKitsLimitsAreRefusedAndReported)
{
    PkActor* box = MakeDynamicBox(Vector3f(0, 1, 0));
    ASSERT_NE(box, nullptr);
    // A known velocity, so that the checks after the loop can tell whether a refused call changed
    // anything.
    box->setLinearVelocity(Vector3f(1, 0, 0));
    struct Row
    {
        const char* name;
        void (*apply)(PkActor&);
        const char* report;
    } rows[] = {
        {"velocity", [](PkActor& a) { a.setLinearVelocity(Vector3f(NAN, 0, 0)); },
         "1: setLinearVelocity: the velocity is not finite."},
        {"force", [](PkActor& a) { a.addForce(Vector3f(0, INFINITY, 0)); },
         "1: addForce: the force is not finite."},
        {"pose far out", [](PkActor& a) { a.setGlobalPosition(Vector3f(3e38f, 0, 0)); },
         "1: setGlobalPose: the pose is not finite or lies too far out."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        output.errors.clear();
        row.apply(*box);
        ASSERT_EQ(output.errors.size(), 1u);
        // The text is the code and message as the test output joins them, so a change to either
        // one fails here.
        EXPECT_EQ(output.errors[0], row.report);
    }
    // The scene is never stepped in this test, so x stays 0 although the box has a velocity.
    EXPECT_EQ(box->getLinearVelocity().x, 1.0f);
    EXPECT_EQ(box->getGlobalPosition().x, 0.0f);

    PkShapeDesc huge;
    huge.type = kPkShapeBox;
    // This is still a finite float, so the refusal comes from a limit on size and not from a test
    // for infinity. A half extent of 1e9 is accepted.
    huge.dimensions = Vector3f(1.5e38f, 1, 1);
    EXPECT_STREQ(huge.FindInvalidField(), "size");
    huge.dimensions = Vector3f(1e9f, 1, 1);
    EXPECT_EQ(huge.FindInvalidField(), nullptr);
}

TEST_F(PkSimulationTest, BodiesHeapedOnOnePointKeepABoundedSetOfPairs)
{
    // 400 spheres on one point would make 79800 pairs, each holding contact memory.
    PkShapeDesc sphere;
    sphere.type = kPkShapeSphere;
    sphere.radius = 0.5f;
    std::vector<PkActor*> actors;
    output.errors.clear();
    for (int i = 0; i < 400; ++i)
        actors.push_back(MakeActor(PkPose(Quaternionf::identity, Vector3f(0, 1, 0)), sphere, true));
    Step();
    // About 14000 pairs go past the limit, yet there is a single report and not one for each of
    // them.
    ASSERT_EQ(output.errors.size(), 1u);
    EXPECT_EQ(output.errors[0],
              "2: The scene holds 65536 overlapping pairs of shapes, the most it keeps; further "
              "pairs pass through each other.");
    // Centres that coincide give no direction to push along, and normalizing a zero offset would
    // yield NaN. The positions must stay finite all the same.
    for (PkActor* actor : actors)
    {
        const Vector3f p = actor->getGlobalPosition();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}
