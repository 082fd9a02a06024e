#pragma once
// Static managed methods called by class and method name. A managed exception is logged and the
// call answers null; a thread that is not attached to the runtime is refused.
#include "Runtime/Mono/ScriptingTypes.h"

ScriptingObjectPtr CallStaticMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments);
ScriptingObjectPtr CallStaticMethodByNameEx(ScriptingClassPtr klass, const char* methodName, void** arguments,
                                            ScriptingExceptionPtr& outException);
ScriptingObjectPtr CallStaticMethodByClassName(const char* className, const char* methodName,
                                               void** arguments);
ScriptingObjectPtr CallStaticMethodByClassNameEx(const char* className, const char* methodName,
                                                 void** arguments, ScriptingExceptionPtr& outException);
ScriptingObjectPtr InvokeStaticMethod(ScriptingMethodPtr method, void** arguments,
                                      ScriptingExceptionPtr& outException);
