#pragma once
// Managed AsyncOperation handles of native operations, for the bindings that hand one out.
#include "Runtime/Mono/ScriptingTypes.h"

class AsyncOperation;

// A new managed AsyncOperation, or the subclass of that common-class entry (no constructor run),
// that takes over the caller's reference of the operation; null, with the reference dropped,
// when the class is missing. Null for null.
ScriptingObjectPtr NewScriptingAsyncOperation(AsyncOperation* operation, int commonClass = -1);
