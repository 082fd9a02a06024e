#pragma once
// Prepared calls of managed methods from native code. By default a managed exception thrown by
// the call is logged (with the log context's instance ID) and the call answers null; the
// exception stays readable on the invocation. Invocations live on the caller's stack and are
// used by one thread, which must be attached to the runtime.
#include "Runtime/Mono/InvocationArguments.h"
#include "Runtime/Mono/ScriptingTypes.h"

struct ScriptingMethodRecord;

class ScriptingInvocationNoArgs
{
  public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethodRecord* method_) : method(method_) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // Calls the method; the out exception is cleared first. Null after an exception.
    virtual ScriptingObjectPtr InvokeWithException(ScriptingExceptionPtr& outException);
    // Whether the call can be made (logs why not).
    virtual bool Check();

    ScriptingObjectPtr Invoke();
    void InvokeIgnoringResult();

    ScriptingMethodRecord* method = nullptr;
    ScriptingObjectPtr target = nullptr;
    int logContext = 0;
    // Recorded by callers that want it (coroutines keep the script class); never read here.
    ScriptingClassPtr klass = nullptr;
    bool logException = true;
    ScriptingExceptionPtr exception = nullptr;

  protected:
    ScriptingObjectPtr InvokeWithArguments(void** arguments, ScriptingExceptionPtr& outException);
};

class ScriptingInvocation : public ScriptingInvocationNoArgs
{
  public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethodRecord* method_) : ScriptingInvocationNoArgs(method_) {}
    // The method of that name on the class or a base class (any kind, any parameter count);
    // null when there is none.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);

    ScriptingObjectPtr InvokeWithException(ScriptingExceptionPtr& outException) override;
    bool Check() override;

    ScriptingObjectPtr CheckAndInvoke();
    // True only when no exception was thrown and the result is a boxed true.
    bool InvokeReturningBool(ScriptingExceptionPtr& outException);
    void TrimArgumentsToSignature();

    InvocationArguments arguments;
};

// The runtime call itself: no checks, no logging.
ScriptingObjectPtr CallScriptingMethod(const ScriptingMethodRecord& method, ScriptingObjectPtr target,
                                       void** arguments, ScriptingExceptionPtr& outException);
// Whether the object is a boxed Boolean holding true.
bool IsBoxedTrue(ScriptingObjectPtr object);
