#pragma once

#include <vector>

class Object;
struct MessageData;

// (receiver, message ID, datum).
typedef void (*MessageHandler)(Object* receiver, int messageID, MessageData& data);
// Whether the receiver would really act on the message through its general handler.
typedef bool (*CanHandleMessageFunction)(Object* receiver, int messageID, MessageData& data);

// The message handlers of one class, indexed by message ID.
class MessageForwarder
{
  public:
    // Replaces an earlier registration of the same message.
    void RegisterHandler(int messageID, MessageHandler handler, int parameterKind);
    void RegisterGeneralHandler(MessageHandler handler, CanHandleMessageFunction canHandle);

    // Slots where this class has no handler take the base's handler and kind; the general handler
    // is taken when this class has none (the can-handle function stays this class's own).
    void MergeBase(const MessageForwarder& base);

    MessageHandler GetSpecificHandler(int messageID) const;
    // 0 means not checked.
    int GetParameterKind(int messageID) const;
    // The specific handler, else the general one (may be null).
    MessageHandler GetHandler(int messageID) const;
    MessageHandler GetGeneralHandler() const { return m_GeneralMessage; }
    CanHandleMessageFunction GetCanHandleGeneralMessage() const { return m_CanHandleGeneralMessage; }
    int GetHandlerSlotCount() const { return static_cast<int>(m_MessageHandlers.size()); }

  private:
    std::vector<MessageHandler> m_MessageHandlers;
    std::vector<int> m_MessageHandlerParameters;
    MessageHandler m_GeneralMessage = nullptr;
    CanHandleMessageFunction m_CanHandleGeneralMessage = nullptr;
};
