#include "Runtime/Services/PluginMessageQueue.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <utility>

namespace
{
// A pass ends after this many rounds even when producers keep queuing, so a flood cannot hold
// the main thread; what is left goes out next frame.
constexpr int kPluginMessageRoundsPerPass = 64;
} // namespace

extern "C" __attribute__((visibility("default"), used)) void
QueueManagedMessage(const char* objectName, const char* methodName, const char* text)
{
    PluginMessage message;
    message.objectName = objectName ? objectName : "";
    message.methodName = methodName ? methodName : "";
    message.argument.kind = MessageArgument::kText;
    message.argument.text = text ? text : "";
    GetPluginMessageQueue().Push(std::move(message));
}

void PluginMessageQueue::PushMessages(int count, const PluginMessage* messages)
{
    Mutex::AutoLock lock(m_Mutex);
    for (int i = 0; i < count; ++i)
        m_Messages.push_back(messages[i]);
}

void PluginMessageQueue::Push(PluginMessage message)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

void PluginMessageQueue::TakeAll(std::vector<PluginMessage>& out)
{
    out.clear();
    Mutex::AutoLock lock(m_Mutex);
    out.swap(m_Messages);
}

size_t PluginMessageQueue::GetCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

PluginMessageQueue& GetPluginMessageQueue()
{
    static PluginMessageQueue* queue = new PluginMessageQueue(); // lives until the process ends
    return *queue;
}

void SendMessage(PluginMessageQueue& queue, PluginMessageReceiver& receiver)
{
    std::vector<PluginMessage> batch;
    for (int round = 0; round < kPluginMessageRoundsPerPass; ++round)
    {
        queue.TakeAll(batch);
        if (batch.empty())
            return;
        for (const PluginMessage& message : batch)
        {
            Transform* transform = FindTransformByRootPath(message.objectName.c_str());
            GameObject* target = transform ? transform->GetGameObject() : nullptr;
            if (target == nullptr)
            {
                PrintConsole("SendMessage: object %s not found!\n", message.objectName.c_str());
                continue;
            }
            if (!receiver.SendToScripts(*target, message.methodName.c_str(), message.argument))
                PrintConsole("SendMessage: object %s does not have receiver for function %s!\n",
                             message.objectName.c_str(), message.methodName.c_str());
        }
    }
}
