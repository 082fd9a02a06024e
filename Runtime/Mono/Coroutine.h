#pragma once
// The native record of a running coroutine: a managed enumerator stepped once per resumption,
// resumed through the delayed-call manager (or by the coroutine or operation it waits for) as
// its yielded value asks. Owned jointly by its script component's list, by each pending
// continuation and by the managed Coroutine handle. Main thread only, except
// QueueManagedCoroutineRelease, which the collector's finalizer thread calls.
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/BehaviourListNode.h"

#include <cstddef>

class AsyncOperation;
class Object;
struct ScriptingMethodRecord;

// A script component's coroutines, newest first.
class Coroutine;
typedef UpdateListHead<Coroutine> CoroutineList;

class Coroutine
{
  public:
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    bool IsInList() const { return m_ListNode.IsInList(); }
    bool IsDone() const { return m_Done; }
    int GetReferenceCount() const { return m_ReferenceCount; }
    Object* GetOwner() const { return m_Owner; }
    ScriptingObjectPtr GetEnumerator() const { return m_Enumerator; }
    Coroutine* GetWaiter() const { return m_Waiter; }

    // Steps the enumerator once and schedules the next step from what it yielded.
    static void Run(Coroutine* coroutine);
    // Drops one reference; the last one ends the coroutine (the record itself stays while a
    // managed handle refers to it).
    static void Release(Coroutine* coroutine);
    // The delayed-call and completion callback: runs the next step when the object is still the
    // coroutine's owner.
    static void ContinueCallback(Object* object, void* coroutine);
    static void ReleaseCallback(void* coroutine);

    // Records are counted under the scripting host's memory label.
    static void* operator new(size_t size);
    static void operator delete(void* pointer);
    // Main thread: managed code lets go of the coroutine.
    static void ReleaseFromManaged(Coroutine* coroutine);

  private:
    friend Coroutine* StartCoroutineFromEnumerator(Object&, CoroutineList&, ScriptingObjectPtr,
                                                   ScriptingMethodRecord*);
    friend ScriptingObjectPtr CreateManagedCoroutine(Coroutine*);
    friend void StopAllCoroutines(Object&, CoroutineList&);
    friend void AsyncOperationContinueCallback(Object*, void*);

    Coroutine() = default;
    ~Coroutine() = default;

    static void ProcessYield(Coroutine* coroutine);
    static void ScheduleForYieldValue(Coroutine* coroutine, ScriptingObjectPtr value);
    static void ScheduleContinuation(Coroutine* coroutine, float delay, int mode);
    void DetachAsyncOperation();

    // Membership in the owner's list.
    UpdateListNode<Coroutine> m_ListNode{this};

    ScriptingObjectPtr m_Enumerator = nullptr;
    ScriptingGCHandle m_EnumeratorHandle = 0;
    ScriptingMethodRecord* m_MoveNext = nullptr;
    ScriptingMethodRecord* m_Current = nullptr;
    Object* m_Owner = nullptr;
    int m_ReferenceCount = 0;
    // Set while a managed Coroutine handle holds this record's address.
    bool m_ManagedReference = false;
    bool m_Done = false;
    Coroutine* m_Waiter = nullptr;
    Coroutine* m_WaitingFor = nullptr;
    AsyncOperation* m_AsyncOperation = nullptr;
};

// Starts the coroutine of the enumerator and runs its first step now. Null when it finished in
// that step or could not start (logged). startMethod (may be null) names it in the log.
Coroutine* StartCoroutineFromEnumerator(Object& owner, CoroutineList& list, ScriptingObjectPtr enumerator,
                                        ScriptingMethodRecord* startMethod);
// A coroutine from a method's result, when the method returns IEnumerator; else null.
Coroutine* StartCoroutineFromMethodResult(Object& owner, CoroutineList& list, ScriptingMethodRecord* method,
                                          ScriptingObjectPtr result);
// A new managed Coroutine handle of the record (null for null).
ScriptingObjectPtr CreateManagedCoroutine(Coroutine* coroutine);
// The record a managed Coroutine handle holds, or null.
Coroutine* GetManagedCoroutineRecord(ScriptingObjectPtr handle);
// Cancels the owner's pending continuations and ends all coroutines of the list.
void StopAllCoroutines(Object& owner, CoroutineList& list);

// The managed handle is gone. Safe from any thread: the record is only marked here and freed on
// the main thread by ProcessManagedCoroutineReleases, so the finalizer thread never touches a
// list the main thread may be walking.
void QueueManagedCoroutineRelease(Coroutine* coroutine);
// Main thread: applies the queued releases.
void ProcessManagedCoroutineReleases();

// The number of coroutines in the list.
size_t CountCoroutines(const CoroutineList& list);
// Records alive now (for leak checks).
int GetLiveCoroutineRecordCount();
