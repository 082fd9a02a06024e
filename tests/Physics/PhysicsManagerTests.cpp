/*
 * Checks that physics settings arrive intact as they pass between serialized bytes, the manager,
 * and the kit's SDK and scene. The fixture writes a default manager to bytes and works out where
 * the fields lie; tests patch single values, load them into a second manager and ask the kit what
 * it received. The SDK and scene are global and keep their values after a manager is destroyed, so
 * tests that change them put the defaults back. Further tests step and rebuild the scene, follow
 * material 0, and start the kit again after a failure.
 */
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMaterial.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/PlayerLoopModuleHooks.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsOutputStream.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Services/TimeManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace
{
// Takes only the direct children of the root, so a vector counts as one name and its components do
// not appear.
std::vector<std::string> PhysicsFieldNamesOf(Object& object)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}

// Goes through memcpy because the offset need not be aligned for T. The caller has to make sure
// that offset + sizeof(T) lies within the bytes.
template <class T> T ReadPhysicsBytes(const dynamic_array<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The type of value decides how many bytes are replaced, so it has to match the stored field
// exactly. The buffer is overwritten in place and never grows.
template <class T> void WritePhysicsBytes(dynamic_array<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}
} // namespace

class PhysicsManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        manager = CreateObjectFromCode<PhysicsManager>();
        SetManagerInTable(kPhysicsManagerSlot, manager);
        manager->FinishLoading(0);
        // The settings as bytes: gravity (12), the default material reference, five floats,
        // the solver count, the flag and its padding (4), the 32 matrix rows with their count.
        WriteObjectToMemory(*manager, bytes, 0);
        // 12 for gravity, 20 for the floats, three times 4 for the solver count, the flag and the
        // row count, and 128 for the rows: 172 bytes. The size of the material reference is not
        // assumed; it is whatever remains.
        const size_t fixed = 12 + 20 + 4 + 4 + 4 + 32 * 4;
        // Guards the unsigned subtraction below, which would wrap to a huge size if the buffer
        // were shorter. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_GT(bytes.size(), fixed);
        referenceSize = bytes.size() - fixed;
        floatsAt = 12 + referenceSize;
        solverAt = floatsAt + 20;
        // Counted from the end, as the matrix is the last field. Its row count sits in the four
        // bytes just before.
        rowsAt = bytes.size() - 32 * 4;
    }
    void TearDown() override
    {
        // Emptied first, so the table never points to a destroyed manager.
        SetManagerInTable(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediate(manager);
    }
    // Reads the bytes into a new manager, as loading does.
    PhysicsManager* Load(const dynamic_array<uint8_t>& data)
    {
        // Stays out of the manager table, yet its values reach the same SDK and scene as those of
        // the fixture's manager. The caller has to destroy it.
        PhysicsManager* loaded = CreateObjectFromCode<PhysicsManager>();
        ReadObjectFromMemory(*loaded, data, 0);
        loaded->FinishLoading(0);
        loaded->ApplyLayerMatrix();
        return loaded;
    }

    PhysicsManager* manager = nullptr;
    // The default settings. Tests patch copies and leave this one unchanged, so loading it again
    // resets the kit.
    dynamic_array<uint8_t> bytes{MemoryLabel::TempAlloc};
    size_t referenceSize = 0, floatsAt = 0, solverAt = 0, rowsAt = 0;
};

TEST_F(PhysicsManagerTest, FieldsInTheirSerializedOrder)
{
    EXPECT_EQ(PhysicsFieldNamesOf(*manager),
              (std::vector<std::string>{"m_Gravity", "m_DefaultMaterial", "m_BounceThreshold",
                                        "m_SleepVelocity", "m_SleepAngularVelocity", "m_MaxAngularVelocity",
                                        "m_MinPenetrationForPenalty", "m_SolverIterationCount",
                                        "m_RaycastsHitTriggers", "m_LayerCollisionMatrix"}));
    // Offset 4 is the y component, after the four bytes of x.
    EXPECT_EQ(ReadPhysicsBytes<float>(bytes, 4), -9.81f);
    EXPECT_EQ(ReadPhysicsBytes<int32_t>(bytes, solverAt), 6);
    // Row 0 with all 32 bits set: by default layer 0 collides with every layer.
    EXPECT_EQ(ReadPhysicsBytes<uint32_t>(bytes, rowsAt), 0xFFFFFFFFu);
    // The last of the five floats, m_MinPenetrationForPenalty, at 4 * 4 = 16 bytes.
    EXPECT_FLOAT_EQ(ReadPhysicsBytes<float>(bytes, floatsAt + 16), 0.01f); // skin width
    // The gravity vector's node carries the vector node flag, as the joints' vectors do.
    TypeTree tree;
    BuildObjectTypeTree(*manager, tree, 0);
    ASSERT_FALSE(tree.m_Children.empty());
    // Compared as a whole, so an additional flag on the node fails as well.
    EXPECT_EQ(tree.m_Children.front().m_MetaFlag, 0x800u | 0x200000u);
}

TEST_F(PhysicsManagerTest, SolverIterationsLoadClampedTo1To100)
{
    struct Row
    {
        const char* name;
        int32_t stored;
        int expected;
    };
    const Row rows[] = {
        {"0 loads as 1", 0, 1}, {"negative", -5, 1}, {"kept", 6, 6}, {"500 loads as 100", 500, 100}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        dynamic_array<uint8_t> data = bytes;
        // The stored value is an int32_t, so just the four bytes of the count change and the flag
        // behind them is left alone.
        WritePhysicsBytes(data, solverAt, row.stored);
        PhysicsManager* loaded = Load(data);
        EXPECT_EQ(loaded->GetSolverIterationCount(), row.expected);
        DestroyObjectImmediate(loaded);
    }
}

TEST_F(PhysicsManagerTest, SdkSettingsGoToTheKitAndComeBack)
{
    struct Row
    {
        const char* name;
        size_t index; // of the five floats
        float stored;
        int parameter;
        float inKit;
    };
    // The kit holds some settings in another form than the file: 2 becomes -2, 0.5 becomes 0.5 *
    // 0.5 = 0.25 and 0.3 becomes 0.09. The last two rows pass through unchanged.
    const Row rows[] = {
        {"bounce threshold negated", 0, 2.0f, kPkBounceThreshold, -2.0f},
        {"sleep velocity squared", 1, 0.5f, kPkDefaultSleepLinVelSquared, 0.25f},
        {"angular sleep velocity squared", 2, 0.3f, kPkDefaultSleepAngVelSquared, 0.09f},
        {"max angular velocity", 3, 9.0f, kPkMaxAngularVelocity, 9.0f},
        {"skin width", 4, 0.02f, kPkSkinWidth, 0.02f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        dynamic_array<uint8_t> data = bytes;
        WritePhysicsBytes(data, floatsAt + row.index * 4, row.stored);
        PhysicsManager* loaded = Load(data);
        EXPECT_NEAR(GetPhysicsSDK()->getParameter(row.parameter), row.inKit, 1e-6f);
        dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*loaded, written, 0);
        // Writing has to undo the conversion, for example by the square root of 0.25, which is 0.5
        // again. The tolerance allows for the rounding on the way there and back.
        EXPECT_NEAR(ReadPhysicsBytes<float>(written, floatsAt + row.index * 4), row.stored, 1e-6f);
        DestroyObjectImmediate(loaded);
        // The defaults again for the next row.
        PhysicsManager* reset = Load(bytes);
        // Can go at once, since loading has already set the kit and the kit keeps the values.
        DestroyObjectImmediate(reset);
    }
}

TEST_F(PhysicsManagerTest, LayerMatrixReadsTheUpperTriangle)
{
    struct Row
    {
        const char* name;
        bool row3Bit5; // the upper triangle's entry for (3, 5)
        bool row5Bit3; // the lower triangle's
        bool collide;
    };
    // In the first two rows the halves of the matrix disagree. The entry whose row is the lower
    // layer decides: (3, 5) counts and (5, 3) is ignored.
    const Row rows[] = {
        {"upper set, lower clear", true, false, true},
        {"upper clear, lower set", false, true, false},
        {"both clear", false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        dynamic_array<uint8_t> data = bytes;
        // Row 3 begins 3 * 4 = 12 bytes into the matrix, and its bit 5 stands for layer 5. ~(1u <<
        // 5) is 0xFFFFFFDF, so that single pair is cleared and the others still collide.
        WritePhysicsBytes(data, rowsAt + 3 * 4, row.row3Bit5 ? 0xFFFFFFFFu : ~(1u << 5));
        WritePhysicsBytes(data, rowsAt + 5 * 4, row.row5Bit3 ? 0xFFFFFFFFu : ~(1u << 3));
        PhysicsManager* loaded = Load(data);
        // Scene and manager are each asked in both orders, because the result has to be symmetric
        // even where the stored rows are not.
        EXPECT_EQ(GetPhysicsScene()->getGroupCollisionFlag(3, 5), row.collide);
        EXPECT_EQ(GetPhysicsScene()->getGroupCollisionFlag(5, 3), row.collide);
        EXPECT_EQ(loaded->GetIgnoreLayerCollision(3, 5), !row.collide);
        EXPECT_EQ(loaded->GetIgnoreLayerCollision(5, 3), !row.collide);
        DestroyObjectImmediate(loaded);
    }
    // A short matrix collides everything it does not name.
    dynamic_array<uint8_t> shortMatrix = bytes;
    // Keeps rows 0 to 3, which take 16 bytes.
    shortMatrix.resize(rowsAt + 4 * 4);
    // The row count has to match the shortened data, or the reader would still expect 32 rows.
    WritePhysicsBytes<int32_t>(shortMatrix, rowsAt - 4, 4);
    WritePhysicsBytes(shortMatrix, rowsAt, ~(1u << 7));
    PhysicsManager* loaded = Load(shortMatrix);
    // Asks from layer 7, which has no stored row; the answer comes from bit 7 of row 0.
    EXPECT_TRUE(loaded->GetIgnoreLayerCollision(7, 0));
    // Neither layer has a stored row here, so the pair collides.
    EXPECT_FALSE(loaded->GetIgnoreLayerCollision(20, 31));
    DestroyObjectImmediate(loaded);
    PhysicsManager* reset = Load(bytes);
    DestroyObjectImmediate(reset);
}

TEST_F(PhysicsManagerTest, IgnoringLayersKeepsTheMatrixSymmetric)
{
    manager->IgnoreLayerCollision(8, 11, true);
    EXPECT_TRUE(manager->GetIgnoreLayerCollision(11, 8));
    EXPECT_FALSE(GetPhysicsScene()->getGroupCollisionFlag(8, 11));
    // Only bit 11 is clear, which makes 0xFFFFF7FF.
    EXPECT_EQ(manager->GetLayerCollisionMask(8), ~(1u << 11));
    // Undone with the layers swapped, which shows that either order reaches the same pair and also
    // leaves the scene as it was.
    manager->IgnoreLayerCollision(11, 8, false);
    EXPECT_TRUE(GetPhysicsScene()->getGroupCollisionFlag(8, 11));
    LogCapture capture;
    // One past the last layer, and below it one before the first. Each call logs one message, and
    // the getter answers false for a layer that does not exist.
    manager->IgnoreLayerCollision(32, 0, true);
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(-1, 0));
    EXPECT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains("layer numbers must be between 0 and 31"));
}

TEST_F(PhysicsManagerTest, FixedStepsMoveTheMainSceneByTheFixedTimestep)
{
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    // The step hook takes no arguments, so the step length has to come from the time manager in
    // this slot. The old one is kept to be put back at the end.
    GameManager* previousTime = GetManagerFromTable(kTimeManagerSlot);
    SetManagerInTable(kTimeManagerSlot, time);
    time->SetFixedDeltaTime(0.02f);
    PkShapeDesc shape;
    shape.type = kPkShapeSphere;
    shape.radius = 0.5f;
    PkBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(0.1f, 0.1f, 0.1f);
    PkActorDesc desc;
    desc.globalPose.position = Vector3f(0, 10, 0);
    // The descriptor only points to the body and the shape, so both have to stay alive until
    // createActor returns.
    desc.body = &body;
    desc.shapes = &shape;
    desc.shapeCount = 1;
    PkActor* ball = GetPhysicsScene()->createActor(desc);
    ASSERT_NE(ball, nullptr);
    manager->SetGravity(Vector3f(0, -10, 0));
    // Stepping through the registered hook instead of calling the manager also checks that physics
    // has filled this slot.
    PlayerLoopModuleHook step = GetPlayerLoopModuleHooks().slots[kPhysicsSimulationHook];
    ASSERT_NE(step, nullptr);
    // First step: the velocity becomes -10 * 0.02 = -0.2 and the height 10 - 0.2 * 0.02 = 9.996.
    // Second step: -0.4 and 9.988. Moving before the velocity is updated would give 9.996 after
    // both steps, well outside the tolerance.
    step();
    step();
    // Two semi-implicit Euler steps: 10 - 10 * 0.02^2 * (1 + 2).
    EXPECT_NEAR(ball->getGlobalPosition().y, 10.0f - 10.0f * 0.0004f * 3.0f, 1e-4f);
    // Paused: the zero step finds contacts but moves nothing.
    GetPlayerLoopModuleHooks().slots[kPhysicsTimeStoppedHook]();
    // The ball is still falling at 0.4, so an unchanged height shows that the step had no length.
    EXPECT_NEAR(ball->getGlobalPosition().y, 10.0f - 10.0f * 0.0004f * 3.0f, 1e-4f);
    // The scene outlives this test, so the ball has to go and gravity has to return to its
    // default.
    GetPhysicsScene()->releaseActor(*ball);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
    // Put back before the test's own time manager is destroyed, so the slot does not dangle.
    SetManagerInTable(kTimeManagerSlot, previousTime);
    DestroyObjectImmediate(time);
}

TEST_F(PhysicsManagerTest, AnEmptySceneIsRebuiltAndMaterialsKeepTheirSettings)
{
    PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
    material->SetName("Ice");
    material->dynamicFriction = 0.05f;
    material->FinishLoading(0);
    ASSERT_GT(material->GetMaterialIndex(), 2);
    PkScene* before = GetPhysicsScene();

    // Not empty: nothing happens.
    PkShapeDesc shape;
    // No body is set, so this is a static actor; that is enough for the scene to count as not
    // empty.
    PkActorDesc desc;
    desc.shapes = &shape;
    desc.shapeCount = 1;
    PkActor* wall = before->createActor(desc);
    ASSERT_NE(wall, nullptr);
    manager->RebuildSceneIfEmpty();
    EXPECT_EQ(GetPhysicsScene(), before);
    before->releaseActor(*wall);

    // Set before the rebuild, so the check on the new scene shows that the manager passes its
    // matrix on again.
    manager->IgnoreLayerCollision(4, 9, true);
    manager->RebuildSceneIfEmpty();
    // The old scene pointer must not be used from here on. It is not compared with the new one
    // either, as a new scene may get the same address.
    PkScene* after = GetPhysicsScene();
    ASSERT_NE(after, nullptr);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    // The material's stored index has to hold in the new scene: looking it up there must give the
    // same kit material that the object itself points to.
    EXPECT_EQ(after->getMaterialFromIndex((uint16_t)material->GetMaterialIndex()),
              material->GetKitMaterial());
    PkMaterialDesc kept;
    material->GetKitMaterial()->saveToDesc(kept);
    // Read back from the kit, because the material has to keep its values through the rebuild and
    // not just its index.
    EXPECT_FLOAT_EQ(kept.dynamicFriction, 0.05f);
    // The settings apply to the new scene.
    EXPECT_FALSE(after->getGroupCollisionFlag(4, 9));
    manager->IgnoreLayerCollision(4, 9, false);
    DestroyObjectImmediate(material);
}

TEST_F(PhysicsManagerTest, PhysicMaterialsClampBouncinessAndSwitchAnisotropy)
{
    struct Row
    {
        const char* name;
        float bounciness;
        Vector3f direction;
        float restitution;
        bool anisotropic;
        Vector3f kitDirection;
    };
    // Bounciness stops at 0 and 1. The short direction has a length of about 0.07 and leaves
    // anisotropy off; (0, 0, 2) turns it on and reaches the kit at unit length.
    const Row rows[] = {
        {"negative bounce", -0.5f, Vector3f(), 0.0f, false, Vector3f()},
        {"bounce above 1", 1.7f, Vector3f(), 1.0f, false, Vector3f()},
        {"short direction: off", 0.5f, Vector3f(0, 0.05f, 0.05f), 0.5f, false, Vector3f()},
        {"long direction: on", 0.5f, Vector3f(0, 0, 2), 0.5f, true, Vector3f(0, 0, 1)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
        // Comes first, as it fills in the defaults and would overwrite the row's values later.
        material->Reset();
        material->bounciness = row.bounciness;
        material->frictionDirection2 = row.direction;
        material->FinishLoading(0);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        PkMaterialDesc desc;
        material->GetKitMaterial()->saveToDesc(desc);
        EXPECT_FLOAT_EQ(desc.restitution, row.restitution);
        EXPECT_EQ((desc.flags & kPkMaterialAnisotropic) != 0, row.anisotropic);
        // Measured by the length of the difference, which allows for rounding when the direction
        // is normalized. With anisotropy off the kit's direction has to be zero.
        EXPECT_NEAR(Magnitude(desc.dirOfAnisotropy - row.kitDirection), 0.0f, 1e-6f);
        // The clamp affects the kit's value only: 1.7 stays 1.7 in the material itself.
        EXPECT_EQ(material->bounciness, row.bounciness);
        DestroyObjectImmediate(material);
    }
    EXPECT_EQ(PhysicsFieldNamesOf(*manager).size(), 10u);
}

TEST_F(PhysicsManagerTest, TheDefaultMaterialIsSceneMaterialZero)
{
    PkMaterialDesc desc;
    // Asked for by index before each comparison, so the test does not depend on whether the kit
    // material is changed in place or replaced.
    GetPhysicsScene()->getMaterialFromIndex(0)->saveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.6f);
    PhysicMaterial* rubber = CreateObjectFromCode<PhysicMaterial>();
    rubber->Reset();
    rubber->dynamicFriction = 1.2f;
    rubber->FinishLoading(0);
    manager->SetDefaultMaterial(rubber);
    GetPhysicsScene()->getMaterialFromIndex(0)->saveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 1.2f);
    // Changed and finished again: material 0 follows.
    rubber->dynamicFriction = 0.9f;
    // Writing the member alone does not reach the kit. Finishing the load passes it on, to
    // material 0 as well while this is the default material.
    rubber->FinishLoading(0);
    GetPhysicsScene()->getMaterialFromIndex(0)->saveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.9f);
    // Null brings back the built-in friction of 0.6. It also has to come before the material is
    // destroyed, so the manager does not keep a reference to it.
    manager->SetDefaultMaterial(nullptr);
    GetPhysicsScene()->getMaterialFromIndex(0)->saveToDesc(desc);
    EXPECT_FLOAT_EQ(desc.dynamicFriction, 0.6f);
    DestroyObjectImmediate(rubber);
}

// Reset brings back gravity, the layer matrix, the solver iterations and the skin width; the
// other kit settings and the default material stay as they were.
TEST_F(PhysicsManagerTest, ResetKeepsTheOtherKitSettingsAndTheDefaultMaterial)
{
    PhysicMaterial* rubber = CreateObjectFromCode<PhysicMaterial>();
    rubber->Reset();
    rubber->FinishLoading(0);
    manager->SetDefaultMaterial(rubber);
    // Each setting is first moved away from its default; otherwise a Reset that did nothing would
    // pass too.
    manager->SetGravity(Vector3f(0, -3, 0));
    manager->IgnoreLayerCollision(4, 9, true);
    manager->SetSolverIterationCount(20);
    GetPhysicsSDK()->setParameter(kPkSkinWidth, 0.05f);
    // Remembered because Reset is expected to leave this parameter at 12, so the test has to
    // restore it by hand.
    const float maxAngular = GetPhysicsSDK()->getParameter(kPkMaxAngularVelocity);
    GetPhysicsSDK()->setParameter(kPkMaxAngularVelocity, 12.0f);
    manager->Reset();
    EXPECT_EQ(manager->GetGravity(), Vector3f(0, -9.81f, 0));
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(4, 9));
    EXPECT_FALSE(manager->GetIgnoreLayerCollision(9, 4));
    EXPECT_EQ(manager->GetSolverIterationCount(), 6);
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->getParameter(kPkSkinWidth), 0.01f);
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->getParameter(kPkMaxAngularVelocity), 12.0f);
    EXPECT_EQ(manager->GetDefaultMaterialObject(), rubber);
    GetPhysicsSDK()->setParameter(kPkMaxAngularVelocity, maxAngular);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
    manager->FinishLoading(0);
    manager->SetDefaultMaterial(nullptr);
    DestroyObjectImmediate(rubber);
}

TEST(PhysicsStartUp, AKitThatFailsToStartLeavesTheWorldEmptyAndTheEngineRunning)
{
    // Runs without the fixture because it takes the shared physics down. The kit has to be free
    // before the test can claim an SDK of its own.
    PhysicsManager::CleanupClass();
    EXPECT_EQ(GetPhysicsSDK(), nullptr);
    // Another SDK holds the kit, so the physics start-up cannot have one.
    PhysicsOutputStream foreignOutput;
    // The SDK is given the address of the stream, which is declared outside the inner block and so
    // is still there when the SDK is released.
    PkSdk* foreign = PkCreatePhysicsSdk(kPkSdkVersion, &foreignOutput);
    ASSERT_NE(foreign, nullptr);
    {
        LogCapture capture;
        // A failed start is logged and leaves both the SDK and the scene null; the engine carries
        // on.
        PhysicsManager::InitializeClass();
        EXPECT_TRUE(capture.Contains("Couldn't load physics"));
        EXPECT_EQ(GetPhysicsSDK(), nullptr);
        EXPECT_EQ(GetPhysicsScene(), nullptr);
        PhysicsManager* manager = CreateObjectFromCode<PhysicsManager>();
        SetManagerInTable(kPhysicsManagerSlot, manager);
        manager->FinishLoading(0);
        // This call and the next two have neither an SDK nor a scene to work on. They pass by
        // returning without a crash.
        manager->FixedUpdate();
        manager->SimulateZeroStep();
        manager->RebuildSceneIfEmpty();
        manager->IgnoreLayerCollision(1, 2, true);
        // The matrix is held by the manager itself, so it still works, and symmetrically, without
        // a scene.
        EXPECT_TRUE(manager->GetIgnoreLayerCollision(2, 1));
        // Without a kit a stored solver count is kept as it is, and the skin width is written
        // as 1.
        dynamic_array<uint8_t> data(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*manager, data, 0);
        // Counted back from the end: 128 bytes of rows, 4 for their count, 4 for the flag with its
        // padding and 4 for the solver count itself. The skin width is the float just before.
        const size_t solverAt = data.size() - 32 * 4 - 4 - 4 - 4;
        EXPECT_EQ(ReadPhysicsBytes<float>(data, solverAt - 4), 1.0f);
        WritePhysicsBytes<int32_t>(data, solverAt, 500);
        ReadObjectFromMemory(*manager, data, 0);
        // With a kit running, the same 500 would load as 100.
        EXPECT_EQ(manager->GetSolverIterationCount(), 500);
        SetManagerInTable(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediate(manager);
        // Clean-up has to cope with a start that failed and left nothing behind.
        PhysicsManager::CleanupClass();
    }
    // Has to go before the next start, which it would block again. Physics is then running for the
    // tests that follow.
    foreign->release();
    PhysicsManager::InitializeClass();
    EXPECT_NE(GetPhysicsScene(), nullptr);
}

TEST(PhysicsOutputStreamTest, KitMessagesReachTheLogButItsDebugWarningsDoNot)
{
    PhysicsOutputStream stream;
    struct Row
    {
        const char* name;
        std::function<void()> send;
        const char* message; // null: nothing logged
        uint32_t mode;
    };
    // The calls are stored and not made here, so each one runs later under its own capture. They
    // refer to stream, which has to outlive the table.
    const Row rows[] = {
        {"debug warning", [&] { stream.reportError(kPkErrorDebugWarning, "noise", "kit.cpp", 3); }, nullptr,
         kLogModeError},
        {"error", [&] { stream.reportError(kPkErrorInvalidParameter, "bad value", "kit.cpp", 7); },
         "bad value", kLogModeError},
        {"assert", [&] { EXPECT_EQ(stream.reportAssertViolation("broken", "kit.cpp", 9), 0); }, "broken",
         kLogModeAssert},
        {"print", [&] { stream.print("hello"); }, "hello", kLogModeLog},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        row.send();
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), row.message != nullptr ? 1u : 0u);
        if (row.message == nullptr)
            continue;
        EXPECT_EQ(entries[0].message, row.message);
        // The mode is a set of bits and may hold others besides, so one shared bit is enough.
        EXPECT_NE(entries[0].mode & row.mode, 0u);
        // print is given no file name, so there is none to compare for that row.
        if (row.mode != kLogModeLog)
        {
            EXPECT_EQ(entries[0].file, "kit.cpp");
        }
    }
}

TEST_F(PhysicsManagerTest, BodiesNestedTooDeepShareTheLastDepthListWithAnError)
{
    LogCapture capture;
    // Depths 0 to 63 have lists of their own. 62 is used as it is, without a message, while 70
    // ends up in 63 with an error.
    EXPECT_EQ(manager->AddToDepthList(62, nullptr), 62);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(manager->AddToDepthList(70, nullptr), 63);
    EXPECT_TRUE(capture.Contains(
        "Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"));
    // Removal goes by the depth that was returned, 63 and not 70. The null entries must not stay
    // behind in lists that the manager still uses.
    manager->RemoveFromDepthList(62, nullptr);
    manager->RemoveFromDepthList(63, nullptr);
}

TEST(PhysicsRenamedFields, OldFieldNamesStillLoad)
{
    // Looked up by class and current field name. Both old names are misspelled and have to stay
    // exactly so, because stored data carries them in that form.
    EXPECT_EQ(GetRenamedFieldOldNames("PhysicsManager", "m_BounceThreshold").count("m_BounceTreshold"), 1u);
    EXPECT_EQ(GetRenamedFieldOldNames("PhysicMaterial", "bounciness").count("bouncyness"), 1u);
}
