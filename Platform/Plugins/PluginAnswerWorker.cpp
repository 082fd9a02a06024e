#include "Platform/Plugins/PluginAnswerWorker.h"

#include "Runtime/Services/PluginMessageQueue.h"

#include <chrono>

namespace
{
constexpr std::chrono::milliseconds kPluginPollInterval(50);
}

PluginAnswerWorker::PluginAnswerWorker(std::function<void()> poll) : m_Poll(std::move(poll))
{
    m_Thread = std::thread([this] { Run(); });
}

PluginAnswerWorker::~PluginAnswerWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

void PluginAnswerWorker::Post(std::string objectName, std::string methodName, std::string text)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Answers.push_back({std::move(objectName), std::move(methodName), std::move(text)});
    }
    m_Wake.notify_one();
}

void PluginAnswerWorker::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait_for(lock, kPluginPollInterval, [this] { return m_Stopping || !m_Answers.empty(); });
        std::deque<Answer> due;
        due.swap(m_Answers);
        const bool stopping = m_Stopping;
        lock.unlock();
        for (const Answer& answer : due)
            QueueManagedMessage(answer.objectName.c_str(), answer.methodName.c_str(), answer.text.c_str());
        if (m_Poll)
            m_Poll();
        lock.lock();
        if (stopping && m_Answers.empty())
            return;
    }
}
