/*
 * These tests build small graphs of objects, run CollectUnusedAssets and check what is left. An
 * object stays if it can be reached from the scene, a hide flag, the manager table or, when the
 * argument is true, managed memory. Instance IDs are saved before the collection, because a
 * deleted object can no longer be asked for its own. The fixture collects before and after each
 * test, so that the counts in the log belong to that test's objects.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagedLivenessHost.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/UnloadUnusedAssets.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "tests/Objects/CloneTestClasses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// A stand-in for the mesh asset (a class the collector never traverses) that holds a
// reference, to show that nothing is kept alive through it.
class TestLeafMesh : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS_NAMED(TestLeafMesh, "Mesh", NamedObject, 43)
  public:
    TestLeafMesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    VORNA_DECLARE_SERIALIZE(TestLeafMesh)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        // The reference is serialized like any other, so a collector that did look into this class
        // would find the target and keep it.
        transfer.Transfer(m_Target, "m_Target");
    }
    PPtr<Object> m_Target;

  protected:
    ~TestLeafMesh() override = default;
};
VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TestLeafMesh, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE_NAMED(TestLeafMesh, "Mesh")

namespace
{

// Managed memory that keeps the given instance IDs alive, and records disable callbacks.
class FakeLivenessHost : public ManagedLivenessHost
{
  public:
    // Returning true lets the walk go on; the count shows whether a collection asked managed
    // memory at all.
    bool BeginWalk(size_t) override
    {
        ++walks;
        return true;
    }
    void MarkFromRoots(Marker& marker) override
    {
        for (int32_t id : alive)
            marker.MarkInstanceID(id);
    }
    // Keeps the ID rather than the component, which may be deleted right after this callback.
    void CallDisableCallbacks(Component& component) override
    {
        disabled.push_back(component.GetInstanceID());
    }

    std::vector<int32_t> alive;
    std::vector<int32_t> disabled;
    int walks = 0;
};

class UnloadUnusedAssetsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Leftovers of earlier tests must not count here.
        LogCapture quiet;
        CollectUnusedAssets(false);
    }
    // The host is a local variable of the test body and is gone by now, so it must be unset before
    // the collection below. The scene objects go first, so that the assets they held are no longer
    // referenced.
    void TearDown() override
    {
        SetManagedLivenessHost(nullptr);
        for (GameObject* gameObject : m_Scene)
            DestroyObjectImmediate(gameObject);
        LogCapture quiet;
        CollectUnusedAssets(false);
    }

    // The returned asset is referenced by nothing, so it goes in the next collection unless the
    // test gives it a user or another reason to stay.
    TestCloneAsset* Asset(Object* target = nullptr)
    {
        TestCloneAsset* asset = CreateObjectFromCode<TestCloneAsset>();
        asset->m_Target = target;
        return asset;
    }
    // A component of a scene game object that references the target.
    TestCloneComponent* SceneUser(Object* target)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Scene");
        m_Scene.push_back(gameObject);
        TestCloneComponent* user = CreateObjectFromCode<TestCloneComponent>();
        user->m_Target = target;
        gameObject->AddComponentInternal(user);
        return user;
    }
    // The object may already be deleted, so the pointer is compared and never followed. The last
    // test rejects null, which would otherwise match a failed lookup.
    static bool Alive(const Object* object, int32_t id)
    {
        return Object::IDToPointer(id) == object && object;
    }

    std::vector<GameObject*> m_Scene;
};

// The used texture is reached in two steps, through the material. The unused texture does have a
// reference, but from an asset that is itself unreachable, so both go and the log says 2.
TEST_F(UnloadUnusedAssetsTest, WhatTheSceneReachesStaysAndTheRestGoes)
{
    TestCloneAsset* usedTexture = Asset();
    TestCloneAsset* usedMaterial = Asset(usedTexture);
    TestCloneAsset* unusedTexture = Asset();
    TestCloneAsset* unusedMaterial = Asset(unusedTexture);
    SceneUser(usedMaterial);
    const int32_t ids[] = {usedTexture->GetInstanceID(), usedMaterial->GetInstanceID(),
                           unusedTexture->GetInstanceID(), unusedMaterial->GetInstanceID()};

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_TRUE(Alive(usedTexture, ids[0]));
    EXPECT_TRUE(Alive(usedMaterial, ids[1]));
    EXPECT_EQ(nullptr, Object::IDToPointer(ids[2]));
    EXPECT_EQ(nullptr, Object::IDToPointer(ids[3]));
    EXPECT_NE(
        std::string::npos,
        log.ConsoleText().find("\nUnloading 2 unused Assets to reduce memory usage. Loaded Objects now: "));
    const std::string console = log.ConsoleText();
    const size_t total = console.find("Total: ");
    ASSERT_NE(std::string::npos, total);
    // Six conversions are expected: five times and the two characters after the bracket. %2c
    // neither skips white space nor adds a terminator, so it can read the line breaks, and the
    // zeroed third element of end closes the string.
    float times[5];
    char end[3] = {};
    EXPECT_EQ(
        6, std::sscanf(console.c_str() + total,
                       "Total: %f ms (FindLiveObjects: %f ms CreateObjectMapping: %f ms MarkObjects: %f ms  "
                       "DeleteObjects: %f ms)%2c",
                       &times[0], &times[1], &times[2], &times[3], &times[4], end));
    EXPECT_STREQ("\n\n", end);
    EXPECT_TRUE(log.Entries().empty()); // nothing loaded while marking
}

TEST_F(UnloadUnusedAssetsTest, NothingToUnloadReportsZero)
{
    LogCapture log;
    CollectUnusedAssets(false);
    EXPECT_NE(std::string::npos, log.ConsoleText().find("Unloading 0 unused Assets"));
}

// The mesh itself is reached from the scene and stays, while the asset behind it goes.
TEST_F(UnloadUnusedAssetsTest, KeptByHideFlagManagersAndNotThroughLeafClasses)
{
    TestCloneAsset* flagged = Asset();
    flagged->SetHideFlags(4);
    TestCloneAsset* behindMesh = Asset();
    TestLeafMesh* mesh = CreateObjectFromCode<TestLeafMesh>();
    mesh->m_Target = behindMesh; // a mesh keeps nothing alive
    SceneUser(mesh);
    // A manager in the table is kept although nothing references it.
    DelayedCallManager* delayed = CreateObjectFromCode<DelayedCallManager>();
    SetManagerInTable(kDelayedCallManagerSlot, delayed);
    const int32_t ids[] = {flagged->GetInstanceID(), behindMesh->GetInstanceID(), mesh->GetInstanceID(),
                           delayed->GetInstanceID()};

    LogCapture quiet;
    CollectUnusedAssets(false);
    EXPECT_TRUE(Alive(flagged, ids[0]));
    EXPECT_EQ(nullptr, Object::IDToPointer(ids[1]));
    EXPECT_TRUE(Alive(mesh, ids[2]));
    EXPECT_TRUE(Alive(delayed, ids[3]));
    // Undoes what would outlast the test: the manager is deleted by hand, and clearing the flag
    // lets TearDown's collection remove the asset.
    DeleteObjectAndUnpersist(delayed);
    flagged->SetHideFlags(0);
}

TEST_F(UnloadUnusedAssetsTest, ScriptComponentsWithoutGameObjectLiveOnlyWhenReachable)
{
    FakeLivenessHost host;
    SetManagedLivenessHost(&host);
    // Produced directly by class ID, so neither object belongs to a game object that could keep it
    // alive.
    Object* kept = ProduceObject(kMonoBehaviourClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    Object* dropped = ProduceObject(kMonoBehaviourClassID, 0, MemoryLabel::BaseObject, kCreateObjectDefault);
    ASSERT_NE(nullptr, kept);
    TestCloneAsset* viaManaged = Asset();
    host.alive = {kept->GetInstanceID(), viaManaged->GetInstanceID()};
    const int32_t keptID = kept->GetInstanceID();
    const int32_t droppedID = dropped->GetInstanceID();

    LogCapture quiet;
    CollectUnusedAssets(true);
    EXPECT_EQ(1, host.walks);
    EXPECT_TRUE(Alive(kept, keptID));
    EXPECT_TRUE(Alive(viaManaged, viaManaged->GetInstanceID()));
    EXPECT_EQ(nullptr, Object::IDToPointer(droppedID));
    // The disable callback must come for the dropped component alone, not for the one that stays.
    EXPECT_EQ((std::vector<int32_t>{droppedID}), host.disabled);

    // Without managed references nothing is asked of managed memory.
    host.alive.clear();
    // With false the host is not asked, so the walk count stays at 1 and the component kept before
    // is now deleted.
    CollectUnusedAssets(false);
    EXPECT_EQ(1, host.walks);
    EXPECT_EQ(nullptr, Object::IDToPointer(keptID));
}

// Runs the same graph with low and high IDs. Being persistent does not protect an object: used
// stays because a scene component refers to it.
TEST_F(UnloadUnusedAssetsTest, FileBackedIDsGiveTheSameResultThroughEitherMapping)
{
    // IDs below 64000 use a direct table, 70000 forces the hash map.
    for (int32_t base : {7000, 70000})
    {
        SCOPED_TRACE(base);
        Object* used =
            ProduceObject(TestCloneAsset::kClassID, base, MemoryLabel::BaseObject, kCreateObjectDefault);
        Object* unused =
            ProduceObject(TestCloneAsset::kClassID, base + 2, MemoryLabel::BaseObject, kCreateObjectDefault);
        ASSERT_NE(nullptr, used);
        used->SetPersistentFlag(true);
        unused->SetPersistentFlag(true);
        // A persistent game object with a component: an asset, deleted when unreferenced.
        Object* prefab =
            ProduceObject(GameObject::kClassID, base + 4, MemoryLabel::BaseObject, kCreateObjectDefault);
        prefab->SetPersistentFlag(true);
        SceneUser(used);

        LogCapture log;
        CollectUnusedAssets(false);
        EXPECT_EQ(used, Object::IDToPointer(base));
        EXPECT_EQ(nullptr, Object::IDToPointer(base + 2));
        EXPECT_EQ(nullptr, Object::IDToPointer(base + 4));
        // The two are the unreferenced asset at base + 2 and the game object at base + 4.
        EXPECT_NE(std::string::npos, log.ConsoleText().find("Unloading 2 unused Assets"))
            << log.ConsoleText();
        used->SetPersistentFlag(false);
        DeleteObjectAndUnpersist(used);
        for (GameObject* gameObject : m_Scene)
            DestroyObjectImmediate(gameObject);
        // The game objects are already destroyed, so the list must be emptied, or the next round
        // and TearDown would destroy them again.
        m_Scene.clear();
    }
}
} // namespace
