/*
 * Keeps delayed callbacks in a multimap ordered by due time and runs them from Update. Callbacks
 * and cleanups may schedule or cancel calls while Update walks the map, so the walk's next
 * position lives in m_NextIterator and removals during the walk go through EraseCall, which moves
 * it along. Records are copied and taken out of the map before foreign code runs. A pass counter
 * holds calls scheduled during an update back until a later one.
 */
#include "Runtime/Objects/DelayedCallManager.h"

#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameTimeSource.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS(DelayedCallManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(DelayedCallManager)

namespace
{
// Without a time source the clock reads 0, and CurrentFrame likewise gives frame 0.
double CurrentTime()
{
    IGameTimeSource* time = GetGameTimeSource();
    return time ? time->GetCurTime() : 0.0;
}

int CurrentFrame()
{
    IGameTimeSource* time = GetGameTimeSource();
    return time ? time->GetFrameCount() : 0;
}

void RunCleanup(const DelayedCall& call)
{
    if (call.cleanup && call.userData)
        call.cleanup(call.userData);
}
} // namespace

DelayedCallManager::DelayedCallManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NextIterator(m_Calls.end())
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

// A delay of exactly 0 is stored as one second in the past: at clock 10 it gets due time 9, while
// a delay of 2 gets 12. It therefore sorts ahead of calls that are just falling due.
void DelayedCallManager::ScheduleCall(DelayedCallFunction call, Object* object, float delay, void* userData,
                                      float repeatRate, DelayedCallCleanup cleanup, int mode)
{
    DelayedCall record;
    // Computed in double as the clock is; stored as float like every due time.
    record.time = (float)(CurrentTime() + (delay == 0.0f ? -1.0 : (double)delay));
    // A start frame of -1 never holds a call back, since it lies below any frame count from 0 up.
    record.startFrame = (mode & kWaitForNextFrame) ? CurrentFrame() + 1 : -1;
    record.repeatRate = repeatRate;
    record.repeat = repeatRate != 0.0f;
    record.userData = userData;
    record.call = call;
    record.cleanup = cleanup;
    record.objectID = object ? object->GetInstanceID() : 0;
    record.mode = mode;
    // Update raises the counter before it runs anything, so a call scheduled from a callback
    // carries the current pass number and is skipped in that pass.
    record.passNumber = m_PassCounter;
    m_Calls.emplace(record.time, record);
}

void DelayedCallManager::EraseCall(CallMap::iterator it)
{
    // Erasing from a multimap invalidates iterators to the erased record alone, so stepping off
    // that one keeps the update's position valid.
    if (it == m_NextIterator)
        ++m_NextIterator;
    m_Calls.erase(it);
}

template <class Predicate> void DelayedCallManager::CancelMatching(int32_t objectID, Predicate&& matches)
{
    // Cleanups run after the records are out, so a cleanup that cancels more calls cannot
    // invalidate the walk.
    std::vector<DelayedCall> removed;
    for (CallMap::iterator it = m_Calls.begin(); it != m_Calls.end();)
    {
        // Advanced before the erase, which would leave the loop iterator dangling.
        CallMap::iterator current = it++;
        if (current->second.objectID != objectID || !matches(current->second))
            continue;
        removed.push_back(current->second);
        EraseCall(current);
    }
    for (const DelayedCall& call : removed)
        RunCleanup(call);
}

void DelayedCallManager::CancelCalls(Object* object, DelayedCallFunction call, DelayedCallMatch match,
                                     void* matchData)
{
    if (!object)
        return;
    CancelMatching(object->GetInstanceID(), [&](const DelayedCall& record)
                   { return record.call == call && (!match || match(record.userData, matchData) == 1); });
}

void DelayedCallManager::CancelCallsOfTwo(Object* object, DelayedCallFunction callA,
                                          DelayedCallFunction callB)
{
    if (!object)
        return;
    CancelMatching(object->GetInstanceID(),
                   [&](const DelayedCall& record) { return record.call == callA || record.call == callB; });
}

void DelayedCallManager::Update(int modeMask)
{
    const float time = (float)CurrentTime();
    const int frame = CurrentFrame();
    ++m_PassCounter;

    // The map is sorted by due time, so the first record still in the future ends the pass. Due
    // records that are not eligible stay in place for a later pass.
    CallMap::iterator it = m_Calls.begin();
    while (it != m_Calls.end() && it->first <= time)
    {
        m_NextIterator = std::next(it);
        DelayedCall& record = it->second;
        // For example, kInvokeMode (0x3) shares no bit with mask 0x4 and waits, but runs at mask
        // 0x1 or 0x2.
        const bool eligible =
            (record.mode & modeMask) != 0 && record.passNumber != m_PassCounter && record.startFrame <= frame;
        if (eligible)
        {
            Object* object = Object::IDToPointer(record.objectID);
            if (!object)
            {
                // A copy, because the erase destroys the entry that `record` refers to. The object
                // is gone, so the cleanup runs without the call.
                const DelayedCall dropped = record;
                EraseCall(it);
                RunCleanup(dropped);
            }
            else if (record.repeat)
            {
                // The next due time counts from the last due time, not from the clock: a call due
                // at 5 with rate 2 that runs at 5.3 is next due at 7. It is entered before the
                // callback runs, so the callback can cancel its own repetition.
                DelayedCall next = record;
                next.time += next.repeatRate;
                if (next.mode & kWaitForNextFrame)
                    next.startFrame = frame + 1;
                m_Calls.emplace(next.time, next);
                EraseCall(it);
                next.call(object, next.userData);
            }
            else
            {
                // Removed first, so a callback that cancels its own calls cannot trigger this
                // cleanup a second time. The cleanup follows the call, which still uses the user
                // data.
                const DelayedCall once = record;
                EraseCall(it);
                once.call(object, once.userData);
                RunCleanup(once);
            }
        }
        it = m_NextIterator;
    }
    // Parked at the end, where no record can match it when EraseCall runs outside an update.
    m_NextIterator = m_Calls.end();
}

void DelayedCallManager::ClearAll()
{
    // Swapped out first, so a cleanup that schedules or cancels calls works on the emptied map and
    // not on the one being walked. Within an update, the cursor at the end also stops the pass.
    CallMap calls;
    calls.swap(m_Calls);
    m_NextIterator = m_Calls.end();
    for (const auto& entry : calls)
        RunCleanup(entry.second);
}

// The call holds the target's instance ID, so a target already gone when the delay ends is dropped
// by Update.
void ScheduleObjectDestruction(Object* object, float delay)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    if (!manager || !object)
        return;
    manager->ScheduleCall([](Object* target, void*) { DestroyObjectImmediate(target); }, object, delay,
                          nullptr, 0.0f, nullptr, kInvokeMode);
}

// Requires that the manager exists; callers that may run without one use the pointer variant and
// test it.
DelayedCallManager& GetDelayedCallManager()
{
    return *GetDelayedCallManagerPtr();
}

DelayedCallManager* GetDelayedCallManagerPtr()
{
    return static_cast<DelayedCallManager*>(GetManagerFromTable(kDelayedCallManagerSlot));
}

void RunDelayedCalls(int modeMask)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(modeMask);
}
