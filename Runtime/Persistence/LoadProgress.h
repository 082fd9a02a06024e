#pragma once

#include <atomic>

// The progress record of one loading batch: the loading thread adds what it will read to the
// total and advances the processed count once per requested object. Level loading derives
// from it to report into its operation's progress.
class LoadProgress
{
  public:
    virtual ~LoadProgress() = default;

    void AddTotal(int count)
    {
        m_Total.fetch_add(count, std::memory_order_relaxed);
        OnProgressChanged();
    }
    void AddProcessed(int count)
    {
        m_Processed.fetch_add(count, std::memory_order_relaxed);
        OnProgressChanged();
    }
    int GetTotal() const { return m_Total.load(std::memory_order_relaxed); }
    int GetProcessed() const { return m_Processed.load(std::memory_order_relaxed); }
    // processed / total, 0 while the total is 0.
    float GetFraction() const
    {
        const int total = GetTotal();
        return total > 0 ? static_cast<float>(GetProcessed()) / static_cast<float>(total) : 0.0f;
    }

  protected:
    // Called on the loading thread after every change.
    virtual void OnProgressChanged() {}

  private:
    std::atomic<int> m_Total{0};
    std::atomic<int> m_Processed{0};
};
