/*
 * Gives scripts a text asset's content in two forms, a managed string and a new byte array, both
 * made from the same native std::string.
 */
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/TextAsset.h"

#include <cstring>

namespace
{
// The text up to its first zero byte.
MonoString* TextAsset_get_text(MonoObject* self)
{
    // Only a pointer is passed, no length, so the five bytes "ab", zero, "cd" give "ab" here and
    // all five in get_bytes.
    return CreateScriptingString(ScriptingToObjectChecked<TextAsset>(self).GetScript().c_str());
}

// Every byte, zero bytes included.
MonoArray* TextAsset_get_bytes(MonoObject* self)
{
    const std::string& script = ScriptingToObjectChecked<TextAsset>(self).GetScript();
    MonoArray* bytes = NewScriptingArray(mono_get_byte_class(), script.size());
    // An empty array has no element 0 to take the address of, so the copy is skipped.
    if (!script.empty())
        memcpy(GetScriptingArrayElementAddress(bytes, 0, 1), script.data(), script.size());
    return bytes;
}

const InternalCallBindingUnit
    s_TextAssetBindings("TextAsset",
                        {
                            {"VornaEngine.TextAsset::get_text", BindInternalCall<&TextAsset_get_text>()},
                            {"VornaEngine.TextAsset::get_bytes", BindInternalCall<&TextAsset_get_bytes>()},
                        });
} // namespace
