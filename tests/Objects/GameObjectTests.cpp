/*
 * Exercises game objects from creation to repair: activation down a transform tree, tags, layers,
 * hide flags, names, message masks, component queries and broken component lists. Many tests
 * attach recorder components, act on the game object, and compare the recorders' static log with
 * an exact expected sequence. That log and the global manager's node lists are shared state, so a
 * test clears the log after its set-up and just before the step it measures. A LogCapture has to
 * exist before the call whose message it should catch.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Objects/TagRegistry.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

namespace
{
using GameObjectTests = GameObjectTest;

typedef std::vector<std::string> Log;

// The wake-ups and deactivations recorded, without the messages sent meanwhile.
Log ActivationEvents()
{
    Log events;
    for (const std::string& entry : TestRecorder::s_Log)
    {
        // With a start position of 0, rfind can match nowhere but the front, so this is a prefix
        // test: "awake Child" is kept, "message OnLayersChanged Layered" is not.
        if (entry.rfind("awake ", 0) == 0 || entry.rfind("deactivate ", 0) == 0)
            events.push_back(entry);
    }
    return events;
}

// Compares addresses, not names, so a different object with the same name does not count as a
// member.
bool InList(const GameObjectList& list, const GameObject& gameObject)
{
    for (GameObject* member : list)
    {
        if (member == &gameObject)
            return true;
    }
    return false;
}
} // namespace

TEST_F(GameObjectTests, CreatedWithTransformIsActiveAndNamed)
{
    GameObject* gameObject = CreateGameObjectWithTransform(nullptr);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer; the component
    // count is asserted for the same reason before index 0 is read.
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "New Game Object");
    ASSERT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), Transform::kClassID);
    EXPECT_EQ(gameObject->QueryTransform()->GetGameObject(), gameObject);
    EXPECT_TRUE(gameObject->IsActiveInHierarchy());
    // An active game object without a tag belongs in m_ActiveNodes; tagged ones are kept in
    // another list.
    EXPECT_TRUE(InList(GetGameObjectManager().m_ActiveNodes, *gameObject));
    EXPECT_STREQ(gameObject->QueryTransform()->GetName(), "New Game Object");
    DestroyObjectImmediate(gameObject);
}

TEST_F(GameObjectTests, DeactivationTellsDescendantsFirstAndSkipsInactiveOnes)
{
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    Transform& grandchild = MakeTransform("Grandchild", &child);
    Transform& sleeping = MakeTransform("Sleeping", &root);
    for (Transform* t : {&root, &child, &grandchild, &sleeping})
        AddTestComponent<TestRecorder>(*t->GetGameObject());
    // This writes a deactivation entry of its own, which the clear below removes. What remains in
    // the log is then caused by the root alone.
    sleeping.GetGameObject()->Deactivate();
    TestRecorder::s_Log.clear();

    root.GetGameObject()->Deactivate();
    // The walk goes Root, Child, Grandchild, but the entries come out deepest first, so a parent
    // is told after its descendants. Sleeping is missing because it was already inactive and must
    // not be told twice.
    EXPECT_EQ(ActivationEvents(),
              (Log{"deactivate Grandchild 0", "deactivate Child 0", "deactivate Root 0"}));
    // Two separate states: the object's own flag stays true, while the state in the hierarchy
    // turns false because an ancestor is inactive. Keeping the own flag is what lets the subtree
    // come back when the root is activated.
    EXPECT_FALSE(grandchild.GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(grandchild.GetGameObject()->IsActive());
    EXPECT_FALSE(InList(GetGameObjectManager().m_ActiveNodes, *child.GetGameObject()));

    // Activating wakes the subtree after the walk, descendants first; the game object that is
    // inactive itself stays asleep.
    TestRecorder::s_Log.clear();
    root.GetGameObject()->Activate();
    EXPECT_EQ(ActivationEvents(), (Log{"awake Grandchild", "awake Child", "awake Root"}));
    EXPECT_TRUE(InList(GetGameObjectManager().m_ActiveNodes, *child.GetGameObject()));
    // Its own flag was cleared before the root went down, so waking the parent is not enough.
    EXPECT_FALSE(sleeping.GetGameObject()->IsActiveInHierarchy());
}

TEST_F(GameObjectTests, ActivatingUnderAnInactiveParentOnlySetsTheFlag)
{
    Transform& parent = MakeTransform("Parent");
    parent.GetGameObject()->Deactivate();
    // Created inactive, so parenting it below and adding the recorder wake nothing.
    GameObject& child = MakeGameObject("Child", false);
    AddTestComponent<TestRecorder>(child);
    child.QueryTransform()->SetParent(&parent);
    TestRecorder::s_Log.clear();

    // Sets the child's own flag, but the inactive parent still holds it back: no awake entry is
    // written and the object does not enter the manager's active list.
    child.Activate();
    EXPECT_TRUE(child.IsActive());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(ActivationEvents().empty());
    EXPECT_FALSE(InList(GetGameObjectManager().m_ActiveNodes, child));

    parent.GetGameObject()->Activate();
    // The flag set earlier takes effect now, without another call on the child. Parent carries no
    // recorder, so its own activation leaves no entry.
    EXPECT_EQ(ActivationEvents(), Log{"awake Child"});
    EXPECT_TRUE(child.IsActiveInHierarchy());

    // Moving under an inactive parent deactivates; SetActiveRecursively reaches every flag.
    Transform& inactive = MakeTransform("Inactive");
    inactive.GetGameObject()->Deactivate();
    TestRecorder::s_Log.clear();
    child.QueryTransform()->SetParent(&inactive);
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_EQ(ActivationEvents(), Log{"deactivate Child 0"});
    // The child is already inactive in the hierarchy here, yet its own flag is still true. The
    // recursive call has to clear that flag as well, not stop at objects that are inactive
    // already.
    inactive.GetGameObject()->SetActiveRecursively(false);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(GameObjectTests, ReenteringAnActivationPassIsRefused)
{
    Transform& root = MakeTransform("Root");
    MakeTransform("Child", &root);
    AddTestComponent<TestRecorder>(*root.GetGameObject());
    // Deactivating the game object again from inside its own pass.
    TestRecorder::s_OnDeactivate = [](TestRecorder& self)
    { self.GetGameObject()->ActivateAwakeRecursively(); };
    LogCapture log;
    // The pass reaches the recorder, whose callback starts a second pass on the same object. The
    // inner call is refused with a message, and the outer one carries on to its end.
    root.GetGameObject()->Deactivate();
    EXPECT_TRUE(log.Contains("GameObject is already being activated or deactivated."));
    // The refused call must not leave the activating mark set, or later passes on this object
    // would be refused too.
    EXPECT_FALSE(root.GetGameObject()->IsActivating());
    EXPECT_FALSE(root.GetGameObject()->IsActiveInHierarchy());
}

TEST_F(GameObjectTests, PersistentGameObjectIsNeverActive)
{
    GameObject& gameObject = MakeGameObject("Asset", false);
    gameObject.SetPersistentFlag(true);
    // Activate still sets the object's own flag, but a persistent object is kept out of the active
    // state even though no inactive parent stands in the way.
    gameObject.Activate();
    EXPECT_TRUE(gameObject.IsActive());
    EXPECT_FALSE(gameObject.IsActiveInHierarchy());
    gameObject.SetPersistentFlag(false);
}

TEST_F(GameObjectTests, TagMovesBetweenTheActiveLists)
{
    GameObjectManager& manager = GetGameObjectManager();
    GameObject& gameObject = MakeGameObject("Player");
    GameObject& inactive = MakeGameObject("Ghost", false);

    // A tagged active object sits in m_TaggedNodes and must leave m_ActiveNodes; being in both
    // lists would make a walk over the two visit it twice.
    gameObject.SetTag(6);
    EXPECT_TRUE(InList(manager.m_TaggedNodes, gameObject));
    EXPECT_FALSE(InList(manager.m_ActiveNodes, gameObject));
    EXPECT_EQ(FindGameObjectWithTag(6), &gameObject);
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr) << "untagged game objects are not searched";

    // Ghost carries the same tag but is inactive, so the search below has to return Player alone.
    inactive.SetTag(6);
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(6, tagged);
    EXPECT_EQ(tagged, std::vector<GameObject*>{&gameObject});

    // Tag 0 means untagged, so the object moves back to the plain active list.
    gameObject.SetTag(0);
    EXPECT_TRUE(InList(manager.m_ActiveNodes, gameObject));
    EXPECT_FALSE(InList(manager.m_TaggedNodes, gameObject));
}

TEST_F(GameObjectTests, LayerRange)
{
    GameObject& gameObject = MakeGameObject("Layered");
    AddTestComponent<TestRecorder>(gameObject);
    TestRecorder::s_Log.clear();

    gameObject.SetLayer(31);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    // Compares the whole log rather than the filtered events, so a second message for the same
    // change would fail the test.
    EXPECT_EQ(TestRecorder::s_Log, Log{"message OnLayersChanged Layered"});

    LogCapture log;
    // The first value past the range. It is refused with a message and the layer stays at 31; it
    // is neither clamped nor wrapped to 0.
    gameObject.SetLayer(32);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    EXPECT_TRUE(
        log.Contains("A game object can only be in one layer. The layer needs to be in the range [0...31]"));
}

TEST_F(GameObjectTests, HideFlagsAndNamesReachTheComponents)
{
    GameObject& gameObject = MakeGameObject("Hidden");
    TestRecorder& before = AddTestComponent<TestRecorder>(gameObject);

    // Only the low four bits are kept; every component takes the same value.
    gameObject.SetHideFlags(0x10 | kDontSave | kHideInHierarchy);
    // 0x10 is the fifth bit, just outside the low four (0x0F), so it is masked away and the two
    // named flags remain.
    EXPECT_EQ(gameObject.GetHideFlags(), kDontSave | kHideInHierarchy);
    EXPECT_EQ(before.GetHideFlags(), kDontSave | kHideInHierarchy);
    EXPECT_EQ(gameObject.QueryTransform()->GetHideFlags(), kDontSave | kHideInHierarchy);
    // A component added later is given its game object's flags.
    TestDerivedRecorder& after = AddTestComponent<TestDerivedRecorder>(gameObject);
    EXPECT_EQ(after.GetHideFlags(), kDontSave | kHideInHierarchy);

    // A component's name is its game object's, and naming it names the game object.
    after.SetName("Renamed");
    EXPECT_STREQ(gameObject.GetName(), "Renamed");
    EXPECT_STREQ(before.GetName(), "Renamed");
    // Without a game object it is its class name, and naming it changes nothing.
    gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&after));
    // Removal detaches the component without destroying it, so it can still be asked for its name.
    EXPECT_STREQ(after.GetName(), "TestDerivedRecorder");
    after.SetName("Ignored");
    EXPECT_STREQ(after.GetName(), "TestDerivedRecorder");
    EXPECT_STREQ(gameObject.GetName(), "Renamed");
    // No game object holds this component any more, so destroying one would not take it along; the
    // test has to do it.
    DestroyObjectImmediate(&after);
}

TEST_F(GameObjectTests, MessageMaskFollowsTheComponents)
{
    GameObject& gameObject = MakeGameObject("Masked");
    TestRecorder& quiet = AddTestComponent<TestRecorder>(gameObject);
    EXPECT_EQ(gameObject.GetSupportedMessages(), kTransformChangedMessageMask)
        << "the recorder handles OnTransformChanged";
    // Adding the recorder may already have raised the count, so the checks below compare with this
    // value and not with zero.
    const int callsBefore = quiet.m_MaskChangedCalls;

    // A component that handles nothing leaves the mask and tells nobody.
    AddTestComponent<TestMeshFilter>(gameObject);
    EXPECT_EQ(gameObject.GetSupportedMessages(), kTransformChangedMessageMask);
    EXPECT_EQ(quiet.m_MaskChangedCalls, callsBefore);

    // Changing what a component handles does not reach the game object by itself;
    // UpdateMessageMask has to be called to gather the bits again. Because the combined mask then
    // differs from the old one, the recorder is told exactly once.
    quiet.m_HandledMask = kCollisionStayMessageMask;
    gameObject.UpdateMessageMask();
    EXPECT_EQ(gameObject.GetSupportedMessages(), kTransformChangedMessageMask | kCollisionStayMessageMask);
    EXPECT_EQ(quiet.m_MaskChangedCalls, callsBefore + 1);
}

TEST_F(GameObjectTests, ComponentQueries)
{
    GameObject& gameObject = MakeGameObject("Queries");
    TestRecorder& first = AddTestComponent<TestRecorder>(gameObject);
    TestDerivedRecorder& derived = AddTestComponent<TestDerivedRecorder>(gameObject);

    EXPECT_EQ(gameObject.FindComponentOfExactClass(TestDerivedRecorder::kClassID), &derived);
    // The derived recorder would match too, but the first match in list order wins.
    EXPECT_EQ(gameObject.FindComponentDerivedFrom(TestRecorder::kClassID), &first);
    EXPECT_EQ(gameObject.CountComponentsDerivedFrom(TestRecorder::kClassID), 2);
    // The transform is a component as well: Transform at index 0, the recorder at 1 and the
    // derived one at 2 make three.
    EXPECT_EQ(gameObject.CountComponentsDerivedFrom(Component::kClassID), 3);
    EXPECT_EQ(gameObject.GetComponentIndex(&derived), 2);

    Transform& child = MakeTransform("Child", gameObject.QueryTransform());
    TestRecorder& below = AddTestComponent<TestRecorder>(*child.GetGameObject());
    // The child has no component of this class, so the search climbs to its parent. The next check
    // shows that it starts at the object itself: the child's own recorder is found before the
    // parent's.
    EXPECT_EQ(FindAncestorComponentOfExactClass(*child.GetGameObject(), TestDerivedRecorder::kClassID),
              &derived);
    EXPECT_EQ(FindAncestorComponent(*child.GetGameObject(), TestRecorder::kClassID), &below);

    child.GetGameObject()->Deactivate();
    std::vector<Component*> active;
    // With false, components on inactive children are left out, so the child's recorder is missing
    // here. GetComponentsInHierarchy below includes it, after those of the parent.
    gameObject.GetComponentsInChildren(false, TestRecorder::kClassID, active);
    EXPECT_EQ(active, (std::vector<Component*>{&first, &derived}));
    std::vector<Component*> all;
    gameObject.GetComponentsInHierarchy(TestRecorder::kClassID, all);
    EXPECT_EQ(all, (std::vector<Component*>{&first, &derived, &below}));
}

TEST_F(GameObjectTests, ConsistencyRepairOfComponentLists)
{
    GameObject& gameObject = MakeGameObject("Broken");
    Transform& extra = MakeTransform("Other");
    GameObject* previousOwner = extra.GetGameObject();
    // A second transform sneaks into the list, as inconsistent data would have it.
    previousOwner->RemoveComponentAtIndex(0);
    // The game object now lists two transforms, its own first. The repair keeps that one and moves
    // the extra to a new game object, which brings the count back to 1.
    gameObject.AddComponentSilently(&extra);

    LogCapture log;
    gameObject.CheckConsistency();
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    ASSERT_NE(extra.GetGameObject(), nullptr);
    EXPECT_STREQ(extra.GetGameObject()->GetName(), "!! ORPHAN TRANSFORM !!");
    EXPECT_TRUE(log.Contains(
        "Object has multiple transform components. Created dummy GameObject and added transform to it!"));
    // CheckConsistency created this object and the test has no other handle on it, so the pointer
    // is kept for destroying it at the end.
    GameObject* orphan = extra.GetGameObject();

    // Without any transform one is added.
    previousOwner->CheckConsistency();
    // previousOwner lost its transform at the start of the test, so it is the case with none.
    EXPECT_TRUE(log.Contains("Transform component could not be found on game object. Adding one!"));
    EXPECT_NE(previousOwner->QueryTransform(), nullptr);
    DestroyObjectImmediate(orphan);
}

TEST_F(GameObjectTests, MainCameraIsTheFirstEnabledOneTaggedSo)
{
    GameObject& disabled = MakeGameObject("Disabled");
    GameObject& enabled = MakeGameObject("Enabled");
    GameObject& untagged = MakeGameObject("Untagged");
    TestCamera& off = AddTestComponent<TestCamera>(disabled);
    TestCamera& on = AddTestComponent<TestCamera>(enabled);
    AddTestComponent<TestCamera>(untagged);
    off.SetEnabled(false);
    // Two cameras are enabled at this point, but none of the game objects has the tag yet.
    EXPECT_EQ(FindMainCamera(), nullptr);
    disabled.SetTag(kMainCameraTag);
    enabled.SetTag(kMainCameraTag);
    // Disabled was tagged first, but its camera is switched off, so the search passes over it.
    EXPECT_EQ(FindMainCamera(), &on);
    off.SetEnabled(true);
    // Both tagged cameras qualify now, and the one on the object created and tagged first is
    // returned.
    EXPECT_EQ(FindMainCamera(), &off);
}
