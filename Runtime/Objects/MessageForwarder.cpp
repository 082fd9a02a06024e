#include "Runtime/Objects/MessageForwarder.h"

#include <algorithm>

void MessageForwarder::RegisterHandler(int messageID, MessageHandler handler, int parameterKind)
{
    if (messageID < 0)
        return;
    if (static_cast<int>(m_MessageHandlers.size()) <= messageID)
    {
        m_MessageHandlers.resize(messageID + 1, nullptr);
        m_MessageHandlerParameters.resize(messageID + 1, 0);
    }
    m_MessageHandlers[messageID] = handler;
    m_MessageHandlerParameters[messageID] = parameterKind;
}

void MessageForwarder::RegisterGeneralHandler(MessageHandler handler, CanHandleMessageFunction canHandle)
{
    m_GeneralMessage = handler;
    m_CanHandleGeneralMessage = canHandle;
}

void MessageForwarder::MergeBase(const MessageForwarder& base)
{
    const size_t count = std::max(m_MessageHandlers.size(), base.m_MessageHandlers.size());
    m_MessageHandlers.resize(count, nullptr);
    m_MessageHandlerParameters.resize(count, 0);
    for (size_t i = 0; i < base.m_MessageHandlers.size(); ++i)
    {
        if (m_MessageHandlers[i] == nullptr && base.m_MessageHandlers[i] != nullptr)
        {
            m_MessageHandlers[i] = base.m_MessageHandlers[i];
            m_MessageHandlerParameters[i] = base.m_MessageHandlerParameters[i];
        }
    }
    if (m_GeneralMessage == nullptr)
        m_GeneralMessage = base.m_GeneralMessage;
}

MessageHandler MessageForwarder::GetSpecificHandler(int messageID) const
{
    if (messageID < 0 || messageID >= static_cast<int>(m_MessageHandlers.size()))
        return nullptr;
    return m_MessageHandlers[messageID];
}

int MessageForwarder::GetParameterKind(int messageID) const
{
    if (messageID < 0 || messageID >= static_cast<int>(m_MessageHandlerParameters.size()))
        return 0;
    return m_MessageHandlerParameters[messageID];
}

MessageHandler MessageForwarder::GetHandler(int messageID) const
{
    MessageHandler handler = GetSpecificHandler(messageID);
    return handler != nullptr ? handler : m_GeneralMessage;
}
