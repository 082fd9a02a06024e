/*
 * Tests immediate destruction: the order in which a hierarchy goes, what becomes of a lone
 * component, and the calls that are refused. Two records are compared with expected lists:
 * s_Deleted, filled by event listeners as objects are deleted, and TestRecorder::s_Log, filled by
 * the recorder's own callbacks. Refusals are read from a LogCapture made before the call under
 * test. Objects are looked up by instance ID after destruction, since references to them no longer
 * hold.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/DestroyObject.h"
#include "tests/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

namespace
{
using DestroyObjectTest = GameObjectTest;

// At file scope because the listener is a plain function and cannot capture a local. The fixture
// does not clear it, so a test that reads it clears it first.
std::vector<std::string> s_Deleted;

// Records each object's deletion as "<game object name>/<class name>".
void RecordDeletion(void* userData, Object*, int eventKind)
{
    // Other event kinds are ignored. The label is copied, so the record does not depend on the
    // labels vector afterwards.
    if (eventKind == kObjectEventDeleted)
        s_Deleted.push_back(*static_cast<std::string*>(userData));
}

// Builds the labels while the objects are whole, so that the listener needs nothing from an object
// that is being deleted.
void WatchDeletion(GameObject& gameObject, std::vector<std::string>& labels)
{
    // The hierarchy test stores 11 labels: three each for Root, Child and Grandchild, and two for
    // Sibling. That is below 64, so push_back does not move the strings; a 65th label could.
    labels.reserve(64); // the listeners keep pointers into it
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        labels.push_back(std::string(gameObject.GetName()) + "/" + component->GetClassName());
        component->AddEventListener(&RecordDeletion, &labels.back());
    }
    labels.push_back(std::string(gameObject.GetName()) + "/GameObject");
    gameObject.AddEventListener(&RecordDeletion, &labels.back());
}
} // namespace

TEST_F(DestroyObjectTest, HierarchyGoesDescendantsFirstEachAfterItsComponents)
{
    Transform& root = MakeTransform("Root");
    Transform& child = MakeTransform("Child", &root);
    Transform& grandchild = MakeTransform("Grandchild", &child);
    Transform& sibling = MakeTransform("Sibling", &root);
    Transform& keeper = MakeTransform("Keeper");
    // Gives the destroyed root a parent that survives, for the check on Keeper's child count at
    // the end.
    root.SetParent(&keeper);
    // Sibling gets no recorder, so it is absent from s_Log and shows up in s_Deleted alone.
    for (Transform* t : {&root, &child, &grandchild})
        AddTestComponent<TestRecorder>(*t->GetGameObject());
    std::vector<std::string> labels;
    for (Transform* t : {&root, &child, &grandchild, &sibling})
        WatchDeletion(*t->GetGameObject(), labels);
    // Cleared after the set-up, because adding recorders can itself write wake-up and message
    // entries.
    s_Deleted.clear();
    TestRecorder::s_Log.clear();

    DestroyObjectImmediate(root.GetGameObject());

    // The two passes run in opposite directions: deactivation goes from the deepest object up,
    // preparation from the root down, and the last deactivation comes before the first
    // preparation. The 3 is the DeactivateOperation value as a number.
    EXPECT_EQ(TestRecorder::s_Log,
              (std::vector<std::string>{"deactivate Grandchild 3", "deactivate Child 3", "deactivate Root 3",
                                        "prepare Root", "prepare Child", "prepare Grandchild"}));
    // Children go in their order under Root, Child's whole branch before Sibling. Within one
    // object the components go in list order and the game object itself last.
    EXPECT_EQ(s_Deleted,
              (std::vector<std::string>{"Grandchild/Transform", "Grandchild/TestRecorder",
                                        "Grandchild/GameObject", "Child/Transform", "Child/TestRecorder",
                                        "Child/GameObject", "Sibling/Transform", "Sibling/GameObject",
                                        "Root/Transform", "Root/TestRecorder", "Root/GameObject"}));
    EXPECT_EQ(keeper.GetChildrenCount(), 0);
}

TEST_F(DestroyObjectTest, ComponentIsDeactivatedPreparedAndDetached)
{
    GameObject& gameObject = MakeGameObject("Holder");
    TestRecorder& recorder = AddTestComponent<TestRecorder>(gameObject);
    // Taken now, because the recorder reference dangles once the component is destroyed.
    const int id = recorder.GetInstanceID();
    TestRecorder::s_Log.clear();

    DestroyObjectImmediate(&recorder);
    // Destroying a component by itself passes operation 2, where destroying its game object passes
    // 3.
    EXPECT_EQ(TestRecorder::s_Log, (std::vector<std::string>{"deactivate Holder 2", "prepare Holder"}));
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // The transform is what remains. With the recorder gone, no component handles a message, so
    // the supported mask falls back to zero.
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    EXPECT_EQ(gameObject.GetSupportedMessages(), 0u);
}

TEST_F(DestroyObjectTest, Refusals)
{
    GameObject& gameObject = MakeGameObject("Busy");
    TestRecorder& recorder = AddTestComponent<TestRecorder>(gameObject);
    LogCapture log;

    // The switch outlasts the calls, so it is turned off before the checks; left on, it would also
    // block the destruction in TearDown. Both objects must survive, as the rest of the test uses
    // them.
    SetImmediateDestroyForbidden(true);
    DestroyObjectImmediate(&recorder);
    DestroyObjectImmediate(&gameObject);
    SetImmediateDestroyForbidden(false);
    EXPECT_TRUE(log.Contains("Destroying components immediately is not permitted during physics "
                             "trigger/contact, animation event callbacks "
                             "or OnValidate. You must use Destroy instead."));
    EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics "
                             "trigger/contact, animation event callbacks "
                             "or OnValidate. You must use Destroy instead."));

    // A transform cannot be destroyed alone; it goes with its game object, as the hierarchy test
    // shows.
    DestroyObjectImmediate(gameObject.QueryTransform());
    EXPECT_TRUE(log.Contains("Can't destroy Transform component of 'Busy'."));

    // From inside a deactivation pass: neither the component nor its game object may go.
    static TestRecorder* s_Recorder;
    // A lambda converts to a plain function pointer only without captures, so the recorder is
    // reached through a static.
    s_Recorder = &recorder;
    TestRecorder::s_OnDeactivate = [](TestRecorder& self)
    {
        DestroyObjectImmediate(s_Recorder);
        DestroyObjectImmediate(self.GetGameObject());
    };
    gameObject.Deactivate();
    // Must be cleared before TearDown, whose destruction deactivates the recorder and would run
    // the hook again.
    TestRecorder::s_OnDeactivate = nullptr;
    EXPECT_TRUE(log.Contains("Cannot destroy Component while GameObject is being activated or deactivated."));
    EXPECT_TRUE(log.Contains("Cannot destroy GameObject while it is being activated or deactivated."));
    // Finding the recorder shows that both refused calls left the game object and its component in
    // place.
    EXPECT_EQ(gameObject.FindComponentOfExactClass(TestRecorder::kClassID), &recorder);
}

TEST_F(DestroyObjectTest, DestroyingAgainFromPreparationIsRefused)
{
    GameObject& gameObject = MakeGameObject("Twice");
    AddTestComponent<TestRecorder>(gameObject);
    const int id = gameObject.GetInstanceID();
    // Being prepared for destruction, a component asks to destroy its game object again.
    TestRecorder::s_OnPrepare = [](TestRecorder& self) { DestroyObjectImmediate(self.GetGameObject()); };
    LogCapture log;
    // The outer call prepares the recorder, whose hook makes the inner call on the same game
    // object. The inner one is refused with the message below, and the outer one carries on.
    DestroyObjectImmediate(&gameObject);
    EXPECT_TRUE(log.Contains("Destroying object multiple times. Don't use DestroyImmediate on the same "
                             "object in OnDisable or OnDestroy."));
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "the first destruction still completes";
}
