#pragma once
// What the stand-in plug-ins share: the journal of their calls, the worker thread their answers
// come from, and the cloud's stores. Made at the first plug-in call (the player has set its home
// folder by then) and kept until the process ends. The runtime's shutdown stops the worker (it
// posts what is left and is joined) and writes the cloud's values, before the memory manager the
// worker allocates from goes; an answer after that is posted at once, on the caller's thread.
#include "Platform/Plugins/PluginJournal.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CloudDocumentStore;
class CloudKeyValueStore;
class PluginAnswerWorker;

class PluginStandIn
{
  public:
    PluginStandIn();
    ~PluginStandIn();
    PluginStandIn(const PluginStandIn&) = delete;
    PluginStandIn& operator=(const PluginStandIn&) = delete;

    PluginJournal& GetJournal() { return m_Journal; }

    // Posts a plug-in message from the worker thread, after the answers handed over before it.
    void Answer(const std::string& objectName, const std::string& methodName, const std::string& text);

    // The cloud folder ("VORNA_CLOUD_FOLDER", else <home>/Library/Cloud), and whether the
    // signed-in account's document store is there ("VORNA_CLOUD").
    const std::string& GetCloudFolder() const { return m_CloudFolder; }
    bool IsCloudAvailable() const { return m_CloudAvailable; }
    // Made at the first use; from then on the worker writes its changes a moment later and
    // reports outside changes as "keyValueStoreDidChange".
    CloudKeyValueStore& GetCloudValues();
    // Null when the document store is not available.
    CloudDocumentStore* GetCloudDocuments();
    // Writes the cloud's values now (reporting outside changes); false when they could not be.
    bool SynchronizeCloud();
    // Stops the worker after it has posted what it holds, then writes the cloud's values.
    void Shutdown();

  private:
    void PollCloud();
    void ReportOutsideCloudChanges(const std::vector<std::string>& keys);

    PluginJournal m_Journal;
    std::string m_CloudFolder;
    bool m_CloudAvailable = true;
    std::mutex m_CloudMutex; // guards the making of the stores; they guard themselves
    std::unique_ptr<CloudKeyValueStore> m_CloudValues;
    std::unique_ptr<CloudDocumentStore> m_CloudDocuments;
    std::atomic<bool> m_CloudWriteFailureReported{false};
    // Last, so it stops before what it uses goes. Made and dropped under its lock; the worker's
    // own answers take the lock too, so it is never joined with the lock held.
    std::mutex m_WorkerMutex;
    std::unique_ptr<PluginAnswerWorker> m_Worker;
};

// The process's stand-in, made on first use.
PluginStandIn& GetPluginStandIn();

// A run on a virtual clock takes answers into the plug-in message queue at once, on the caller's
// thread, so they arrive at the next message pump: the worker's timing would move them by frames.
void SetPluginAnswersInline(bool inlineAnswers);

// A plug-in answer scripted by the timeline: posted from the worker like the stand-ins' own.
void PostScriptedPluginMessage(const std::string& objectName, const std::string& methodName,
                               const std::string& text);
