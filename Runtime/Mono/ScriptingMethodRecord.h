#pragma once
// The one record of a managed method that every native caller holds. Records live until the
// method registry is cleared (script assemblies reloaded).
#include "Runtime/Mono/ScriptingTypes.h"

struct ScriptingMethodRecord
{
    ScriptingMethodPtr method = nullptr;
    // Direct entry for parameterless instance methods; the host never switches it on.
    void* fastCallEntry = nullptr;
    // The signature has an implicit this.
    bool isInstance = false;
    // Kept so cached lookups can test search flags without asking the runtime.
    int parameterCount = 0;
};

// Search flags of by-name lookups and method listings.
enum ScriptingMethodSearchFlags
{
    kScriptingMethodInstanceOnly = 1,
    kScriptingMethodStaticOnly = 2,
    kScriptingMethodWithoutArguments = 4,
    kScriptingMethodThisClassOnly = 8,
};

inline bool ScriptingMethodSatisfiesFlags(const ScriptingMethodRecord& record, int flags)
{
    if ((flags & kScriptingMethodStaticOnly) && record.isInstance)
        return false;
    if ((flags & kScriptingMethodInstanceOnly) && !record.isInstance)
        return false;
    if ((flags & kScriptingMethodWithoutArguments) && record.parameterCount > 0)
        return false;
    return true;
}
