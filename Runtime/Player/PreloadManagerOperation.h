#pragma once
#include "Runtime/Objects/AsyncOperation.h"

#include <atomic>

// An operation run by the background-loading manager: Perform on the loading thread, then
// (when HasIntegrateMainThread) IntegrateMainThread on the main thread.
class PreloadManagerOperation : public AsyncOperation
{
  public:
    bool IsDone() const override { return m_Done.load() != 0; }
    float GetProgress() const override { return m_Progress.load(); }
    int GetPriority() const override { return m_Priority.load(); }
    void SetPriority(int priority) override { m_Priority.store(priority); }

    virtual void Perform() = 0;
    virtual void IntegrateMainThread() = 0;
    virtual bool HasIntegrateMainThread() const = 0;
    virtual bool MustCompleteNextFrame() const = 0;

    void SetProgress(float progress) { m_Progress.store(progress); }
    void SetDone() { m_Done.store(1); }

  private:
    std::atomic<int> m_Priority{0};
    std::atomic<int> m_Done{0};
    std::atomic<float> m_Progress{0.0f};

  protected:
    std::atomic<int> m_AllowSceneActivation{1};
};
