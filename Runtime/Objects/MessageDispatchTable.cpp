/*
 * Routes engine messages to handlers by class and message ID. Creating the table numbers the
 * messages, registration records handlers per class, and Build merges inherited handlers and
 * computes one bit per class and message that says whether to dispatch. Sending tests that bit
 * before it calls a handler. The order matters: IDs must exist before handlers are registered, and
 * registrations must be in before Build, which moves them into the table used for dispatch.
 */
#include "Runtime/Objects/MessageDispatchTable.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"

#include <cstring>
#include <set>

namespace
{
MessageDispatchTable* gTable = nullptr;

bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// Orders by text, not by pointer, so equal names held at different addresses share one map entry.
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};
} // namespace

// Gives each distinct name one ID, numbered from 0 in strcmp order, so the numbering does not
// depend on the order of the records. Records named B, A, B give A 0 and B 1, and both B records
// get 1. When definitions disagree, the conflict is logged and the first record's version is kept.
void MessageDispatchTable::AssignMessageIDs(std::span<EngineMessage* const> records)
{
    std::map<const char*, const EngineMessage*, NameLess> byName;
    for (const EngineMessage* record : records)
    {
        if (record->HasOption(kMessageNotDispatched))
            continue;
        auto [found, inserted] = byName.emplace(record->name, record);
        if (inserted)
            continue;
        const EngineMessage& first = *found->second;
        if (first.parameterKind != record->parameterKind ||
            !SameText(first.managedParameterTypeName, record->managedParameterTypeName))
            ErrorString(
                std::string("There are conflicting definitions of the message: ") + record->name +
                ". The parameter of one message has to be the same across all definitions of that message.");
        else if (first.options != record->options)
            ErrorString(std::string("There are conflicting options of the message: ") + record->name);
    }

    m_Messages.clear();
    m_MessageNameToIndex.clear();
    int nextID = 0;
    for (const auto& [name, record] : byName)
    {
        EngineMessage copy(*record);
        copy.id = nextID;
        m_Messages.push_back(copy);
        m_MessageNameToIndex.emplace(name, nextID);
        ++nextID;
    }
    m_MessageCount = nextID;

    // A separate pass over all records, so duplicates get the shared ID too. A record that is not
    // dispatched gets -1, which RegisterHandler refuses.
    for (EngineMessage* record : records)
    {
        const int id = record->HasOption(kMessageNotDispatched) ? -1 : FindMessageID(record->name);
        record->id = id;
    }
}

int MessageDispatchTable::FindMessageID(const char* name) const
{
    auto found = m_MessageNameToIndex.find(name);
    return found != m_MessageNameToIndex.end() ? found->second : -1;
}

// Returns the class's entry, growing the list when needed. The first call looks up the highest
// component class so that later component registrations need no resize: class 5 with a highest
// component class of 200 gives 201 entries at once. The reference holds only until the next
// growth, so it must be used right away.
MessageForwarder& MessageDispatchTable::RegistrationEntry(int classID)
{
    if (m_HighestComponentClassID < 0)
    {
        std::vector<int> componentClasses;
        CollectDerivedClassIDs(Component::kClassID, componentClasses, false);
        m_HighestComponentClassID = componentClasses.empty() ? 0 : componentClasses.back();
    }
    const size_t needed = static_cast<size_t>(std::max(classID, m_HighestComponentClassID)) + 1;
    if (m_Registration.size() < needed)
        m_Registration.resize(needed);
    return m_Registration[classID];
}

void MessageDispatchTable::RegisterHandler(int classID, const EngineMessage& message, MessageHandler handler,
                                           int parameterKind)
{
    Assert(classID >= 0 && message.id >= 0);
    if (classID < 0 || message.id < 0)
        return;
    RegistrationEntry(classID).RegisterHandler(message.id, handler, parameterKind);
}

void MessageDispatchTable::RegisterGeneralHandler(int classID, MessageHandler handler,
                                                  CanHandleMessageFunction canHandle)
{
    Assert(classID >= 0);
    if (classID < 0)
        return;
    RegistrationEntry(classID).RegisterGeneralHandler(handler, canHandle);
}

void MessageDispatchTable::Build()
{
    std::vector<int> classes;
    CollectDerivedClassIDs(Object::kClassID, classes, false);
    // Relies on the class IDs coming in ascending order, so that the last one sizes the table.
    const size_t classCount = classes.empty() ? 1 : static_cast<size_t>(classes.back()) + 1;
    if (m_Registration.size() < classCount)
        m_Registration.resize(classCount);

    // Walking upward merges the nearest ancestor first, and merging never overwrites.
    for (int classID : classes)
    {
        for (int base = GetBaseClassID(classID); base != 0; base = GetBaseClassID(base))
            m_Registration[classID].MergeBase(m_Registration[base]);
    }

    m_Forwarder = std::move(m_Registration);
    m_Registration.clear();
    m_ClassCount = static_cast<int>(m_Forwarder.size());
    // One bit per class and message, rounded up to 32-bit words: 100 classes and 3 messages make
    // 300 bits, so 10 words.
    const size_t bitCount = static_cast<size_t>(m_ClassCount) * m_MessageCount;
    m_ClassHandlesMessage.assign((bitCount + 31) / 32, 0u);

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageForwarder& forwarder = m_Forwarder[classID];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const EngineMessage& message = m_Messages[messageID];
            // A general handler counts only for messages that may go to scripts; a specific
            // handler counts for any message.
            const bool supported =
                forwarder.GetSpecificHandler(messageID) != nullptr ||
                (forwarder.GetGeneralHandler() != nullptr && message.HasOption(kMessageSendToScripts));
            if (!supported)
                continue;
            // A registered kind of 0 is accepted for any message. On a mismatch the error is
            // logged and Build leaves the bit clear, so the handler is not offered a datum of
            // another type.
            const int registeredKind = forwarder.GetParameterKind(messageID);
            if (messageID < forwarder.GetHandlerSlotCount() && registeredKind != 0 &&
                registeredKind != message.parameterKind)
            {
                ErrorString(FormatString("The message: %s in the class with classID: %d uses a parameter "
                                         "type that is different from "
                                         "the message's parameter type: %d != %d.",
                                         message.name, classID, registeredKind, message.parameterKind));
                continue;
            }
            // The bits of all classes for message 0 come first, then those for message 1. With 100
            // classes, message 3 for class 7 is bit 307: word 9, bit 19.
            const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
            m_ClassHandlesMessage[bit >> 5] |= 1u << (bit & 31);
        }
    }
    m_Built = true;
}

// The class's bit for the message must be set, as SendEngineMessageToObject tests first; the IDs
// index the tables directly.
void MessageDispatchTable::HandleMessage(Object* receiver, int classID, const EngineMessage& message,
                                         MessageData& data) const
{
    MessageHandler handler = m_Forwarder[classID].GetHandler(message.id);
    Assert(handler != nullptr);
    if (handler != nullptr)
        handler(receiver, message.id, data);
}

// Goes further than the class bit: a specific handler settles it, while a general handler is asked
// through its canHandle function about this very receiver. Without such a function the answer is
// no.
bool MessageDispatchTable::WillHandleMessage(Object* receiver, int classID,
                                             const EngineMessage& message) const
{
    if (!HasMessageCallback(classID, message))
        return false;
    const MessageForwarder& forwarder = m_Forwarder[classID];
    if (forwarder.GetSpecificHandler(message.id) != nullptr)
        return true;
    if (forwarder.GetGeneralHandler() == nullptr || !message.HasOption(kMessageSendToScripts))
        return false;
    CanHandleMessageFunction canHandle = forwarder.GetCanHandleGeneralMessage();
    MessageData empty;
    return canHandle != nullptr && canHandle(receiver, message.id, empty);
}

// Does nothing when the table exists, so start-up and each registration can call it. Only records
// in the EngineMessage list when the table is made get an ID here.
void CreateMessageDispatchTable()
{
    if (gTable != nullptr)
        return;
    gTable = new MessageDispatchTable();
    std::vector<EngineMessage*> records;
    for (EngineMessage* record = EngineMessage::GetFirst(); record != nullptr; record = record->GetNext())
        records.push_back(record);
    gTable->AssignMessageIDs(records);
}

void BuildMessageDispatchTable()
{
    Assert(gTable != nullptr);
    if (gTable != nullptr)
        gTable->Build();
}

// Switches dispatch for a class without touching its handlers, so a cleared bit can be set again
// later. Setting is refused when the class has no handler, because HandleMessage would find
// nothing to call.
void MessageDispatchTable::SetMessageCallbackBit(int classID, const EngineMessage& message, bool handles)
{
    const int messageID = message.id;
    if (messageID < 0 || messageID >= m_MessageCount || classID < 0 || classID >= m_ClassCount)
        return;
    if (handles && m_Forwarder[classID].GetHandler(messageID) == nullptr)
        return;
    const size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageID) * m_ClassCount;
    if (handles)
        m_ClassHandlesMessage[bit >> 5] |= 1u << (bit & 31);
    else
        m_ClassHandlesMessage[bit >> 5] &= ~(1u << (bit & 31));
}

void DestroyMessageDispatchTable()
{
    delete gTable;
    gTable = nullptr;
}

MessageDispatchTable* GetMessageDispatchTable()
{
    return gTable;
}

// Class initialisation may run before the player creates the table: the first registration
// creates it, so no handler is lost to start-up order.
void RegisterEngineMessageHandler(int classID, const EngineMessage& message, MessageHandler handler,
                                  int parameterKind)
{
    CreateMessageDispatchTable();
    gTable->RegisterHandler(classID, message, handler, parameterKind);
}

void RegisterGeneralMessageHandler(int classID, MessageHandler handler, CanHandleMessageFunction canHandle)
{
    CreateMessageDispatchTable();
    gTable->RegisterGeneralHandler(classID, handler, canHandle);
}

// A missing table or a clear bit drops the message silently, so senders need not know who listens.
void SendEngineMessageToObject(Object& object, const EngineMessage& message, MessageData& data)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    const int classID = object.GetClassID();
    if (table != nullptr && table->HasMessageCallback(classID, message))
        table->HandleMessage(&object, classID, message, data);
}

void BroadcastToActiveGameObjects(const EngineMessage& message, MessageData& data)
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    // Handlers may destroy or deactivate other objects, so IDs are kept instead of pointers, and
    // each is looked up and tested again at its turn. If the handler of object 10 destroys 12, the
    // lookup of 12 gives null and it is skipped. The set makes the order ascending by ID.
    std::set<int> ids;
    for (Object* object : gameObjects)
    {
        if (static_cast<GameObject*>(object)->IsActiveInHierarchy())
            ids.insert(object->GetInstanceID());
    }
    for (int id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (object == nullptr || !object->IsDerivedFrom(GameObject::kClassID))
            continue;
        GameObject* gameObject = static_cast<GameObject*>(object);
        if (gameObject->IsActiveInHierarchy())
            gameObject->SendEngineMessage(message, data);
    }
}
