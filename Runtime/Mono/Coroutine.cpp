/*
 * Runs managed enumerators as coroutines in native code. Starting one creates a counted record,
 * lists it under its owner and takes the first step at once; each step calls MoveNext, reads the
 * yielded value and registers a callback that leads to the next step. Every pending wait holds one
 * reference, so a record that nothing will resume falls to zero and ends. A managed handle can
 * keep the ended record in memory, and its release is queued under a mutex and carried out at the
 * next start, continuation or stop. Apart from that queue, the state is changed without locks.
 */
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/IScriptDownloads.h"
#include "Runtime/Mono/ScriptingGCHandle.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingReflection.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/Object.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
int g_LiveRecords = 0;

// Never destroyed: the finalizer thread may still release handles while the process exits.
struct PendingReleases
{
    Mutex mutex;
    std::vector<Coroutine*> records;
};

// Initialization of a local static is thread-safe in C++, so the first call may come from any
// thread.
PendingReleases& GetPendingReleases()
{
    static PendingReleases* pending = new PendingReleases();
    return *pending;
}

ScriptingClassPtr CommonClass(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    return common ? common->Class(index) : nullptr;
}

ScriptingMethodRecord* CommonMethod(CommonScriptingClassIndex index)
{
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    return common ? common->Method(index) : nullptr;
}

// The field of that name declared by the object's class or a base class, or null.
MonoClassField* FindField(ScriptingObjectPtr object, const char* name)
{
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr;
         klass = mono_class_get_parent(klass))
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return field;
    return nullptr;
}

// A missing field and a field holding null both give null. The local starts as null because
// nothing writes it when the field is not found.
void* ReadPointerField(ScriptingObjectPtr object, const char* name)
{
    void* value = nullptr;
    if (MonoClassField* field = FindField(object, name))
        mono_field_get_value(object, field, &value);
    return value;
}

int OwnerID(const Object* owner)
{
    return owner ? owner->GetInstanceID() : 0;
}

void LogWithContext(const std::string& message, int instanceID)
{
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogModeLog, instanceID);
}
} // namespace

// --- Records ---

void* Coroutine::operator new(size_t size)
{
    return LabelledNew(size, MemoryLabel::Mono, 16);
}

// Must use the same label as operator new, since the memory is returned under it.
void Coroutine::operator delete(void* pointer)
{
    FreeWithLabel(pointer, MemoryLabel::Mono);
}

// --- List ---

size_t CountCoroutines(const CoroutineList& list)
{
    // The walk ends at the end of the list or at a node without an owner, and visits every node
    // before that, so the cost grows with the list.
    size_t count = 0;
    for (UpdateListNode<Coroutine>* node = list.GetFirst(); node != nullptr && node->GetOwner() != nullptr;
         node = node->GetNext())
        ++count;
    return count;
}

// --- Starting ---

Coroutine* StartCoroutineFromEnumerator(Object& owner, CoroutineList& list, ScriptingObjectPtr enumerator,
                                        ScriptingMethodRecord* startMethod)
{
    ProcessManagedCoroutineReleases();
    ScriptingMethodRecord* moveNext = nullptr;
    ScriptingMethodRecord* current = nullptr;
    ScriptingMethodRecord* baseMoveNext = CommonMethod(kCommonMethodIEnumerator_MoveNext);
    ScriptingMethodRecord* baseCurrent = CommonMethod(kCommonMethodIEnumerator_get_Current);
    ScriptingClassPtr enumeratorClass = CommonClass(kCommonClassIEnumerator);
    const bool isEnumerator = enumerator != nullptr && enumeratorClass != nullptr &&
                              IsScriptingSubclassOf(GetScriptingObjectClass(enumerator), enumeratorClass);
    if (isEnumerator && baseMoveNext != nullptr && baseCurrent != nullptr)
    {
        // The common table holds the interface's declarations. What has to be invoked is the
        // implementation in this enumerator's own class, so both are resolved per object.
        moveNext = GetVirtualMethodForObject(enumerator, *baseMoveNext);
        current = GetVirtualMethodForObject(enumerator, *baseCurrent);
    }
    // Reached for a null object, one that is not an enumerator, or an incomplete common table. No
    // record exists yet, so there is nothing to undo.
    if (moveNext == nullptr || current == nullptr)
    {
        if (startMethod != nullptr)
            LogWithContext(std::string("Coroutine '") + GetScriptingMethodName(*startMethod) +
                               "' couldn't be started!",
                           owner.GetInstanceID());
        else
            LogWithContext("Coroutine couldn't be started!", owner.GetInstanceID());
        return nullptr;
    }

    Coroutine* coroutine = new Coroutine();
    ++g_LiveRecords;
    coroutine->m_Enumerator = enumerator;
    // The garbage collector does not see the raw pointer in this native record; the handle keeps
    // the enumerator alive until Release frees it.
    coroutine->m_EnumeratorHandle = NewScriptingGCHandle(enumerator);
    coroutine->m_MoveNext = moveNext;
    coroutine->m_Current = current;
    coroutine->m_Owner = &owner;
    // This is the starter's own hold. It keeps the record valid through the first step, even if
    // the script stops its coroutines in there.
    coroutine->m_ReferenceCount = 1;
    // New records go to the front. Listing comes before the first step so that a stop requested
    // during that step finds the record.
    if (UpdateListNode<Coroutine>* first = list.GetFirst())
        coroutine->m_ListNode.InsertBefore(*first);
    else
        list.PushBack(coroutine->m_ListNode);

    Coroutine::Run(coroutine);

    // Read before the release, which may free the record. If the first step yields null, the
    // pending call makes the count 2, and 1 remains after the release. If the enumerator finishes
    // at once, the count is 1, the release ends the record and the caller gets null.
    const int count = coroutine->m_ReferenceCount;
    Coroutine::Release(coroutine);
    return count < 2 ? nullptr : coroutine;
}

Coroutine* StartCoroutineFromMethodResult(Object& owner, CoroutineList& list, ScriptingMethodRecord* method,
                                          ScriptingObjectPtr result)
{
    if (method == nullptr || result == nullptr)
        return nullptr;
    ScriptingClassPtr enumeratorClass = CommonClass(kCommonClassIEnumerator);
    // The declared return type must be exactly IEnumerator. A method declared to return an
    // implementing class is not started here, even if the object would qualify.
    if (enumeratorClass == nullptr || GetScriptingMethodReturnClass(*method) != enumeratorClass)
        return nullptr;
    return StartCoroutineFromEnumerator(owner, list, result, method);
}

// --- Stepping ---

void Coroutine::Run(Coroutine* coroutine)
{
    // MoveNext can run script code that stops this coroutine and drops the other holds, so the
    // step takes its own.
    ++coroutine->m_ReferenceCount;
    ScriptingInvocation invocation(coroutine->m_MoveNext);
    invocation.target = coroutine->m_Enumerator;
    invocation.logContext = OwnerID(coroutine->m_Owner);
    ScriptingExceptionPtr exception = nullptr;
    const bool more = invocation.InvokeReturningBool(exception);

    const int count = coroutine->m_ReferenceCount;
    Release(coroutine);
    // A count of 1 means that the step's hold was the last one. The record has ended and may be
    // freed, so it must not be touched again.
    if (count == 1)
        return;
    // Nothing is scheduled after an exception, so no new hold is taken. When the record ends, a
    // coroutine waiting for it is released without being resumed.
    if (exception != nullptr)
        return;

    if (more)
    {
        // The owner is null if the coroutine was stopped during MoveNext; its yielded value is
        // then ignored.
        if (coroutine->m_Owner != nullptr)
            ProcessYield(coroutine);
        return;
    }

    if (Coroutine* waiter = coroutine->m_Waiter)
    {
        // Both links are cleared before the waiter runs. It can then wait for something else, and
        // the end of this record cannot release it a second time.
        waiter->m_WaitingFor = nullptr;
        coroutine->m_Waiter = nullptr;
        if (waiter->m_Owner != nullptr)
            Run(waiter);
        // Gives back the hold taken when the waiter yielded this coroutine, whether or not it was
        // run.
        Release(waiter);
    }
}

void Coroutine::ProcessYield(Coroutine* coroutine)
{
    ScriptingInvocation invocation(coroutine->m_Current);
    invocation.target = coroutine->m_Enumerator;
    invocation.logContext = OwnerID(coroutine->m_Owner);
    ScriptingExceptionPtr exception = nullptr;
    ScriptingObjectPtr value = invocation.InvokeWithException(exception);
    if (exception != nullptr)
        return;
    if (value == nullptr)
        ScheduleContinuation(coroutine, 0.0f, kCoroutineYieldMode);
    else
        ScheduleForYieldValue(coroutine, value);
}

void Coroutine::ScheduleContinuation(Coroutine* coroutine, float delay, int mode)
{
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    if (calls == nullptr || coroutine->m_Owner == nullptr)
        return;
    // The pending call owns this hold, and ReleaseCallback gives it back. Returning earlier takes
    // no hold, so the coroutine is not kept for a call that was never made.
    ++coroutine->m_ReferenceCount;
    calls->ScheduleCall(&Coroutine::ContinueCallback, coroutine->m_Owner, delay, coroutine, 0.0f,
                        &Coroutine::ReleaseCallback, mode);
}

void AsyncOperationContinueCallback(Object* object, void* userData)
{
    // The operation is finished with this coroutine: the wait's hold on it ends here, so a later
    // yield of another operation does not lose track of this one.
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (AsyncOperation* operation = coroutine->m_AsyncOperation)
    {
        coroutine->m_AsyncOperation = nullptr;
        operation->Release();
    }
    Coroutine::ContinueCallback(object, userData);
}

void Coroutine::ScheduleForYieldValue(Coroutine* coroutine, ScriptingObjectPtr value)
{
    ScriptingClassPtr klass = GetScriptingObjectClass(value);
    // The comparison is exact, so a derived class does not match. A seconds value of 2.5 gives a
    // delay of 2.5; without such a field the delay stays 0.
    if (klass == CommonClass(kCommonClassWaitForSeconds))
    {
        float seconds = 0.0f;
        if (MonoClassField* field = FindField(value, "seconds"))
            mono_field_get_value(value, field, &seconds);
        ScheduleContinuation(coroutine, seconds, kCoroutineYieldMode);
        return;
    }
    if (klass == CommonClass(kCommonClassWaitForFixedUpdate))
    {
        ScheduleContinuation(coroutine, 0.0f, kRunFixedFrameRate);
        return;
    }
    if (klass == CommonClass(kCommonClassWaitForEndOfFrame))
    {
        ScheduleContinuation(coroutine, 0.0f, kEndOfFrame);
        return;
    }
    if (klass == CommonClass(kCommonClassCoroutine))
    {
        Coroutine* awaited = GetManagedCoroutineRecord(value);
        // Nothing is left to wait for, so the next step runs right here, inside the current one. A
        // finished record can still be read because its managed handle keeps it from being
        // deleted.
        if (awaited == nullptr || awaited->m_Done)
        {
            ContinueCallback(coroutine->m_Owner, coroutine);
            return;
        }
        // There is a single waiter slot. The second coroutine takes no hold and is not resumed by
        // this yield, so it ends once its remaining holds are gone.
        if (awaited->m_Waiter != nullptr)
        {
            LogWithContext(
                "Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                "can wait for another coroutine!",
                OwnerID(coroutine->m_Owner));
            return;
        }
        // Exactly one place gives this hold back: Run when the awaited coroutine finishes, Release
        // when it ends otherwise, or StopAllCoroutines when the waiter is stopped.
        ++coroutine->m_ReferenceCount;
        awaited->m_Waiter = coroutine;
        coroutine->m_WaitingFor = awaited;
        return;
    }
    ScriptingClassPtr wwwClass = CommonClass(kCommonClassWWW);
    if (wwwClass != nullptr && klass == wwwClass)
    {
        // A disposed download never finishes: the coroutine is not resumed by this yield.
        IScriptDownloads& downloads = GetScriptDownloads();
        if (!downloads.HoldsDownload(value))
            return;
        ++coroutine->m_ReferenceCount;
        downloads.CallWhenDone(value, &Coroutine::ContinueCallback, coroutine->m_Owner, coroutine,
                               &Coroutine::ReleaseCallback);
        return;
    }
    ScriptingClassPtr asyncClass = CommonClass(kCommonClassAsyncOperation);
    if (asyncClass != nullptr && IsScriptingSubclassOf(klass, asyncClass))
    {
        if (AsyncOperation* operation = static_cast<AsyncOperation*>(ReadPointerField(value, "m_Ptr")))
        {
            if (operation->IsDone())
            {
                ScheduleContinuation(coroutine, 0.0f, kCoroutineYieldMode);
                return;
            }
            // Unlike a second waiter on a coroutine, this one is not dropped: it reports the error
            // and continues as if it had yielded null.
            if (operation->HasCoroutineCallback())
            {
                ReportLogMessage(
                    "This asynchronous operation is already being yielded from another coroutine. An "
                    "asynchronous operation can only be yielded once.",
                    0, __FILE__, __LINE__, kLogModeError, OwnerID(coroutine->m_Owner));
                ScheduleContinuation(coroutine, 0.0f, kCoroutineYieldMode);
                return;
            }
            ++coroutine->m_ReferenceCount;
            coroutine->DetachAsyncOperation();
            operation->SetCoroutineCallback(&AsyncOperationContinueCallback, coroutine->m_Owner, coroutine,
                                            &Coroutine::ReleaseCallback);
            // Keeps the operation alive while the record points to it. The matching release is in
            // the completion callback or in DetachAsyncOperation.
            operation->Retain();
            coroutine->m_AsyncOperation = operation;
            return;
        }
    }
    // Any other value, such as a string or an operation whose native pointer is null, acts like a
    // yielded null.
    ScheduleContinuation(coroutine, 0.0f, kCoroutineYieldMode);
}

void Coroutine::ContinueCallback(Object* object, void* userData)
{
    ProcessManagedCoroutineReleases();
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    // The owner is compared as well as tested, because a stopped coroutine has a null owner and
    // must not run. The hold is not released here; that is left to the wait's cleanup callback.
    if (object == nullptr || object != coroutine->m_Owner)
    {
        ErrorStringObject("Coroutine continue failure", OwnerID(object));
        return;
    }
    Run(coroutine);
}

void Coroutine::ReleaseCallback(void* userData)
{
    Release(static_cast<Coroutine*>(userData));
}

// --- Ending ---

void Coroutine::DetachAsyncOperation()
{
    AsyncOperation* operation = m_AsyncOperation;
    if (operation == nullptr)
        return;
    m_AsyncOperation = nullptr;
    // The completion still points here only while the wait is pending; it must not fire into a
    // freed record, and its cleanup (our own release) is settled by the caller.
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    operation->Release();
}

void Coroutine::Release(Coroutine* coroutine)
{
    if (--coroutine->m_ReferenceCount > 0)
        return;
    coroutine->m_Done = true;
    // A waiter still linked here was not resumed by Run. It is released without running, which can
    // pass along a chain: if A waits for B and B for C, the end of C can end B and then A.
    if (Coroutine* waiter = coroutine->m_Waiter)
    {
        coroutine->m_Waiter = nullptr;
        waiter->m_WaitingFor = nullptr;
        Release(waiter);
    }
    if (Coroutine* awaited = coroutine->m_WaitingFor)
    {
        coroutine->m_WaitingFor = nullptr;
        awaited->m_Waiter = nullptr;
    }
    coroutine->m_ListNode.Unlink();
    coroutine->DetachAsyncOperation();
    if (coroutine->m_EnumeratorHandle != 0)
    {
        FreeScriptingGCHandle(coroutine->m_EnumeratorHandle);
        coroutine->m_EnumeratorHandle = 0;
    }
    coroutine->m_Enumerator = nullptr;
    // With a managed handle the emptied record stays, marked done, so that a later yield of the
    // handle can see it. ReleaseFromManaged deletes it then.
    if (!coroutine->m_ManagedReference)
    {
        delete coroutine;
        --g_LiveRecords;
    }
}

void StopAllCoroutines(Object& owner, CoroutineList& list)
{
    // Every pending continuation belongs to a listed coroutine; an empty list has nothing to
    // stop (and a behaviour that never ran one may be going away on another thread).
    if (list.IsEmpty())
        return;
    ProcessManagedCoroutineReleases();
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallsOfTwo(&owner, &Coroutine::ContinueCallback, GetScriptDownloads().GetWaitCall());
    // The first node is fetched anew each time, because a release below can end and unlink other
    // records. Unlinking at once lets the loop advance even if the record itself lives on.
    while (UpdateListNode<Coroutine>* node = list.GetFirst())
    {
        Coroutine* coroutine = node->GetOwner();
        node->Unlink();
        // A step still in progress sees the null owner and schedules nothing more.
        coroutine->m_Owner = nullptr;
        // Waits on a coroutine or an operation are not delayed calls, so their hold is given back
        // by hand. The link is cut first, or the awaited coroutine would release this one again
        // when it ends.
        if (Coroutine* awaited = coroutine->m_WaitingFor)
        {
            awaited->m_Waiter = nullptr;
            coroutine->m_WaitingFor = nullptr;
            Coroutine::Release(coroutine);
        }
        else if (coroutine->m_AsyncOperation != nullptr)
        {
            coroutine->DetachAsyncOperation();
            Coroutine::Release(coroutine);
        }
    }
}

// --- Managed handles ---

ScriptingObjectPtr CreateManagedCoroutine(Coroutine* coroutine)
{
    ScriptingClassPtr klass = CommonClass(kCommonClassCoroutine);
    if (coroutine == nullptr || klass == nullptr)
        return nullptr;
    ScriptingObjectPtr handle = NewScriptingObject(klass);
    MonoClassField* field = handle ? FindField(handle, "m_Ptr") : nullptr;
    if (field == nullptr)
        return nullptr;
    // Mono copies a value-type field from the address it is given, so it needs the address of a
    // variable holding the pointer.
    void* address = coroutine;
    mono_field_set_value(handle, field, &address);
    // Set only after the handle holds the record. If creation fails, the reference count alone
    // still decides when the record is deleted.
    coroutine->m_ManagedReference = true;
    return handle;
}

Coroutine* GetManagedCoroutineRecord(ScriptingObjectPtr handle)
{
    return handle ? static_cast<Coroutine*>(ReadPointerField(handle, "m_Ptr")) : nullptr;
}

// Only appends under the lock, so a finalizer can call it; counts and lists are left to
// ProcessManagedCoroutineReleases.
void QueueManagedCoroutineRelease(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    PendingReleases& queue = GetPendingReleases();
    Mutex::AutoLock lock(queue.mutex);
    queue.records.push_back(coroutine);
}

void ProcessManagedCoroutineReleases()
{
    std::vector<Coroutine*> pending;
    {
        PendingReleases& queue = GetPendingReleases();
        Mutex::AutoLock lock(queue.mutex);
        if (queue.records.empty())
            return;
        // Swapping empties the queue in one step, and the releases then run without the lock, so a
        // finalizer does not have to wait for them.
        pending.swap(queue.records);
    }
    for (Coroutine* coroutine : pending)
        Coroutine::ReleaseFromManaged(coroutine);
}

void Coroutine::ReleaseFromManaged(Coroutine* coroutine)
{
    if (!coroutine->m_ManagedReference)
        return;
    // The coroutine is still in use. Clearing the flag leaves the deletion to Release; whichever
    // side lets go last frees the record.
    if (coroutine->m_ReferenceCount > 0)
    {
        coroutine->m_ManagedReference = false;
        return;
    }
    // Release unlinks a record when its count reaches zero, so this is not expected. Deleting a
    // listed record would leave the list pointing to freed memory.
    if (coroutine->IsInList())
    {
        ErrorString("coroutine->IsInList()");
        coroutine->m_ListNode.Unlink();
    }
    delete coroutine;
    --g_LiveRecords;
}

// Counts records in memory, including finished ones that only a managed handle still keeps.
int GetLiveCoroutineRecordCount()
{
    return g_LiveRecords;
}
