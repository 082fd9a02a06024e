/*
 * Covers the functions that serialize whole objects: writing to and reading from memory, copying
 * between objects, collecting referenced objects and building type trees. They all go through an
 * object's own fields, mostly those of SerializeTestAsset, whose strong, weak and array members
 * give each function something to tell apart. The last two tests check the conversion registries,
 * which live and die with the manager, and the time budget for each loading priority.
 */
#include "tests/Persistence/PersistentManagerFixture.h"

#include "Runtime/Core/Threads/ThreadPriority.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/TypeTree.h"

#include <set>

TEST_F(PersistentManagerTest, MemoryRoundTripAndCopyBetweenObjects)
{
    SerializeTestAsset* source = NewAsset("source", 11);
    // The ID is only a number to carry across; the test never dereferences it.
    source->m_Target.SetInstanceID(-12);
    source->m_Samples = dynamic_array<float>({4.0f}, MemoryLabel::BaseObject);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    LogCapture log;
    WriteObjectToMemory(*source, bytes, 0);
    SerializeTestAsset* copy = NewAsset("other");
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->m_Name, "source");
    EXPECT_EQ(copy->m_Value, 11);
    // Without conversion a reference travels as its instance ID.
    EXPECT_EQ(copy->m_Target.GetInstanceID(), -12);
    EXPECT_TRUE(log.Entries().empty());

    // Reading past the buffer's end is reported; the object keeps what was read.
    bytes.resize(6);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(log.Contains("Error while reading serialized data."));

    SerializeTestAsset* destination = NewAsset("destination");
    EXPECT_TRUE(CopyObjectSerializedData(*source, *destination));
    EXPECT_EQ(destination->m_Name, "source");
    // Copying is more than moving bytes: the destination is also told once that loading finished,
    // with the mode for changes made from code.
    EXPECT_EQ(destination->m_FinishModes, std::vector<int>{kFinishLoadingFromCode});
}

TEST_F(PersistentManagerTest, CopyingBetweenClassesIsRefused)
{
    GameObject* gameObject = CreateGameObjectWithTransform("Copied");
    ASSERT_NE(gameObject, nullptr);
    Transform* transform = gameObject->QueryTransform();
    ASSERT_NE(transform, nullptr);
    transform->SetLocalPosition(Vector3f(1, 2, 3));
    SerializeTestAsset* asset = NewAsset("asset");
    LogCapture log;
    EXPECT_FALSE(CopyObjectSerializedData(*transform, *gameObject));
    EXPECT_FALSE(CopyObjectSerializedData(*asset, *gameObject));
    EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
    // The refusal must come before anything is written, so the target keeps its name and its
    // single component, the Transform.
    EXPECT_EQ(std::string(gameObject->GetName()), "Copied");
    EXPECT_EQ(gameObject->GetComponentCount(), 1);
    DestroyGameObjectHierarchy(*gameObject);
}

TEST_F(PersistentManagerTest, CollectingFollowsStrongReferencesThroughCycles)
{
    SerializeTestAsset* a = NewAsset("a");
    SerializeTestAsset* b = NewAsset("b");
    SerializeTestAsset* weak = NewAsset("weak");
    // a and b form a cycle, so collecting must remember what it has visited. The result includes
    // the starting object, and leaves out the asset that is reached only by m_Weak.
    a->m_Target = b;
    b->m_Target = a;
    a->m_Weak = weak;
    std::set<int32_t> ids;
    CollectReferencedObjects(*a, ids);
    EXPECT_EQ(ids, (std::set<int32_t>{a->GetInstanceID(), b->GetInstanceID()}));

    // A long chain costs no stack.
    std::vector<SerializeTestAsset*> chain;
    // Each asset points to the next, 20000 deep. A collector that called itself once per link
    // would need that many stack frames.
    for (int i = 0; i < 20000; ++i)
    {
        chain.push_back(NewAsset("link"));
        if (i > 0)
            chain[i - 1]->m_Target = chain[i];
    }
    // Cleared because a and b from above would otherwise be counted with the chain.
    ids.clear();
    CollectReferencedObjects(*chain.front(), ids);
    EXPECT_EQ(ids.size(), chain.size());
}

TEST_F(PersistentManagerTest, ObjectTypeTreeIsRootedInTheClassName)
{
    SerializeTestAsset* asset = NewAsset("tree");
    TypeTree tree;
    // The tree already has a child when it is passed in, so the lookups below also show that
    // earlier content does not get in the way.
    tree.AddChild();
    BuildObjectTypeTree(*asset, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "SerializeTestAsset");
    const TypeTree* target = TypeTree::FindChildByPath(tree, "m_Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Type, "PPtr<EditorExtension>");
    EXPECT_EQ(target->m_MetaFlag & kStrongReferenceMetaFlag, kStrongReferenceMetaFlag);
    // The offset is measured from the start of the object in memory, so the expected value is
    // computed from the live asset instead of being fixed.
    EXPECT_EQ(target->m_ByteOffset, static_cast<int32_t>(reinterpret_cast<uint8_t*>(&asset->m_Target) -
                                                         reinterpret_cast<uint8_t*>(asset)));
    EXPECT_EQ(target->m_ByteSize, 8);
}

TEST_F(PersistentManagerTest, ConversionRegistriesLiveWithTheManager)
{
    EXPECT_EQ(GetTypeNameConversions("PPtr<FileTexture>"),
              (std::set<std::string>{"PPtr<Texture2D>", "PPtr<Texture>"}));
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
    EXPECT_EQ(GetRenamedFieldOldNames("Camera", "orthographic"), std::set<std::string>{"is ortho graphic"});
    // Destroying the manager must empty both the built-in conversions and the one registered
    // above, so that nothing carries over to the next manager.
    m_Manager.reset();
    EXPECT_TRUE(GetTypeNameConversions("PPtr<FileTexture>").empty());
    EXPECT_TRUE(GetRenamedFieldOldNames("Camera", "orthographic").empty());
    // The fixture's pointer must not stay null for code that runs after this test.
    m_Manager = std::make_unique<PathNamePersistentManager>(2);
}

TEST(IntegrationTimeBudget, FollowsTheLoadingPriority)
{
    EXPECT_EQ(GetIntegrationTimeBudget(kLowPriority), 0.002);
    EXPECT_EQ(GetIntegrationTimeBudget(kBelowNormalPriority), 0.004);
    EXPECT_EQ(GetIntegrationTimeBudget(kNormalPriority), 0.010);
    EXPECT_EQ(GetIntegrationTimeBudget(kHighPriority), 0.050);
    EXPECT_EQ(GetIntegrationTimeBudget(3), 0.004);
    // A value that is no known priority, such as -1, gets the same budget as kBelowNormalPriority
    // and is not clamped to the lowest one.
    EXPECT_EQ(GetIntegrationTimeBudget(-1), 0.004);
}
