#pragma once
// Runtime back end of the type registry (the scripting manager).
#include "Runtime/Mono/ScriptingTypes.h"

class IScriptingTypeProvider
{
  public:
    virtual ~IScriptingTypeProvider() = default;
    // The class of that namespace and name, or null. The assembly name may be ignored.
    virtual ScriptingClassPtr FindClass(const char* assemblyName, const char* nameSpace,
                                        const char* name) = 0;
    // The class behind a runtime type handle (the handle itself for this runtime).
    virtual ScriptingClassPtr ClassFromRuntimeType(ScriptingClassPtr handle) = 0;
};
