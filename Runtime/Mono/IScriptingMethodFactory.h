#pragma once
// Runtime back end of the method registry: finds and makes method records.
#include "Runtime/Mono/ScriptingMethodRecord.h"

class IScriptingMethodFactory
{
  public:
    virtual ~IScriptingMethodFactory() = default;
    // The first method of the class itself (base classes are not searched) named exactly so
    // whose signature satisfies the flags, or null. The caller owns the record.
    virtual ScriptingMethodRecord* FindMethod(ScriptingClassPtr klass, const char* name, int flags) = 0;
    // A new record for the method, or null when its signature cannot be loaded (logged).
    virtual ScriptingMethodRecord* Produce(ScriptingMethodPtr method) = 0;
    // Deletes a record made here; null is ignored.
    virtual void Release(ScriptingMethodRecord* record) = 0;
};
