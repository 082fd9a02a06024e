/*
 * Finds static managed methods by name and runs them. Both lookups, by class pointer and by class
 * name, end in InvokeStaticMethod, which checks the thread, makes the call and logs a thrown
 * exception. The forms without an exception parameter wrap the Ex forms. A null result alone does
 * not tell a failure from a method that returned null or nothing; outException is set only when
 * managed code threw.
 */
#include "Runtime/Mono/ScriptingStaticCalls.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"

#include <string>

ScriptingObjectPtr InvokeStaticMethod(ScriptingMethodPtr method, void** arguments,
                                      ScriptingExceptionPtr& outException)
{
    // Cleared before the thread check, so a refused call does not leave an earlier exception in
    // the caller's variable.
    outException = nullptr;
    if (!CheckCurrentThreadAttachedToScripting())
        return nullptr;
    MonoObject* thrown = nullptr;
    // The null second argument is the missing instance of a static method. Each entry of arguments
    // points to the value for a value type, or is the object pointer itself for a reference type.
    ScriptingObjectPtr result = mono_runtime_invoke(method, nullptr, arguments, &thrown);
    if (thrown != nullptr)
    {
        outException = reinterpret_cast<ScriptingExceptionPtr>(thrown);
        LogScriptingException(thrown, 0);
        return nullptr;
    }
    return result;
}

ScriptingObjectPtr CallStaticMethodByNameEx(ScriptingClassPtr klass, const char* methodName, void** arguments,
                                            ScriptingExceptionPtr& outException)
{
    outException = nullptr;
    // A parameter count of -1 matches any signature, so overloads cannot be told apart here; the
    // arguments must fit the method that is found.
    ScriptingMethodPtr method =
        klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        LogScriptingError(std::string("Couldn't call method ") + methodName + " in class " +
                          (klass != nullptr ? mono_class_get_name(klass) : "") + " because it wasn't found.");
        return nullptr;
    }
    return InvokeStaticMethod(method, arguments, outException);
}

ScriptingObjectPtr CallStaticMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments)
{
    // The exception can be dropped because InvokeStaticMethod has already logged it.
    ScriptingExceptionPtr thrown = nullptr;
    return CallStaticMethodByNameEx(klass, methodName, arguments, thrown);
}

ScriptingObjectPtr CallStaticMethodByClassNameEx(const char* className, const char* methodName,
                                                 void** arguments, ScriptingExceptionPtr& outException)
{
    outException = nullptr;
    ScriptingMethodPtr method = FindStaticMethodByClassName(className, methodName);
    if (method == nullptr)
    {
        LogScriptingError(std::string("Couldn't call method ") + methodName + " because the class " +
                          className + " or method couldn't be found.");
        return nullptr;
    }
    return InvokeStaticMethod(method, arguments, outException);
}

ScriptingObjectPtr CallStaticMethodByClassName(const char* className, const char* methodName,
                                               void** arguments)
{
    ScriptingExceptionPtr thrown = nullptr;
    return CallStaticMethodByClassNameEx(className, methodName, arguments, thrown);
}
