#pragma once
// The thread the stand-in plug-ins answer from, as the device's plug-ins answer from threads of
// their own: answers are posted to the engine's plug-in message queue in the order they were
// handed over, and a poll (the cloud's outside changes) runs between them at a short interval.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class PluginAnswerWorker
{
  public:
    // The poll runs on the worker, without the worker's lock held; it may post answers.
    explicit PluginAnswerWorker(std::function<void()> poll);
    // Posts what is still waiting, runs the poll a last time and joins the thread.
    ~PluginAnswerWorker();
    PluginAnswerWorker(const PluginAnswerWorker&) = delete;
    PluginAnswerWorker& operator=(const PluginAnswerWorker&) = delete;

    // Any thread.
    void Post(std::string objectName, std::string methodName, std::string text);

  private:
    struct Answer
    {
        std::string objectName;
        std::string methodName;
        std::string text;
    };

    void Run();

    std::function<void()> m_Poll;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Answer> m_Answers;
    bool m_Stopping = false;
    std::thread m_Thread;
};
