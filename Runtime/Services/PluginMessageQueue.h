#pragma once
// Plug-in answers queued from any thread and delivered on the main thread once a frame, after
// LateUpdate, to the scripts of the named game object.
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/PluginMessage.h"

#include <vector>

class GameObject;

// The C entry point plug-ins call, from any thread. Null names and a null text are taken as
// empty.
extern "C" void QueueManagedMessage(const char* objectName, const char* methodName, const char* text);

class PluginMessageQueue
{
  public:
    // Appends copies of the messages in order.
    void PushMessages(int count, const PluginMessage* messages);
    void Push(PluginMessage message);
    // Moves every queued message out, in arrival order.
    void TakeAll(std::vector<PluginMessage>& out);
    size_t GetCount();

  private:
    Mutex m_Mutex;
    std::vector<PluginMessage> m_Messages;
};

// The process's queue, made on first use.
PluginMessageQueue& GetPluginMessageQueue();

// Hands one message to the scripts of a game object; false when no script had the method.
class PluginMessageReceiver
{
  public:
    virtual ~PluginMessageReceiver() = default;
    virtual bool SendToScripts(GameObject& target, const char* methodName,
                               const MessageArgument& argument) = 0;
};

// The delivery step. Messages queued during delivery (by a called method or another thread)
// are delivered in the same pass; the queue's lock is not held while scripts run, so a script
// that waits for a plug-in thread cannot deadlock it.
void SendMessage(PluginMessageQueue& queue, PluginMessageReceiver& receiver);
