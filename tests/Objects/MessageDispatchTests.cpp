/*
 * Tests how engine messages get their IDs, how handlers are registered and inherited, and how
 * messages travel to a game object's components or to all active game objects. IDs must be
 * assigned before handlers are registered, and Build must run before a table is asked or used for
 * dispatch. Some tests use local tables over copied records, so the global records and table are
 * not disturbed; the sending tests read the recorders' static log instead. A last test covers a
 * fixed-size list of callbacks.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "tests/Objects/GameObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using MessageDispatchTest = GameObjectTest;

// Written by the three handlers below and cleared right before dispatching, so its order is the
// order of the calls.
std::vector<std::string> s_DispatchCalls;

// Like the other handlers here, it ignores its arguments, which is why the dispatch test can pass
// nullptr as the object.
void SpecificHandler(Object*, int, MessageData&)
{
    s_DispatchCalls.push_back("specific");
}
void BaseHandler(Object*, int, MessageData&)
{
    s_DispatchCalls.push_back("base");
}
void GeneralHandler(Object*, int, MessageData&)
{
    s_DispatchCalls.push_back("general");
}
// Accepts everything, so when a message is reported as not reaching a script class, the table
// itself has ruled it out.
bool CanHandle(Object*, int, MessageData&)
{
    return true;
}

std::vector<EngineMessage*> AllRecords()
{
    std::vector<EngineMessage*> records;
    for (EngineMessage* record = EngineMessage::GetFirst(); record != nullptr; record = record->GetNext())
        records.push_back(record);
    return records;
}
} // namespace

TEST(EngineMessageTest, IdsAreRanksOfTheDispatchedNames)
{
    const std::vector<EngineMessage*> records = AllRecords();
    // Has to hold before front() and back() are called, which are undefined on an empty vector.
    ASSERT_EQ(records.size(), static_cast<size_t>(kEngineMessageRecordCount));
    EXPECT_STREQ(records.front()->name, "OnTriggerEnter");
    EXPECT_STREQ(records.back()->name, "OnRectTransformDimensionsChange");

    // Creating the table fills in the id of the global records, so the rows below can be compared
    // only after this call.
    CreateMessageDispatchTable();
    const MessageDispatchTable& table = *GetMessageDispatchTable();
    EXPECT_EQ(table.GetMessageCount(), 55);
    struct Row
    {
        const EngineMessage& message;
        int id;
    };
    // IDs follow the sorted names, not the list order: OnTriggerEnter is the first record in the
    // list but has ID 45. With 55 messages the last ID is 54, and -1 marks a record that is not
    // dispatched.
    const Row rows[] = {
        {kForceRecreateCollider, 0}, {kOnAnimatorIK, 1},          {kOnCollisionEnter, 9},
        {kOnTransformChanged, 44},   {kOnTriggerEnter, 45},       {kOnWillRenderObject, 51},
        {kShiftLightmapIndex, 54},   {kOnDestroyedComponent, -1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.message.name);
        EXPECT_EQ(row.message.id, row.id);
        // An ID of -1 is no index into the table, so the name and kind are not looked up for it.
        if (row.id >= 0)
        {
            EXPECT_STREQ(table.GetMessageName(row.id), row.message.name);
            EXPECT_EQ(table.GetMessageParameterKind(row.id), row.message.parameterKind);
        }
    }
    EXPECT_EQ(table.FindMessageID("OnDestroyedComponent"), -1);
    EXPECT_EQ(table.HasMessageCallback(TestRecorder::kClassID, kOnDestroyedComponent), false);
}

TEST(EngineMessageTest, ConflictingDefinitionsKeepTheFirst)
{
    // Three copies share one name but differ in parameter kind or options, and the first in the
    // array is the one that counts.
    EngineMessage first = kOnJointBreak;
    EngineMessage otherKind = kOnJointBreak;
    otherKind.parameterKind = kIntParameter;
    EngineMessage otherOptions = kOnJointBreak;
    otherOptions.options = 0;
    EngineMessage* records[] = {&first, &otherKind, &otherOptions};

    LogCapture log;
    MessageDispatchTable table;
    table.AssignMessageIDs(records);
    // One name makes one message, whatever the number of records. The conflicting record still
    // receives the shared ID 0, and each conflict is logged without stopping the assignment.
    EXPECT_EQ(table.GetMessageCount(), 1);
    EXPECT_EQ(table.GetMessageParameterKind(0), kFloatParameter);
    EXPECT_EQ(otherKind.id, 0);
    EXPECT_TRUE(log.Contains("There are conflicting definitions of the message: OnJointBreak. The parameter "
                             "of one message has to be the "
                             "same across all definitions of that message."));
    EXPECT_TRUE(log.Contains("There are conflicting options of the message: OnJointBreak"));
}

TEST(EngineMessageTest, InheritanceGeneralHandlerAndParameterKinds)
{
    // A local table over copies of two records, so the global one stays as the player built it.
    EngineMessage transformChanged = kOnTransformChanged;
    EngineMessage levelLoaded = kOnLevelWasLoaded;
    EngineMessage layersChanged = kOnLayersChanged;
    EngineMessage* records[] = {&transformChanged, &levelLoaded, &layersChanged};
    MessageDispatchTable table;
    table.AssignMessageIDs(records);

    const int base = TestRecorder::kClassID;
    const int derived = TestDerivedRecorder::kClassID;
    const int script = TestMonoBehaviour::kClassID;
    table.RegisterHandler(base, transformChanged, &BaseHandler, kIntParameter);
    table.RegisterHandler(base, layersChanged, &BaseHandler, 0);
    table.RegisterHandler(derived, layersChanged, &SpecificHandler, 0);
    table.RegisterGeneralHandler(script, &GeneralHandler, &CanHandle);
    // A registration whose kind contradicts the message's is refused at build time.
    table.RegisterHandler(TestCamera::kClassID, levelLoaded, &SpecificHandler, kBoolParameter);
    LogCapture log;
    // Inheritance is resolved and mismatched registrations are dropped here, so the capture has to
    // be in place already and the queries have to come after.
    table.Build();
    EXPECT_TRUE(log.Contains("The message: OnLevelWasLoaded in the class with classID: 20 uses a parameter "
                             "type that is different from "
                             "the message's parameter type: 100001 != 100000."));

    EXPECT_TRUE(table.HasMessageCallback(derived, transformChanged)) << "inherited from the base";
    // The refused registration leaves the class without a handler; it is not kept with the wrong
    // kind.
    EXPECT_FALSE(table.HasMessageCallback(TestCamera::kClassID, levelLoaded));
    EXPECT_TRUE(table.HasMessageCallback(script, levelLoaded)) << "sent to scripts";
    EXPECT_FALSE(table.HasMessageCallback(script, transformChanged)) << "never reaches scripts";
    EXPECT_FALSE(table.HasMessageCallback(script, layersChanged));

    s_DispatchCalls.clear();
    MessageData data;
    // Three paths in turn: the derived class has its own handler, then it falls back on its
    // base's, and the script class is served by the general handler.
    table.HandleMessage(nullptr, derived, layersChanged, data);
    table.HandleMessage(nullptr, derived, transformChanged, data);
    table.HandleMessage(nullptr, script, levelLoaded, data);
    // A class's own handler wins over its base's.
    EXPECT_EQ(s_DispatchCalls, (std::vector<std::string>{"specific", "base", "general"}));
}

TEST_F(MessageDispatchTest, SendWalksTheListAsItChanges)
{
    GameObject& gameObject = MakeGameObject("Sender");
    TestRecorder& first = AddTestComponent<TestRecorder>(gameObject);
    TestDerivedRecorder& second = AddTestComponent<TestDerivedRecorder>(gameObject);
    (void)second;
    // The first handler removes the component after it; that one is not called.
    first.m_OnLayersChanged = [](TestRecorder& self)
    {
        GameObject& owner = *self.GetGameObject();
        // The list holds the transform, this recorder and the second one, so the last index, 2, is
        // the second recorder. It disappears while the send is still walking the list.
        owner.RemoveComponentAtIndex(owner.GetComponentCount() - 1);
    };
    TestRecorder::s_Log.clear();
    MessageData data;
    gameObject.SendEngineMessage(kOnLayersChanged, data);
    EXPECT_EQ(TestRecorder::s_Log, std::vector<std::string>{"message OnLayersChanged Sender"});
    // The remaining recorder still handles the message, so the answer stays true after the
    // removal.
    EXPECT_TRUE(gameObject.WillHandleMessage(kOnLayersChanged));
    EXPECT_FALSE(gameObject.WillHandleMessage(kOnApplicationQuit));

    // Sending to one object tests its own class.
    TestRecorder::s_Log.clear();
    MessageData level = MessageData::FromInt(3);
    SendEngineMessageToObject(first, kOnLevelWasLoaded, level);
    // Sent to the game object itself, not to its components, so nothing is logged even though its
    // recorder handles this message. The single entry, ending in the value 3, comes from the call
    // before.
    SendEngineMessageToObject(gameObject, kOnLevelWasLoaded, level);
    EXPECT_EQ(TestRecorder::s_Log, std::vector<std::string>{"message OnLevelWasLoaded Sender 3"});
    // The component was detached during the send and no longer goes away with its game object.
    DestroyObjectImmediate(&second, true);
}

TEST_F(MessageDispatchTest, BroadcastInAscendingInstanceIDOrder)
{
    // Created in this order, so their IDs descend: the last made is reached first.
    GameObject& a = MakeGameObject("A");
    GameObject& b = MakeGameObject("B");
    GameObject& inactive = MakeGameObject("Inactive", false);
    GameObject& c = MakeGameObject("C");
    for (GameObject* gameObject : {&a, &b, &inactive, &c})
        AddTestComponent<TestRecorder>(*gameObject);
    // B, reached before A, deactivates A: A is skipped.
    static GameObject* s_Victim;
    // A static can be used in a lambda without capturing it, so the callback carries no state of
    // its own.
    s_Victim = &a;
    static_cast<TestRecorder*>(b.FindComponentOfExactClass(TestRecorder::kClassID))->m_OnLayersChanged =
        [](TestRecorder&) { s_Victim->Deactivate(); };
    TestRecorder::s_Log.clear();
    MessageData data;
    BroadcastToActiveGameObjects(kOnLayersChanged, data);
    // The order of the visit is C, then B, while Inactive is left out. B's entry is written before
    // its callback deactivates A, and A, though still ahead in the walk, receives no message. A
    // broadcast must therefore test the state when it reaches an object.
    EXPECT_EQ(TestRecorder::s_Log, (std::vector<std::string>{"message OnLayersChanged C",
                                                             "message OnLayersChanged B", "deactivate A 0"}));
    EXPECT_GT(a.GetInstanceID(), c.GetInstanceID());
}

TEST(HookListTest, SlotsFillAndEmpty)
{
    static int s_Count;
    HookList list;
    // Neither lambda captures anything; they reach the counter because it is static. Adding 1 or
    // 10 lets the total tell which callbacks ran.
    auto first = [] { s_Count += 1; };
    auto second = [] { s_Count += 10; };
    // The same callback may be registered repeatedly, and each slot holding it is invoked.
    for (int i = 0; i < HookList::kSlotCount; ++i)
        list.Register(first);
    list.Register(second); // a seventh callback is dropped
    s_Count = 0;
    list.Invoke();
    // Six slots add 1 each. Had the extra callback replaced one of them, the total would be 15.
    EXPECT_EQ(s_Count, 6);
    list.Unregister(first); // clears every slot holding it
    s_Count = 0;
    list.Invoke();
    EXPECT_EQ(s_Count, 0);
    // The slots emptied above can be filled again, and the list now runs this callback once.
    list.Register(second);
    list.Invoke();
    EXPECT_EQ(s_Count, 10);
    EXPECT_NE(GetGlobalHookTable(), nullptr);
}
