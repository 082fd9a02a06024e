#pragma once
// An operation scripts can wait for (a level load, an unused-asset collection). Reference
// counted: the creator holds the first reference; the last Release deletes it.
#include <atomic>
#include <cstdint>

class Object;

class AsyncOperation
{
  public:
    typedef void (*CoroutineCallback)(Object* behaviour, void* userData);
    typedef void (*CoroutineCleanup)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() const = 0;
    virtual float GetProgress() const = 0;
    virtual int GetPriority() const { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    // behaviour may be null (its instance ID 0).
    void SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData,
                              CoroutineCleanup cleanup);
    // The callback when the behaviour still exists, then the cleanup; once.
    void InvokeCoroutine();
    // The cleanup only; once.
    void CleanupCoroutine();
    bool HasCoroutineCallback() const { return m_Callback != nullptr; }

    void Retain();
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

  protected:
    virtual ~AsyncOperation() = default;

  private:
    std::atomic<int> m_ReferenceCount{1};
    CoroutineCallback m_Callback = nullptr;
    CoroutineCleanup m_Cleanup = nullptr;
    void* m_UserData = nullptr;
    int32_t m_BehaviourID = 0;
};
