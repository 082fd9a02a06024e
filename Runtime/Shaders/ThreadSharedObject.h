#pragma once

// Base of the reference-counted shader runtime objects (property sheets, programs): the count
// starts at 1 and changes with atomic barrier additions, so references may be taken and dropped
// on any thread; the last Release destroys the object.

#include "Runtime/Core/Memory/MemoryLabel.h"

#include <atomic>

class ThreadSharedObject
{
  public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() const { m_RefCount.fetch_add(1, std::memory_order_acq_rel); }
    // Deletes the object (made with new) at 0.
    void Release() const
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // Destroys the object and frees its storage with the label at 0 (made in labelled memory).
    void Release(MemoryLabel label) const;
    int GetRefCount() const { return m_RefCount.load(std::memory_order_acquire); }

  protected:
    virtual ~ThreadSharedObject() = default;

  private:
    mutable std::atomic<int> m_RefCount{1};
};
