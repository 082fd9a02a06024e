/*
 * Checks the asset path index of ResourceManager and the built-in resource index, mostly by
 * comparing instance IDs rather than pointers. Two tests fill a manager in code and pass it
 * through a stream, since reading replaces the old contents and sorts the dependency records. The
 * tests on the file fixture first write objects to a file and forget them, so that a later
 * non-null ID lookup proves the call under test loaded the object. Log captures tell silent misses
 * from reported ones.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/UnloadUnusedAssets.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Player/ResourceManager.h"
#include "tests/Player/PlayerFilesFixture.h"
#include "tests/Player/PlayerTestClasses.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the range's iteration order, so comparing against a literal vector checks the order of
// duplicates too. An empty range gives an empty vector, which is how a missing path shows up.
std::vector<int32_t> IDsInRange(const ResourceManager::Range& range)
{
    std::vector<int32_t> ids;
    for (auto it = range.first; it != range.second; ++it)
        ids.push_back(it->second.GetInstanceID());
    return ids;
}

TEST(ResourceManager, PathsAreLookedUpInLowerCaseAndDuplicatesSurviveTheStream)
{
    ScopedObject<ResourceManager> source;
    source->m_Container.emplace("textures/flag", PPtr<Object>(-20));
    source->m_Container.emplace("textures/flag", PPtr<Object>(-22));
    source->m_Container.emplace("sounds/alarm", PPtr<Object>(-24));
    ResourceManager_Dependency later, earlier;
    // Stored as -10 then -30, the reverse of the order expected after reading, so the check fails
    // if the records merely keep their written order.
    later.m_Object = PPtr<Object>(-10);
    earlier.m_Object = PPtr<Object>(-30);
    source->m_DependentAssets = {later, earlier};

    ScopedObject<ResourceManager> copy;
    // An entry present before reading must be gone afterwards: the stream replaces the container
    // and does not add to it.
    copy->m_Container.emplace("stale", PPtr<Object>(-2));
    CopyThroughStream(*source, *copy);
    // The key was stored in lower case and the query is in mixed case, so a match shows that the
    // query is lowered.
    EXPECT_EQ((std::vector<int32_t>{-20, -22}), IDsInRange(copy->GetPathRange("Textures/FLAG")));
    EXPECT_EQ((std::vector<int32_t>{-24}), IDsInRange(copy->GetPathRange("sounds/alarm")));
    EXPECT_TRUE(IDsInRange(copy->GetPathRange("stale")).empty());
    EXPECT_TRUE(IDsInRange(copy->GetPathRange("missing")).empty());
    // Sorted by the object's instance ID after reading.
    ASSERT_EQ(2u, copy->m_DependentAssets.size());
    EXPECT_EQ(-30, copy->m_DependentAssets[0].m_Object.GetInstanceID());
    EXPECT_EQ(-10, copy->m_DependentAssets[1].m_Object.GetInstanceID());
    EXPECT_TRUE(copy->SkipReferenceTracking());
}

TEST(ResourceManager, KeepsNothingAliveWhenUnusedAssetsAreUnloaded)
{
    // The resource folders are loaded on request, so their contents are not roots.
    ScopedObject<ResourceManager> resources;
    SetManagerInTable(kResourceManagerSlot, resources.Get());
    TestMaterial* material = CreateObjectFromCode<TestMaterial>();
    // Taken before the collection, because the material is expected to be destroyed there and its
    // pointer must not be used afterwards.
    const int32_t materialID = material->GetInstanceID();
    resources->m_Container.emplace("materials/sea", PPtr<Object>(material));
    {
        LogCapture quiet;
        CollectUnusedAssets(true);
    }
    EXPECT_EQ(nullptr, Object::IDToPointer(materialID));
    EXPECT_EQ(resources.Get(), Object::IDToPointer(resources->GetInstanceID()));
}

class ResourceFileTest : public PlayerFilesTest
{
};

// The records form the cycle a to b to c to a, plus a's entry for itself, so a walk that did not
// remember what it had visited would never end.
TEST_F(ResourceFileTest, PreloadingLoadsDependenciesOfDependenciesOnceEach)
{
    // a needs b and itself; b needs c; c needs a (a cycle).
    std::vector<ObjectToWrite> objects;
    // Path IDs 1 to 3 become a, b and c. The fourth object gets no dependency record and serves as
    // the control.
    for (int32_t pathID = 1; pathID <= 4; ++pathID)
        objects.push_back(ObjectToWrite{pathID, CreateObjectFromCode<TestMesh>()});
    WriteFileAndForget("sharedassets0.assets", objects);
    const int32_t a = IDOf("sharedassets0.assets", 1);
    const int32_t b = IDOf("sharedassets0.assets", 2);
    const int32_t c = IDOf("sharedassets0.assets", 3);
    const int32_t unrelated = IDOf("sharedassets0.assets", 4);

    ScopedObject<ResourceManager> resources;
    ResourceManager_Dependency da, db, dc;
    da.m_Object = PPtr<Object>(a);
    da.m_Dependencies = {PPtr<Object>(b), PPtr<Object>(a)};
    db.m_Object = PPtr<Object>(b);
    db.m_Dependencies = {PPtr<Object>(c)};
    dc.m_Object = PPtr<Object>(c);
    dc.m_Dependencies = {PPtr<Object>(a)};
    resources->m_DependentAssets = {da, db, dc};
    ScopedObject<ResourceManager> sorted;
    // Reading sorts the records by instance ID, so preloading is tested on a manager in the state
    // a loaded one has.
    CopyThroughStream(*resources, *sorted);

    // Without this precondition the non-null checks below could pass on objects that were never
    // unloaded.
    ASSERT_EQ(nullptr, Object::IDToPointer(b));
    sorted->PreloadDependencies(a);
    EXPECT_NE(nullptr, Object::IDToPointer(a)); // a depends on itself
    EXPECT_NE(nullptr, Object::IDToPointer(b));
    EXPECT_NE(nullptr, Object::IDToPointer(c));
    EXPECT_EQ(nullptr, Object::IDToPointer(unrelated));
    sorted->PreloadDependencies(unrelated); // no record: nothing happens
    EXPECT_EQ(nullptr, Object::IDToPointer(unrelated));
}

TEST_F(ResourceFileTest, BuiltinResourcesAreFoundByExactClassAndName)
{
    BuiltinResourceManager index;
    {
        // Asking before initialization gives null without a log message, unlike a failed load of a
        // known resource.
        LogCapture log;
        EXPECT_EQ(nullptr, index.GetResource(TestMesh::kClassID, "Cube.fbx")); // not ready yet
        EXPECT_TRUE(log.Entries().empty());
    }

    // Only some of the built-in objects are in this file.
    const std::string path = BuiltinResourceManager::kResourcePath;
    WriteFileAndForget(path, {{10100, CreateObjectFromCode<TestMaterial>()},
                              {10102, CreateObjectFromCode<TestFont>()},
                              {10103, CreateObjectFromCode<TestTexture2D>()},
                              {10202, CreateObjectFromCode<TestMesh>()}});
    index.InitializeDefaultResources();
    ASSERT_TRUE(index.IsReady());
    // The count covers the index's own entries, not the four objects written above.
    EXPECT_EQ(70u, index.GetResources().size());

    // Arial.ttf names two resources: the font at path ID 10102 and the texture at 10103. The class
    // decides which one is returned.
    Object* font = index.GetResource(TestFont::kClassID, "Arial.ttf");
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(TestFont::kClassID, font->GetClassID());
    EXPECT_EQ(IDOf(path, 10102), font->GetInstanceID());
    Object* texture = index.GetResource(TestTexture2D::kClassID, "Arial.ttf");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(IDOf(path, 10103), texture->GetInstanceID());
    EXPECT_NE(nullptr, index.GetResource(TestMesh::kClassID, "Cube.fbx"));

    LogCapture log;
    EXPECT_EQ(nullptr, index.GetResource(Object::kClassID, "Arial.ttf")); // the class must match exactly
    EXPECT_EQ(nullptr, index.GetResource(TestMesh::kClassID, "NoSuchMesh.fbx"));
    EXPECT_TRUE(log.Entries().empty());
    // The log was still empty just above, so the single entry checked next can only come from this
    // lookup.
    EXPECT_EQ(nullptr, index.GetResource(TestMesh::kClassID, "Quad.fbx")); // known, not in the file
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ("The resource Quad.fbx could not be loaded from the resource file!", log.Entries()[0].message);
}
} // namespace
