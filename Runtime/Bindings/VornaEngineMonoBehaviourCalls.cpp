// The coroutine and timed-call internal calls of VornaEngine.MonoBehaviour.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"

#include <string>

namespace
{
// Resolves the target of a coroutine start. It accepts any engine object first, so that a live
// object of another class gets the ArgumentException below, while a null or destroyed one raises
// in the lookup.
MonoBehaviour& ScriptComponentForCoroutines(MonoObject* self)
{
    Object& object = ScriptingToObjectChecked<Object>(self);
    // This test is what makes the static_cast below valid, since the cast itself checks nothing.
    if (object.GetClassID() != MonoBehaviour::kClassID)
        RaiseArgumentException("Coroutines can only be started from a MonoBehaviour");
    return static_cast<MonoBehaviour&>(object);
}

// A single delayed call: the repeat rate of 0 is what sets it apart from InvokeRepeating.
void MonoBehaviour_Invoke(MonoObject* self, MonoString* methodName, float time)
{
    MonoBehaviour& behaviour = ScriptingToObjectChecked<MonoBehaviour>(self);
    InvokeDelayed(behaviour, ScriptingStringArgumentToString(methodName).c_str(), time, 0.0f);
}

void MonoBehaviour_InvokeRepeating(MonoObject* self, MonoString* methodName, float time, float repeatRate)
{
    MonoBehaviour& behaviour = ScriptingToObjectChecked<MonoBehaviour>(self);
    // With time 2 and rate 0.5 the first delay is 2 and the repeat interval 0.5. A rate of 0 makes
    // the same request as Invoke.
    InvokeDelayed(behaviour, ScriptingStringArgumentToString(methodName).c_str(), time, repeatRate);
}

// A null name matches no pending call.
void MonoBehaviour_CancelInvoke(MonoObject* self, MonoString* methodName)
{
    // Resolved before the name is looked at, so a destroyed behaviour raises even when the name is
    // null.
    MonoBehaviour& behaviour = ScriptingToObjectChecked<MonoBehaviour>(self);
    if (methodName != nullptr)
        CancelInvoke(behaviour, ScriptingStringArgumentToString(methodName).c_str());
}

// Both starts check their argument before the behaviour.
MonoObject* MonoBehaviour_StartCoroutine_Auto(MonoObject* self, MonoObject* routine)
{
    // With both a null routine and a dead behaviour, the null routine is the one reported.
    EnsureNotNullReference(routine);
    return StartCoroutineManaged(ScriptComponentForCoroutines(self), routine);
}

// Starts by method name. The value is passed on untested, so null is allowed there but not for the
// name.
MonoObject* MonoBehaviour_StartCoroutine(MonoObject* self, MonoString* methodName, MonoObject* value)
{
    EnsureNotNullReference(reinterpret_cast<MonoObject*>(methodName));
    MonoBehaviour& behaviour = ScriptComponentForCoroutines(self);
    return StartCoroutineByName(behaviour, ScriptingStringArgumentToString(methodName).c_str(), value);
}

// The unit shares its label with the one holding the constructor and GUI flag, but no entry name
// appears in both.
const InternalCallBindingUnit s_MonoBehaviourCallBindings(
    "MonoBehaviour",
    {
        {"VornaEngine.MonoBehaviour::Invoke", BindInternalCall<&MonoBehaviour_Invoke>()},
        {"VornaEngine.MonoBehaviour::InvokeRepeating", BindInternalCall<&MonoBehaviour_InvokeRepeating>()},
        {"VornaEngine.MonoBehaviour::CancelInvoke", BindInternalCall<&MonoBehaviour_CancelInvoke>()},
        {"VornaEngine.MonoBehaviour::StartCoroutine_Auto",
         BindInternalCall<&MonoBehaviour_StartCoroutine_Auto>()},
        {"VornaEngine.MonoBehaviour::StartCoroutine", BindInternalCall<&MonoBehaviour_StartCoroutine>()},
    });

} // namespace
