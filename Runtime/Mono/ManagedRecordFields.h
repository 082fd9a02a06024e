#pragma once

// The fields of one managed record class that native code fills, looked up again whenever the
// scripting runtime hands out another class (a reload).

#include "Runtime/Mono/ScriptingTypes.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstddef>

template <int N> struct ManagedRecordFields
{
    ScriptingClassPtr klass = nullptr;
    ScriptingFieldPtr fields[N] = {};
    bool complete = false;

    bool Resolve(ScriptingClassPtr current, const char* const (&names)[N])
    {
        if (current == nullptr)
            return false;
        if (current != klass)
        {
            klass = current;
            complete = true;
            for (int i = 0; i < N; ++i)
            {
                fields[i] = mono_class_get_field_from_name(current, names[i]);
                complete = complete && fields[i] != nullptr;
            }
        }
        return complete;
    }
    // The field's place inside raw value-type data (an array element), which has no header.
    size_t ValueOffset(int i) const { return mono_field_get_offset(fields[i]) - sizeof(MonoObject); }
};

// Stores a reference into value-type data inside a managed array, telling the collector.
inline void StoreManagedReference(void* element, size_t offset, ScriptingObjectPtr value)
{
    mono_gc_wbarrier_generic_store(static_cast<char*>(element) + offset, value);
}
