/*
 * These tests cover the links between transforms: path lookup, search from the roots, refused
 * reparenting, and repair of parent and child lists that disagree. Disagreeing links are made by
 * building a transform's serialized bytes and reading them over an existing object, which leaves
 * the other end of each link untouched. The damage then shows when an accessor or CheckConsistency
 * resolves the links, so a LogCapture is created after the setup and before the call whose
 * messages are checked.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/PersistentObjectStore.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Objects/GameObjectTestClasses.h"
#include "tests/Objects/SerializedBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using TransformHierarchyTest = GameObjectTest;

// Accepts null because a failed lookup is a normal value in these tests, and the failure message
// must be printable then too.
const char* NameOf(Transform* transform)
{
    return transform != nullptr ? transform->GetGameObject()->GetName() : "null";
}

// A transform's serialized fields as a loader sees them (references as instance IDs): its game
// object, identity placement, the children, the father.
dynamic_array<uint8_t> TransformBytes(const Transform& transform, const std::vector<int32_t>& children,
                                      int32_t father)
{
    // The order of these writes is the layout being read back. With w last, the ten floats are
    // rotation 0,0,0,1, position 0,0,0 and scale 1,1,1, so loading links also resets the
    // transform's placement.
    SerializedBytes bytes;
    bytes.Reference(transform.GetGameObject())
        .Floats({0, 0, 0, 1, 0, 0, 0, 1, 1, 1})
        .Int(static_cast<int32_t>(children.size()));
    // IDs are written as given, unchecked, so a test can list a child twice or name an object that
    // does not exist.
    for (int32_t child : children)
        bytes.Reference(child);
    return bytes.Reference(father).Buffer();
}

// Writes one transform's view of its links and nothing else: to get a consistent pair, call it for
// the father and for the child. A null father becomes ID 0; the children must not be null, since
// their IDs are read here.
void LoadLinks(Transform& transform, const std::vector<Transform*>& children, Transform* father)
{
    std::vector<int32_t> childIDs;
    for (Transform* child : children)
        childIDs.push_back(child->GetInstanceID());
    ReadObjectFromMemory(
        transform, TransformBytes(transform, childIDs, father != nullptr ? father->GetInstanceID() : 0), 0);
}
} // namespace

// Two children named A and two transforms named B make the order of the search visible. Results
// are compared as pointers, so finding the wrong B fails although its name is right.
TEST_F(TransformHierarchyTest, FindByPath)
{
    // Root
    //   A (C, .x)  A (B)  B
    Transform& root = MakeTransform("Root");
    Transform& firstA = MakeTransform("A", &root);
    Transform& secondA = MakeTransform("A", &root);
    Transform& rootB = MakeTransform("B", &root);
    Transform& c = MakeTransform("C", &firstA);
    Transform& dotted = MakeTransform(".x", &firstA);
    Transform& nestedB = MakeTransform("B", &secondA);

    struct Row
    {
        const char* name;
        Transform* from;
        const char* path;
        Transform* expected;
    };
    // For "A/B" the first A holds just C and .x, so the search must go back and try the second A,
    // whose B is nestedB. Stopping at the first A would give null, and rootB would be wrong too.
    const Row rows[] = {
        {"empty path is the transform itself", &root, "", &root},
        {"parent of a root", &root, "..", nullptr},
        {"parent", &c, "..", &firstA},
        {"sibling through the parent", &firstA, "../B", &rootB},
        {"second name under the first match that has it", &root, "A/B", &nestedB},
        {"second name under the first match", &root, "A/C", &c},
        {"missing leaf", &root, "A/Missing", nullptr},
        {"names may start with a dot", &firstA, ".x", &dotted},
        {"trailing slash", &root, "A/", &firstA},
        {"no partial names", &root, "Ro", nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.from->FindByPath(row.path), row.expected) << NameOf(row.from->FindByPath(row.path));
    }
}

// Three objects share the name Menu: an active one below Other, an inactive one, and an active
// root. Each search must pick the right one by its place and its active state.
TEST_F(TransformHierarchyTest, RootSearchSkipsChildrenAndInactiveRoots)
{
    Transform& other = MakeTransform("Other");
    Transform& nestedMenu = MakeTransform("Menu", &other);
    MakeGameObject("Menu", false);
    Transform& menu = MakeTransform("Menu");
    Transform& button = MakeTransform("Button", &menu);

    EXPECT_EQ(FindTransformByRootPath("/Menu"), &menu);
    EXPECT_EQ(FindTransformByRootPath("Menu"), &nestedMenu)
        << "without the slash any active game object of that name will do";
    EXPECT_EQ(FindTransformByRootPath("/Menu/Button"), &button);
    // A leading slash restarts the search at the roots, whichever transform it is called on;
    // Button has no children of its own to match.
    EXPECT_EQ(button.FindByPath("/Menu/Button"), &button);
    EXPECT_EQ(FindTransformByRootPath("/Nothing"), nullptr);
    // After the slash no name is left, and that finds nothing, unlike the empty path on a
    // transform, which returns the transform itself.
    EXPECT_EQ(FindTransformByRootPath("/"), nullptr);

    // With the active root switched off, the nested Menu must not step in for it, because a path
    // with a slash accepts roots alone.
    menu.GetGameObject()->Deactivate();
    EXPECT_EQ(FindTransformByRootPath("/Menu"), nullptr);
}

// Builds a chain of 2100 transforms below the top one, all named N, with a path that names every
// level. The target of the full path exists, so a null result can come from the nesting limit
// alone.
TEST_F(TransformHierarchyTest, PathSearchGivesUpWhenNestedTooDeep)
{
    // Each level is one more nested call; the search stops after 2000 of them.
    Transform* parent = &MakeTransform("N");
    Transform* top = parent;
    std::string path;
    for (int i = 0; i < 2100; ++i)
    {
        parent = &MakeTransform("N", parent);
        path += i == 0 ? "N" : "/N";
    }
    // A path of n names takes 2n - 1 characters, so 1999 characters hold exactly 1000 names and no
    // trailing slash. The top has depth 0, hence depth 1000.
    EXPECT_EQ(top->FindByPath(path.substr(0, 2 * 1000 - 1).c_str())->GetDepth(), 1000);
    EXPECT_EQ(top->FindByPath(path.c_str()), nullptr);
}

// The callback captures nothing, so what it uses is kept in static locals. They are assigned on
// each run, because a static initializer would run just once.
TEST_F(TransformHierarchyTest, ReparentingRefusedDuringActivation)
{
    Transform& parent = MakeTransform("Parent");
    Transform& child = MakeTransform("Child", &parent);
    static Transform* s_Elsewhere;
    static bool s_Moved;
    s_Elsewhere = &MakeTransform("Elsewhere");
    // Starts as true so that the test also fails if the callback never runs; a refused SetParent
    // is what turns it to false.
    s_Moved = true;
    AddTestComponent<TestRecorder>(*child.GetGameObject());

    // Told to deactivate while its parent is inside the pass, a component tries to move away.
    TestRecorder::s_OnDeactivate = [](TestRecorder& self)
    { s_Moved = self.GetGameObject()->QueryTransform()->SetParent(s_Elsewhere); };
    LogCapture log;
    parent.GetGameObject()->Deactivate();
    EXPECT_FALSE(s_Moved);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_TRUE(
        log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
}

// Covers both directions of the repair: a parent drops entries that do not belong to it, and a
// child puts itself back into its parent's list.
TEST_F(TransformHierarchyTest, ConsistencyRepairOfLoadedLinks)
{
    Transform& parent = MakeTransform("Parent");
    Transform& child = MakeTransform("Child", &parent);
    Transform& stranger = MakeTransform("Stranger");
    const int32_t missingID = -999998;

    // The parent lists its child twice, a transform that has another parent, and an object
    // that is gone; the child names the parent.
    std::vector<int32_t> links = {child.GetInstanceID(), stranger.GetInstanceID(), missingID,
                                  child.GetInstanceID()};
    ReadObjectFromMemory(parent, TransformBytes(parent, links, 0), 0);
    // Loading takes the list as it stands, bad entries included; nothing is repaired until
    // CheckConsistency is called.
    ASSERT_EQ(parent.GetChildrenCount(), 4);

    LogCapture log;
    parent.CheckConsistency();
    // Of the four entries, Stranger, the missing ID and the second copy of Child go. Stranger is a
    // root here: not having Parent as its father is enough to be reported as having another
    // parent.
    ASSERT_EQ(parent.GetChildrenCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child has another parent"));
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child can't be loaded"));
    EXPECT_TRUE(log.Contains("CheckConsistency: Transform child is linked multiple times to parent; removed "
                             "extraneous links from parent"));
    EXPECT_EQ(log.Entries().size(), 3u);

    // A transform whose parent does not list it is added back.
    child.RemoveFromParentList();
    // The parent's list is now empty, but Child still names its father, and that is what lets its
    // own check find the list to rejoin.
    ASSERT_EQ(parent.GetChildrenCount(), 0);
    child.CheckConsistency();
    ASSERT_EQ(parent.GetChildrenCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &child);
}

// Loads links that form a closed loop, then walks them up and down. An endless walk would hang the
// test rather than fail an expectation.
TEST_F(TransformHierarchyTest, LoadedParentCycleIsCutInsteadOfLoopingForever)
{
    struct Row
    {
        const char* name;
        int cycleLength; // transforms on the loop
        int leadIn;      // transforms hanging below the loop
    };
    const Row rows[] = {
        {"a transform that is its own parent", 1, 0},
        {"two transforms naming each other", 2, 0},
        {"a loop of three above a short chain", 3, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<Transform*> loop;
        for (int i = 0; i < row.cycleLength; ++i)
            loop.push_back(&MakeTransform("Loop"));
        std::vector<Transform*> chain;
        for (int i = 0; i < row.leadIn; ++i)
            chain.push_back(&MakeTransform("Chain"));

        // Each loop member's father is the next one, and each father lists its child.
        for (int i = 0; i < row.cycleLength; ++i)
        {
            // Father is the next member and child the previous one, both wrapping round. With
            // three members, loop[0] has father loop[1] and child loop[2]; with one, both are
            // itself. Adding cycleLength before subtracting 1 keeps the index from going negative
            // at i = 0.
            Transform* father = loop[(i + 1) % row.cycleLength];
            Transform* child = loop[(i + row.cycleLength - 1) % row.cycleLength];
            std::vector<Transform*> children = {child};
            if (i == 0 && row.leadIn > 0)
                children.push_back(chain.back());
            LoadLinks(*loop[i], children, father);
        }
        for (int i = 0; i < row.leadIn; ++i)
        {
            // The chain runs upwards: with two members chain[0] hangs below chain[1], which hangs
            // below loop[0]. So chain.front() is the lowest transform, and a walk from it enters
            // the loop from outside.
            Transform* father = i + 1 < row.leadIn ? chain[i + 1] : loop[0];
            std::vector<Transform*> children;
            if (i > 0)
                children.push_back(chain[i - 1]);
            LoadLinks(*chain[i], children, father);
        }

        LogCapture log;
        Transform& start = row.leadIn > 0 ? *chain.front() : *loop.front();
        // Walks up and down both terminate: the first resolution cuts the loop once.
        EXPECT_EQ(start.GetPosition(), Vector3f::zero);
        EXPECT_TRUE(start.GetGameObject()->IsActiveInHierarchy());
        Transform& root = start.GetRoot();
        EXPECT_EQ(root.GetParent(), nullptr);
        std::vector<Component*> all;
        root.GetGameObject()->GetComponentsInChildren(true, Transform::kClassID, all);
        // Cutting one link turns the loop into a tree, so each transform must be found once below
        // the new root: 3 + 2 = 5 in the last row.
        EXPECT_EQ(all.size(), static_cast<size_t>(row.cycleLength + row.leadIn));
        for (Transform* t : loop)
            EXPECT_EQ(&t->GetRoot(), &root);
        // One message for all the walks above shows that the cut is lasting, and that later walks
        // find no loop.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(
            log.Contains("Transform parent links form a cycle; the transform was detached from its parent."));
        for (Transform* t : loop)
            t->NotifyTransformChanged(kPositionChanged);
    }
}

// Resolving a father may load objects whose own checks walk up from below a transform whose walk
// is still under way; that walk is no loop.
TEST_F(TransformHierarchyTest, AWalkStartedWhileAFatherLoadsIsNoCycle)
{
    // X <- S <- C; X's father is a file object not yet loaded, and loading it walks up from C.
    Transform& x = MakeTransform("X");
    Transform& s = MakeTransform("S");
    Transform& c = MakeTransform("C");
    // No object has this ID, so resolving X's father has to go through the store installed below.
    constexpr int32_t kUnloadedFather = 0x7ff00002;
    LoadLinks(c, {}, &s);
    LoadLinks(s, {&c}, &x);
    ReadObjectFromMemory(x, TransformBytes(x, {s.GetInstanceID()}, kUnloadedFather), 0);

    struct LoadingStore : IPersistentObjectStore
    {
        Transform* below = nullptr;
        // Runs in the middle of the walk that began at S. It starts a second walk from C, which
        // passes through S and X again, then reports the load as failed.
        Object* LoadObject(int32_t) override
        {
            below->GetParent();
            return nullptr;
        }
    } store;
    store.below = &c;
    IPersistentObjectStore* previous = SetPersistentObjectStore(&store);
    LogCapture log;
    EXPECT_EQ(s.GetParent(), &x);
    // The store is a local object, so the previous one must be back in place before the test
    // returns.
    SetPersistentObjectStore(previous);
    EXPECT_FALSE(log.Contains("form a cycle"));
    EXPECT_EQ(c.GetParent(), &s);
    EXPECT_EQ(s.GetChild(0), &c);
    // The father could not be loaded, so X ends up as a root, while the links below it are
    // untouched.
    EXPECT_EQ(x.GetParent(), nullptr);
}

// The child's own father link decides who owns it. A parent that merely lists the child gets null
// from GetChild, so code that loops over children must allow for null.
TEST_F(TransformHierarchyTest, LoadedChildLinkToAnotherParentIsNotFollowed)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    Transform& c = MakeTransform("C", &b);
    // A claims C, whose own father is B.
    LoadLinks(a, {&c}, nullptr);

    LogCapture log;
    std::vector<Component*> below;
    a.GetGameObject()->GetComponentsInChildren(true, Transform::kClassID, below);
    EXPECT_EQ(below.size(), 1u) << "only A itself";
    EXPECT_EQ(a.GetChild(0), nullptr);
    EXPECT_TRUE(log.Contains("Transform child has another parent; the link is ignored."));
    EXPECT_EQ(c.GetParent(), &b);
}
