#pragma once

// Native callbacks run on behalf of an object later, once or repeatedly, at chosen points of
// the frame: script start, coroutine continuations, Invoke and InvokeRepeating, web-request
// polling, delayed destruction. The player loop calls Update with a mode mask at each point;
// a call runs only at a point whose mask shares a bit with its mode. Main thread only.
//
// Frame points and their masks:
//   0x4  after the input axes, before the fixed steps
//   0x1  at the end of each fixed step
//   0x2  after the Update pass and after the LateUpdate pass
//   0x20 after rendering
// 0x8 in a call's mode means "not before the next frame"; no mask contains it.

#include "Runtime/Core/Memory/PoolNodeAllocator.h"
#include "Runtime/Objects/GameManager.h"

#include <cstdint>
#include <functional>
#include <map>

enum DelayedCallMode : int
{
    kRunFixedFrameRate = 0x1,
    kRunDynamicFrameRate = 0x2,
    kRunStartupFrame = 0x4,
    kWaitForNextFrame = 0x8,
    kAfterLevelLoad = 0x10,
    kEndOfFrame = 0x20,

    // Coroutine continuations after a plain yield or a wait for seconds; web-request polling.
    kCoroutineYieldMode = kRunDynamicFrameRate | kWaitForNextFrame,
    // Invoke, InvokeRepeating and delayed destruction.
    kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate,
    // The first call of a script's Start.
    kScriptStartMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame,
};

// The work of a call: the object it belongs to and its user data.
typedef void (*DelayedCallFunction)(Object* object, void* userData);
// Releases the user data; called once when the call is removed for good (may be null).
typedef void (*DelayedCallCleanup)(void* userData);
// Cancellation filter: 1 removes the call.
typedef int (*DelayedCallMatch)(void* userData, void* matchData);

struct DelayedCall
{
    float time;
    int32_t startFrame;
    float repeatRate;
    bool repeat;
    void* userData;
    DelayedCallFunction call;
    DelayedCallCleanup cleanup;
    int32_t objectID;
    int32_t mode;
    uint32_t passNumber;
};

class DelayedCallManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98)
  public:
    DelayedCallManager(MemoryLabel label, ObjectCreationMode mode);

    // Due at the current time plus the delay (a delay of 0 or below is due at once). With
    // kWaitForNextFrame the call waits for the next frame, also after each repeat. A repeat rate
    // of 0 runs once.
    void ScheduleCall(DelayedCallFunction call, Object* object, float delay, void* userData, float repeatRate,
                      DelayedCallCleanup cleanup, int mode);
    // Removes the object's calls of that callback that the match function accepts (all of them
    // without one), running their cleanups. Unknown objects or callbacks remove nothing.
    void CancelCalls(Object* object, DelayedCallFunction call, DelayedCallMatch match = nullptr,
                     void* matchData = nullptr);
    void CancelCallsOfTwo(Object* object, DelayedCallFunction callA, DelayedCallFunction callB);

    // Runs the due calls whose mode shares a bit with the mask. Calls scheduled during this
    // update wait for the next one.
    virtual void Update(int modeMask);

    // Every cleanup, then all records are freed.
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }

    VORNA_DECLARE_SERIALIZE(DelayedCallManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~DelayedCallManager() override;

  private:
    typedef std::multimap<float, DelayedCall, std::less<float>,
                          PoolNodeAllocator<std::pair<const float, DelayedCall>>>
        CallMap;

    // Moves the update's cursor off the record first.
    void EraseCall(CallMap::iterator it);
    template <class Predicate> void CancelMatching(int32_t objectID, Predicate&& matches);

    CallMap m_Calls;
    CallMap::iterator m_NextIterator;
    uint32_t m_PassCounter = 0;
};

// Destroys the object (immediately, with its hierarchy for a game object) once the delay has
// passed, at the first pass of the fixed step or the Update/LateUpdate points.
void ScheduleObjectDestruction(Object* object, float delay);

DelayedCallManager& GetDelayedCallManager();
DelayedCallManager* GetDelayedCallManagerPtr();
// Runs the due calls of the modes in modeMask; nothing when there is no manager.
void RunDelayedCalls(int modeMask);

VORNA_DECLARE_CLASS_REGISTRAR(DelayedCallManager)
