#include "Platform/Plugins/PluginStandIn.h"

#include "Platform/Plugins/PluginAnswerWorker.h"
#include "Platform/Plugins/PluginSettings.h"
#include "Platform/Store/CloudDocumentStore.h"
#include "Platform/Store/CloudKeyValueStore.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Services/PluginMessageQueue.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace
{
constexpr const char* kCloudManager = "iCloudManager";
// Changes reach the file this long after they are made, at the latest.
constexpr std::chrono::milliseconds kCloudWriteInterval(200);

std::string PluginJournalPath()
{
    const std::string library = GetLibraryDirectory();
    return library.empty() ? std::string() : PluginJournal::DefaultPath(library);
}
} // namespace

PluginStandIn::PluginStandIn() : m_Journal(PluginJournalPath())
{
    const std::string library = GetLibraryDirectory();
    m_CloudFolder =
        GetPluginSetting(PluginSetting::kCloudFolder, library.empty() ? std::string() : library + "/Cloud");
    m_CloudAvailable =
        !m_CloudFolder.empty() && GetPluginSetting(PluginSetting::kCloud, "available") != "unavailable";
    m_Worker = std::make_unique<PluginAnswerWorker>([this] { PollCloud(); });
}

PluginStandIn::~PluginStandIn()
{
    Shutdown();
}

void PluginStandIn::Shutdown()
{
    std::unique_ptr<PluginAnswerWorker> worker;
    {
        std::lock_guard<std::mutex> lock(m_WorkerMutex);
        worker = std::move(m_Worker);
    }
    if (!worker)
        return;
    worker.reset(); // posts what it holds and joins
    SynchronizeCloud();
}

namespace
{
std::atomic<bool> s_AnswersInline{false};
}

void SetPluginAnswersInline(bool inlineAnswers)
{
    s_AnswersInline.store(inlineAnswers);
}

void PluginStandIn::Answer(const std::string& objectName, const std::string& methodName,
                           const std::string& text)
{
    std::unique_lock<std::mutex> lock(m_WorkerMutex);
    if (m_Worker && !s_AnswersInline.load())
    {
        m_Worker->Post(objectName, methodName, text);
        return;
    }
    lock.unlock();
    QueueManagedMessage(objectName.c_str(), methodName.c_str(), text.c_str());
}

CloudKeyValueStore& PluginStandIn::GetCloudValues()
{
    std::lock_guard<std::mutex> lock(m_CloudMutex);
    if (!m_CloudValues)
        m_CloudValues = std::make_unique<CloudKeyValueStore>(
            m_CloudFolder.empty() ? std::string() : CloudKeyValueStore::DefaultPath(m_CloudFolder));
    return *m_CloudValues;
}

CloudDocumentStore* PluginStandIn::GetCloudDocuments()
{
    if (!m_CloudAvailable)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_CloudMutex);
    if (!m_CloudDocuments)
        m_CloudDocuments = std::make_unique<CloudDocumentStore>(
            CloudDocumentStore::DefaultFolder(m_CloudFolder), GetDocumentsDirectory());
    return m_CloudDocuments.get();
}

void PluginStandIn::ReportOutsideCloudChanges(const std::vector<std::string>& keys)
{
    if (keys.empty())
        return;
    nlohmann::json list = keys;
    const std::string text = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (m_Worker)
        Answer(kCloudManager, "keyValueStoreDidChange", text);
}

bool PluginStandIn::SynchronizeCloud()
{
    CloudKeyValueStore* store = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_CloudMutex);
        store = m_CloudValues.get();
    }
    if (!store)
        return true;
    std::vector<std::string> changed;
    std::string error;
    const bool written = store->Flush(changed, error);
    ReportOutsideCloudChanges(changed);
    if (!written && !m_CloudWriteFailureReported)
    {
        m_CloudWriteFailureReported = true;
        ErrorString(("The cloud's values could not be written: " + error).c_str());
    }
    if (written)
        m_CloudWriteFailureReported = false;
    return written;
}

void PluginStandIn::PollCloud()
{
    // On the worker only.
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kCloudWriteInterval)
        return;
    last = now;
    SynchronizeCloud();
}

namespace
{
std::atomic<PluginStandIn*> s_StandIn{nullptr};

// The worker frees what it posts through the memory manager, which goes at the runtime's shutdown.
void ShutdownPluginStandIn()
{
    if (PluginStandIn* standIn = s_StandIn.load())
        standIn->Shutdown();
}
const bool s_ShutdownRegistered = (RegisterInitAndCleanup(nullptr, &ShutdownPluginStandIn, 0), true);
} // namespace

PluginStandIn& GetPluginStandIn()
{
    // The message queue is made first, so it outlives the worker that posts to it.
    static PluginMessageQueue& queue = GetPluginMessageQueue();
    static PluginStandIn standIn;
    (void)queue;
    (void)s_ShutdownRegistered;
    s_StandIn.store(&standIn);
    return standIn;
}

void PostScriptedPluginMessage(const std::string& objectName, const std::string& methodName,
                               const std::string& text)
{
    GetPluginStandIn().Answer(objectName, methodName, text);
}
