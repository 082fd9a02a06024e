#include "Runtime/Mono/InternalCalls.h"

namespace
{
// Script components are made by the engine; the managed constructor has nothing to do.
void MonoBehaviour_ctor(MonoObject*) {}

const InternalCallBindingUnit
    s_MonoBehaviourBindings("MonoBehaviour",
                            {
                                {"VornaEngine.MonoBehaviour::.ctor", BindInternalCall<&MonoBehaviour_ctor>()},
                            });
} // namespace
