/*
 * Builds small object trees, copies them with CloneObject or InstantiateObject, and compares the
 * copy with its source. The fixture remembers created roots and copies by instance ID and destroys
 * them after each test. Wake-ups are observed through TestCloneComponent::s_Wakes, a static log
 * that outlives a single test, so it is emptied before each test and again wherever a test counts
 * only the wakes of a copy. The last test stands apart from the fixture and checks block counts
 * and lengths of BlockMemoryCacheWriter directly.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/BlockMemoryCacheWriter.h"
#include "Runtime/Objects/CloneObject.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Objects/CloneTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class CloneObjectTest : public ::testing::Test
{
  protected:
    // The log is static, so entries from an earlier test would otherwise add to the counts checked
    // here.
    void SetUp() override { TestCloneComponent::s_Wakes.clear(); }
    void TearDown() override
    {
        // Looking each ID up again at this point matters: a raw pointer could dangle once an
        // earlier pass of the loop has destroyed its object as part of a hierarchy.
        for (int32_t id : m_Owned)
            DestroyObjectImmediate(Object::IDToPointer(id));
    }

    // Only a parentless object is recorded for TearDown. A child is reached through its root, so a
    // test that detaches a child has to record it itself.
    GameObject* MakeGameObject(const char* name, GameObject* parent = nullptr)
    {
        GameObject* gameObject = CreateGameObjectWithTransform(name);
        if (parent)
            gameObject->QueryTransform()->SetParent(parent->QueryTransform(), 0);
        else
            m_Owned.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    // Appends the recorder after the components already present. The Transform holds index 0, so
    // the first recorder added to an object is found at index 1, the next at index 2.
    TestCloneComponent* AddRecorder(GameObject& gameObject, int value)
    {
        TestCloneComponent* component = CreateObjectFromCode<TestCloneComponent>();
        component->m_Value = value;
        gameObject.AddComponentInternal(component);
        return component;
    }
    // Passes the pointer through unchanged and accepts null, so a clone call can be wrapped
    // directly and its result asserted afterwards. A copy is then cleaned up even if a later
    // ASSERT ends the test early.
    template <class T> T* Own(T* object)
    {
        if (object)
            m_Owned.push_back(object->GetInstanceID());
        return object;
    }

    // By ID: destroying one may take others with it.
    std::vector<int32_t> m_Owned;
};

// The component sits on the middle object of Root > Child > Grandchild. The result must be the
// component's own counterpart, reached through a copied Child that has the copied Grandchild below
// it and nothing above it.
TEST_F(CloneObjectTest, CloningAComponentCopiesItsGameObjectWithDescendantsButNoAncestors)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child", root);
    GameObject* grandchild = MakeGameObject("Grandchild", child);
    TestCloneComponent* component = AddRecorder(*child, 7);
    AddRecorder(*grandchild, 8);
    child->QueryTransform()->SetLocalPosition(Vector3f(1, 2, 3));
    // Drops whatever was logged while the source tree was built, leaving only the wakes of the
    // copies to be counted.
    TestCloneComponent::s_Wakes.clear();

    Object* cloned = Own(CloneObject(component));
    ASSERT_NE(nullptr, cloned);
    ASSERT_TRUE(cloned->IsDerivedFrom(TestCloneComponent::kClassID));
    TestCloneComponent* copy = static_cast<TestCloneComponent*>(cloned);
    EXPECT_NE(component, copy);
    EXPECT_EQ(7, copy->m_Value);
    GameObject* copiedChild = copy->GetGameObject();
    ASSERT_NE(nullptr, copiedChild);
    // Own recorded the component alone. Its game object needs an entry too, as it is the root of
    // the copied hierarchy and no other entry leads to it.
    m_Owned.push_back(copiedChild->GetInstanceID());
    EXPECT_STREQ("Child(Clone)", copiedChild->GetName());
    EXPECT_STREQ("Child", child->GetName());
    Transform* copiedTransform = copiedChild->QueryTransform();
    ASSERT_NE(nullptr, copiedTransform);
    // The copy is a root although its source has a parent, and the local position is carried over
    // as it was.
    EXPECT_EQ(nullptr, copiedTransform->GetParent());
    EXPECT_EQ(Vector3f(1, 2, 3), copiedTransform->GetLocalPosition());
    ASSERT_EQ(1, copiedTransform->GetChildrenCount());
    GameObject* copiedGrandchild = copiedTransform->GetChild(0)->GetGameObject();
    // Only the object at the top of the copied set gets the "(Clone)" suffix; descendants keep
    // their names.
    EXPECT_STREQ("Grandchild", copiedGrandchild->GetName());
    EXPECT_NE(grandchild, copiedGrandchild);
    // The Transform and the one recorder.
    EXPECT_EQ(2, copiedChild->GetComponentCount());
    EXPECT_EQ(1, root->QueryTransform()->GetChildrenCount()); // the source tree is untouched

    // Every copy woke once, from code, after the whole set was copied.
    ASSERT_EQ(2u, TestCloneComponent::s_Wakes.size());
    for (const TestCloneComponent::Wake& wake : TestCloneComponent::s_Wakes)
        EXPECT_EQ(kFinishLoadingFromCode, wake.mode);
}

// Covers both directions of a reference inside the set (root to child component, child component
// to root) and two targets outside it, an asset and an unrelated game object. Inner references
// must be remapped to the copies, while outer ones must keep the original instance ID.
TEST_F(CloneObjectTest, ReferencesInsideTheCopiedSetPointAtTheCopies)
{
    GameObject* root = MakeGameObject("Root");
    GameObject* child = MakeGameObject("Child", root);
    GameObject* outsider = MakeGameObject("Outsider");
    TestCloneAsset* asset = Own(CreateObjectFromCode<TestCloneAsset>());
    TestCloneComponent* toChild = AddRecorder(*root, 1);
    TestCloneComponent* childComponent = AddRecorder(*child, 2);
    TestCloneComponent* toAsset = AddRecorder(*root, 3);
    TestCloneComponent* toOutsider = AddRecorder(*child, 4);
    TestCloneComponent* toRoot = AddRecorder(*child, 5);
    toChild->m_Target = childComponent;
    toAsset->m_Target = asset;
    toOutsider->m_Target = outsider;
    toRoot->m_Target = root;

    GameObject* copy = static_cast<GameObject*>(Own(CloneObject(root)));
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Root(Clone)", copy->GetName());
    // Transform, toChild and toAsset. The indices used below rely on components keeping the order
    // in which they were added: on the child, childComponent is 1, toOutsider 2 and toRoot 3.
    ASSERT_EQ(3, copy->GetComponentCount());
    auto* copiedToChild = static_cast<TestCloneComponent*>(copy->GetComponentAtIndex(1));
    auto* copiedToAsset = static_cast<TestCloneComponent*>(copy->GetComponentAtIndex(2));
    GameObject* copiedChild = copy->QueryTransform()->GetChild(0)->GetGameObject();
    auto* copiedChildComponent = static_cast<TestCloneComponent*>(copiedChild->GetComponentAtIndex(1));
    auto* copiedToOutsider = static_cast<TestCloneComponent*>(copiedChild->GetComponentAtIndex(2));
    auto* copiedToRoot = static_cast<TestCloneComponent*>(copiedChild->GetComponentAtIndex(3));

    EXPECT_EQ(copiedChildComponent->GetInstanceID(), copiedToChild->m_Target.GetInstanceID());
    // Without this check the comparison above would also pass if both sides still named the source
    // component.
    EXPECT_NE(childComponent->GetInstanceID(), copiedChildComponent->GetInstanceID());
    EXPECT_EQ(copy->GetInstanceID(), copiedToRoot->m_Target.GetInstanceID());
    EXPECT_EQ(asset->GetInstanceID(), copiedToAsset->m_Target.GetInstanceID());
    EXPECT_EQ(outsider->GetInstanceID(), copiedToOutsider->m_Target.GetInstanceID());
    EXPECT_EQ(childComponent, toChild->m_Target.Dereference()); // the source keeps its own
}

// Order is checked by position: index 0 must be A, 1 must be B and 2 must be C. Each copied child
// must also point back at the copied parent and be a different Transform from the source child at
// the same index.
TEST_F(CloneObjectTest, ChildrenKeepTheirSiblingOrderUnderTheCopiedParent)
{
    GameObject* root = MakeGameObject("Root");
    const char* names[] = {"A", "B", "C"};
    for (const char* name : names)
        MakeGameObject(name, root);
    GameObject* copy = static_cast<GameObject*>(Own(CloneObject(root)));
    Transform* copiedRoot = copy->QueryTransform();
    ASSERT_EQ(3, copiedRoot->GetChildrenCount());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(names[i]);
        Transform* copiedChild = copiedRoot->GetChild(i);
        EXPECT_STREQ(names[i], copiedChild->GetGameObject()->GetName());
        EXPECT_EQ(copiedRoot, copiedChild->GetParent());
        EXPECT_NE(root->QueryTransform()->GetChild(i), copiedChild);
    }
}

TEST_F(CloneObjectTest, ASingleAssetIsCopiedAloneAcrossManyBlocks)
{
    TestCloneAsset* asset = Own(CreateObjectFromCode<TestCloneAsset>());
    asset->SetName("Flag");
    asset->m_Target = asset; // a reference to itself becomes one to the copy
    // 1000 values of 4 bytes make 4000 bytes, which is more than fifteen blocks of 256 bytes, the
    // block size seen in the writer test below. Distinct values let the comparison notice a block
    // that is lost or out of order.
    for (int32_t i = 0; i < 1000; ++i)
        asset->m_Payload.push_back(i * 3);
    // Counting the live assets of this class before and after shows that the self-reference does
    // not lead to a second copy: the difference must be exactly one.
    std::vector<Object*> before;
    Object::FindAllDerivedObjectPointers(TestCloneAsset::kClassID, &before, false);

    TestCloneAsset* copy = static_cast<TestCloneAsset*>(Own(CloneObject(asset)));
    ASSERT_NE(nullptr, copy);
    std::vector<Object*> after;
    Object::FindAllDerivedObjectPointers(TestCloneAsset::kClassID, &after, false);
    EXPECT_EQ(before.size() + 1, after.size());
    EXPECT_STREQ("Flag(Clone)", copy->GetName());
    EXPECT_EQ(copy->GetInstanceID(), copy->m_Target.GetInstanceID());
    EXPECT_EQ(asset->m_Payload, copy->m_Payload);
    // A null source gives a null result.
    EXPECT_EQ(nullptr, CloneObject(nullptr));
}

// The recorder logs its world position while it wakes. Placing the copy only afterwards would log
// the source's (5, 0, 0) instead of (10, 20, 30), even though the final position would look right.
TEST_F(CloneObjectTest, AnInstantiatedCopyIsPlacedBeforeItWakes)
{
    GameObject* root = MakeGameObject("Root");
    AddRecorder(*root, 1);
    root->QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    TestCloneComponent::s_Wakes.clear();
    // A quarter turn about the y axis: y and w are the sine and cosine of 45 degrees.
    const Quaternionf rotation(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    GameObject* copy = static_cast<GameObject*>(Own(InstantiateObject(root, Vector3f(10, 20, 30), rotation)));
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(1u, TestCloneComponent::s_Wakes.size());
    // The name already carries its suffix at wake-up, so renaming comes before waking as well.
    EXPECT_EQ("Root(Clone)", TestCloneComponent::s_Wakes[0].gameObject);
    EXPECT_EQ(Vector3f(10, 20, 30), TestCloneComponent::s_Wakes[0].position);
    const Quaternionf copied = copy->QueryTransform()->GetRotation();
    EXPECT_NEAR(rotation.y, copied.y, 1e-6f);
    EXPECT_NEAR(rotation.w, copied.w, 1e-6f);
    EXPECT_EQ(Vector3f(5, 0, 0), root->QueryTransform()->GetPosition());
}

// Locking a block creates it together with those before it, and CompleteWriting sets the block
// count from the final length as length / 256 + 1.
TEST(BlockMemoryCacheWriter, BlocksGrowOnDemandAndShrinkToTheWrittenLength)
{
    BlockMemoryCacheWriter writer(MemoryLabel::TempAlloc);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    // Block 3 is the fourth, so blocks 0 to 2 come into being with it.
    writer.LockCacheBlock(3, &begin, &end);
    EXPECT_EQ(4u, writer.GetBlockCount());
    EXPECT_EQ(256, end - begin);
    EXPECT_EQ(writer.GetBlocks()[3], begin);
    writer.UnlockCacheBlock(3);
    EXPECT_EQ(0, writer.GetLockCount());
    // 300 / 256 is 1, plus one gives 2 blocks, so the two surplus blocks are released.
    EXPECT_TRUE(writer.CompleteWriting(300));
    EXPECT_EQ(300u, writer.GetFileLength());
    EXPECT_EQ(2u, writer.GetBlockCount());
    // 512 / 256 is 2, plus one gives 3, so completing can also add a block.
    EXPECT_TRUE(writer.CompleteWriting(512)); // a multiple of the block size keeps one more
    EXPECT_EQ(3u, writer.GetBlockCount());
    EXPECT_EQ("MemoryStream", writer.GetPathName());

    LogCapture log;
    // The content lies in separate blocks and has no single address; asking for one returns null
    // and logs one entry, which the capture takes in.
    EXPECT_EQ(nullptr, writer.GetAddressOfMemory());
    EXPECT_EQ(1u, log.Entries().size());
}
} // namespace
