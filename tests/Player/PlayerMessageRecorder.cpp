/*
 * Turns each message a recorder component receives into one line of a log shared by all recorders,
 * which tests clear before an action and compare afterwards. InitializeClass binds the same
 * handler to three messages, and the handler builds the line from the message name, the owner's
 * name and, if the data carries one, the integer or boolean argument. The log and the cancel flag
 * are static, so they outlive any recorder and must be reset by the tests that use them.
 */
#include "tests/Player/PlayerMessageRecorder.h"

#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/PlayerInitialization.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TestPlayerMessageRecorder, kConcreteClass,
                                            &TestPlayerMessageRecorder::InitializeClass, nullptr, nullptr)

std::vector<std::string> TestPlayerMessageRecorder::s_Log;
bool TestPlayerMessageRecorder::s_CancelQuit = false;

namespace
{
void LogMessage(Object* receiver, int messageID, MessageData& data)
{
    const GameObject* owner = static_cast<Component*>(receiver)->GetGameObject();
    std::string entry = std::string(GetMessageDispatchTable()->GetMessageName(messageID)) + " " +
                        (owner ? owner->GetName() : "(none)");
    if (data.type == kIntParameter || data.type == kBoolParameter)
        entry += " " + std::to_string(data.GetInt());
    TestPlayerMessageRecorder::s_Log.push_back(entry);
    // The line is already in the log at this point, so a cancelled quit is still recorded as
    // heard.
    if (messageID == kOnApplicationQuit.id && TestPlayerMessageRecorder::s_CancelQuit)
        SetPlayerQuitRequested(false);
}
} // namespace

TestPlayerMessageRecorder::TestPlayerMessageRecorder(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode)
{
}

void TestPlayerMessageRecorder::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnApplicationPause, &LogMessage, kBoolParameter);
    RegisterEngineMessageHandler(kClassID, kOnApplicationQuit, &LogMessage);
    RegisterEngineMessageHandler(kClassID, kOnLevelWasLoaded, &LogMessage, kIntParameter);
}

GameObject* CreateRecordingGameObject(const char* name)
{
    return CreateGameObjectWithComponents(name, {"Transform", "TestPlayerMessageRecorder"});
}
