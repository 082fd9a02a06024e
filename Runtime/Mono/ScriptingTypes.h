#pragma once
// Names for the runtime's handles as the scripting host passes them around. Managed objects
// referenced from native code must stay reachable through a GC handle or a managed root; the
// collector does not move them.
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

using ScriptingObjectPtr = MonoObject*;
using ScriptingStringPtr = MonoString*;
using ScriptingArrayPtr = MonoArray*;
using ScriptingExceptionPtr = MonoException*;
using ScriptingClassPtr = MonoClass*;
using ScriptingMethodPtr = MonoMethod*;
using ScriptingFieldPtr = MonoClassField*;
using ScriptingTypePtr = MonoType*;
using ScriptingImagePtr = MonoImage*;
using ScriptingDomainPtr = MonoDomain*;
using ScriptingGCHandle = uint32_t;
