#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/InternalCalls.h"

namespace
{
// Called from the finalizer thread: only queued here, applied on the main thread.
void Coroutine_ReleaseCoroutine(MonoObject* self)
{
    QueueManagedCoroutineRelease(GetManagedCoroutineRecord(EnsureNotNullReference(self)));
}

const InternalCallBindingUnit s_CoroutineBindings("Coroutine",
                                                  {
                                                      {"VornaEngine.Coroutine::ReleaseCoroutine",
                                                       BindInternalCall<&Coroutine_ReleaseCoroutine>()},
                                                  });
} // namespace
