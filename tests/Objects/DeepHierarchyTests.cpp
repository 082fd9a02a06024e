// A hierarchy as deep as data can make it: every walk over it (activation, change notification,
// searches, copies, destruction) runs on a stack of its own and finishes.
#include "Runtime/Objects/CloneObject.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/TransformWalk.h"
#include "tests/Objects/GameObjectTestClasses.h"
#include "tests/Objects/SerializedBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using DeepHierarchyTest = GameObjectTest;

// A chain of game objects below the root, linked as data links them (reparenting checks each new
// parent's ancestors, which a chain built link by link would pay once per link).
Transform& MakeChain(Transform& root, int depth)
{
    std::vector<Transform*> chain{&root};
    for (int i = 1; i < depth; ++i)
        chain.push_back(CreateGameObjectWithTransform("Link")->QueryTransform());
    for (int i = 0; i < depth; ++i)
    {
        SerializedBytes bytes;
        bytes.Reference(chain[i]->GetGameObject()).Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1});
        bytes.Int(i + 1 < depth ? 1 : 0);
        if (i + 1 < depth)
            bytes.Reference(chain[i + 1]);
        bytes.Reference(i > 0 ? chain[i - 1]->GetInstanceID() : 0);
        ReadObjectFromMemory(*chain[i], bytes.Buffer(), 0);
    }
    // Resolved from the bottom up, as the deepest is the first asked for its parent.
    EXPECT_EQ(&chain.back()->GetRoot(), &root);
    return *chain.back();
}
} // namespace

// Far deeper than a thread's stack holds frames of a recursive walk.
TEST_F(DeepHierarchyTest, WalksOverAVeryDeepChainFinish)
{
    constexpr int kDepth = 100000;
    Transform& root = MakeTransform("Root");
    Transform& deepest = MakeChain(root, kDepth);
    GameObject& top = *root.GetGameObject();
    GameObject& bottom = *deepest.GetGameObject();
    AddTestComponent<TestRecorder>(top);
    AddTestComponent<TestRecorder>(bottom);

    top.SetActive(false);
    EXPECT_FALSE(bottom.IsActiveInHierarchy());
    root.SetLocalPosition(Vector3f(0, 3, 0));
    EXPECT_EQ(deepest.GetPosition().y, 3.0f);

    std::vector<Component*> recorders;
    top.GetComponentsInChildren(true, TestRecorder::kClassID, recorders);
    EXPECT_EQ(recorders.size(), 2u);
    int visited = 0;
    WalkTransformTree(root,
                      [&visited](Transform&)
                      {
                          ++visited;
                          return 0;
                      });
    EXPECT_EQ(visited, kDepth);
    MessageData data;
    root.BroadcastEngineMessage(kOnLayersChanged, data);

    const int bottomID = bottom.GetInstanceID();
    DestroyObjectImmediate(&top);
    EXPECT_EQ(Object::IDToPointer(bottomID), nullptr);
}

// Activation and copies finish every transform of the subtree, each of which tells its own
// subtree: a shorter chain keeps that quick, and still checks what the walks leave behind.
TEST_F(DeepHierarchyTest, ActivationAndCopiesOfADeepChain)
{
    constexpr int kDepth = 2000;
    Transform& root = MakeTransform("Root");
    Transform& deepest = MakeChain(root, kDepth);
    GameObject& top = *root.GetGameObject();
    GameObject& bottom = *deepest.GetGameObject();
    AddTestComponent<TestRecorder>(bottom);
    top.SetActive(false);
    TestRecorder::s_Log.clear();
    top.SetActive(true);
    EXPECT_TRUE(bottom.IsActiveInHierarchy());
    EXPECT_EQ(std::count(TestRecorder::s_Log.begin(), TestRecorder::s_Log.end(), "awake Link"), 1);

    GameObject* copy = static_cast<GameObject*>(CloneObject(&top));
    ASSERT_NE(copy, nullptr);
    int depth = 0;
    Transform* copiedDeepest = nullptr;
    WalkTransformTree(*copy->QueryTransform(),
                      [&](Transform& t)
                      {
                          ++depth;
                          copiedDeepest = &t;
                          return 0;
                      });
    EXPECT_EQ(depth, kDepth);
    ASSERT_NE(copiedDeepest, nullptr);
    EXPECT_NE(copiedDeepest->GetGameObject()->FindComponentOfExactClass(TestRecorder::kClassID), nullptr);
    DestroyObjectImmediate(copy);
    DestroyObjectImmediate(&top);
}
