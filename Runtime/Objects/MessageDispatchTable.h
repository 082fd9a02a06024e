#pragma once

#include "Runtime/Objects/EngineMessage.h"
#include "Runtime/Objects/MessageForwarder.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class Object;
struct MessageData;

// Which class handles which engine message, frozen at start-up: a bit matrix answers with one bit
// test per receiver, and each class's forwarder (inheritance flattened in) gives the handler.
//
// States: created (IDs assigned, registration open) -> built (matrix valid, registration list
// emptied). Handlers registered after the build are not seen. Main thread only.
class MessageDispatchTable
{
  public:
    // Numbers the records whose option kNotDispatched is clear by their rank in byte-wise name
    // order and writes the IDs back into every record (records sharing a name share the ID).
    // Conflicting definitions of one name are reported; the first one stays.
    void AssignMessageIDs(std::span<EngineMessage* const> records);

    void RegisterHandler(int classID, const EngineMessage& message, MessageHandler handler,
                         int parameterKind);
    void RegisterGeneralHandler(int classID, MessageHandler handler, CanHandleMessageFunction canHandle);

    // Flattens inheritance through the class registry and fills the matrix.
    void Build();
    bool IsBuilt() const { return m_Built; }

    // One bit test; false for messages without an ID and classes outside the table.
    bool HasMessageCallback(int classID, const EngineMessage& message) const
    {
        return HasMessageCallback(classID, message.id);
    }
    bool HasMessageCallback(int classID, int messageID) const
    {
        if (messageID < 0 || messageID >= m_MessageCount || classID < 0 || classID >= m_ClassCount)
            return false;
        const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
        return (m_ClassHandlesMessage[bit >> 5] >> (bit & 31)) & 1;
    }

    // Turns one class's bit for a message off or on after the build: a component masks its own
    // class around a notification it causes itself. Nothing for messages or classes outside the
    // table, and a class is only turned on for a message it has a handler for.
    void SetMessageCallbackBit(int classID, const EngineMessage& message, bool handles);

    // Calls the receiver's handler; only after HasMessageCallback said yes.
    void HandleMessage(Object* receiver, int classID, const EngineMessage& message, MessageData& data) const;

    // A specific handler, or a general one that says it would act on a script message.
    bool WillHandleMessage(Object* receiver, int classID, const EngineMessage& message) const;

    int GetMessageCount() const { return m_MessageCount; }
    int GetClassCount() const { return m_ClassCount; }
    const EngineMessage& GetMessage(int index) const { return m_Messages[index]; }
    const char* GetMessageName(int index) const { return m_Messages[index].name; }
    int GetMessageParameterKind(int index) const { return m_Messages[index].parameterKind; }
    // -1 for an unknown name.
    int FindMessageID(const char* name) const;

  private:
    MessageForwarder& RegistrationEntry(int classID);

    std::vector<MessageForwarder> m_Forwarder;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<uint32_t> m_ClassHandlesMessage;
    std::vector<EngineMessage> m_Messages;
    std::map<std::string, int> m_MessageNameToIndex;

    // One forwarder per class ID while classes register; emptied by Build.
    std::vector<MessageForwarder> m_Registration;
    int m_HighestComponentClassID = -1;
    bool m_Built = false;
};

// The global table. Creating it assigns the IDs of every statically declared message; creating
// it again does nothing.
void CreateMessageDispatchTable();
void BuildMessageDispatchTable();
void DestroyMessageDispatchTable();
// Null before creation and after destruction.
MessageDispatchTable* GetMessageDispatchTable();

// For class initialisation callbacks (before the build; the first one creates the table).
void RegisterEngineMessageHandler(int classID, const EngineMessage& message, MessageHandler handler,
                                  int parameterKind = 0);
void RegisterGeneralMessageHandler(int classID, MessageHandler handler, CanHandleMessageFunction canHandle);

// Sends to the object itself: one bit test with its own class ID, then its handler.
void SendEngineMessageToObject(Object& object, const EngineMessage& message, MessageData& data);

// Sends to every game object active in the hierarchy, in ascending instance-ID order. Each is
// looked up again right before its send: one destroyed or deactivated by an earlier receiver is
// skipped, one activated meanwhile is not added.
void BroadcastToActiveGameObjects(const EngineMessage& message, MessageData& data);
