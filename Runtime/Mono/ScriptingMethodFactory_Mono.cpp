/*
 * Turns Mono methods into the records that native callers hold. A search by name filters a class's
 * methods on their signatures and passes the first match to Produce, which allocates the record.
 * Each record must come back through Release.
 */
#include "Runtime/Mono/ScriptingMethodFactory_Mono.h"

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/ScriptingLog.h"

#include <cstring>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/loader.h>
#include <string>

// Looks at the given class only; base classes are left to the caller. With flags 6 (static, no
// arguments), an instance overload and a static one taking a parameter are both passed over.
ScriptingMethodRecord* ScriptingMethodFactory_Mono::FindMethod(ScriptingClassPtr klass, const char* name,
                                                               int flags)
{
    if (klass == nullptr || name == nullptr)
        return nullptr;
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (strcmp(mono_method_get_name(method), name) != 0)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method);
        if (signature == nullptr)
            continue;
        // A probe on the stack lets the flags be tested before anything is allocated.
        ScriptingMethodRecord probe;
        probe.isInstance = mono_signature_is_instance(signature);
        probe.parameterCount = static_cast<int>(mono_signature_get_param_count(signature));
        if (ScriptingMethodSatisfiesFlags(probe, flags))
            return Produce(method);
    }
    return nullptr;
}

ScriptingMethodRecord* ScriptingMethodFactory_Mono::Produce(ScriptingMethodPtr method)
{
    if (method == nullptr)
        return nullptr;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr)
    {
        char* fullName = mono_method_full_name(method, true);
        LogScriptingError(std::string("Failed to load the signature of method ") + fullName);
        // The name was allocated by the runtime, so the runtime's own function frees it, after the
        // message has copied it.
        mono_free(fullName);
        return nullptr;
    }
    auto* record = NewWithLabel<ScriptingMethodRecord>(MemoryLabel::Manager);
    record->method = method;
    record->isInstance = mono_signature_is_instance(signature);
    record->parameterCount = static_cast<int>(mono_signature_get_param_count(signature));
    return record;
}

void ScriptingMethodFactory_Mono::Release(ScriptingMethodRecord* record)
{
    DeleteWithLabel(record, MemoryLabel::Manager);
}
