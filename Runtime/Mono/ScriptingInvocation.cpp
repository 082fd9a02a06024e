#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"

#include <mono/metadata/loader.h>
#include <string>

ScriptingObjectPtr CallScriptingMethod(const ScriptingMethodRecord& method, ScriptingObjectPtr target,
                                       void** arguments, ScriptingExceptionPtr& outException)
{
    MonoObject* thrown = nullptr;
    ScriptingObjectPtr result = mono_runtime_invoke(method.method, target, arguments, &thrown);
    outException = reinterpret_cast<ScriptingExceptionPtr>(thrown);
    return thrown == nullptr ? result : nullptr;
}

bool IsBoxedTrue(ScriptingObjectPtr object)
{
    return object != nullptr && mono_object_get_class(object) == mono_get_boolean_class() &&
           *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWithArguments(void** arguments,
                                                                  ScriptingExceptionPtr& outException)
{
    outException = nullptr;
    exception = nullptr;
    if (!CheckCurrentThreadAttachedToScripting())
        return nullptr;
    ScriptingObjectPtr result = CallScriptingMethod(*method, target, arguments, outException);
    exception = outException;
    if (outException != nullptr && logException)
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(outException), logContext);
    return outException == nullptr ? result : nullptr;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::InvokeWithException(ScriptingExceptionPtr& outException)
{
    return InvokeWithArguments(nullptr, outException);
}

bool ScriptingInvocationNoArgs::Check()
{
    if (method == nullptr)
    {
        LogScriptingError("Failed to call function because it was null", logContext);
        return false;
    }
    const char* name = mono_method_get_name(method->method);
    if (method->isInstance && target == nullptr)
    {
        LogScriptingError(std::string("Failed to call instance function ") + name +
                              " because the no object was provided",
                          logContext);
        return false;
    }
    if (!method->isInstance && target != nullptr)
    {
        LogScriptingError(std::string("Failed to call static function ") + name +
                              " because an object was provided",
                          logContext);
        return false;
    }
    return true;
}

ScriptingObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    ScriptingExceptionPtr thrown = nullptr;
    return InvokeWithException(thrown);
}

void ScriptingInvocationNoArgs::InvokeIgnoringResult()
{
    Invoke();
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass_, const char* methodName)
{
    if (klass_ != nullptr && IsScriptingManagerPresent())
        method = GetScriptingManager().GetMethodRegistry().FindMethod(klass_, methodName, 0);
}

ScriptingObjectPtr ScriptingInvocation::InvokeWithException(ScriptingExceptionPtr& outException)
{
    return InvokeWithArguments(arguments.Pointers(), outException);
}

bool ScriptingInvocation::Check()
{
    return ScriptingInvocationNoArgs::Check() && arguments.MatchesSignature(*method);
}

ScriptingObjectPtr ScriptingInvocation::CheckAndInvoke()
{
    if (!Check())
        return nullptr;
    return Invoke();
}

bool ScriptingInvocation::InvokeReturningBool(ScriptingExceptionPtr& outException)
{
    ScriptingObjectPtr result = InvokeWithException(outException);
    return outException == nullptr && IsBoxedTrue(result);
}

void ScriptingInvocation::TrimArgumentsToSignature()
{
    if (method != nullptr)
        arguments.TrimToParameterCount(*method);
}
