// Native side of the managed TextMesh: scripts set its text.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Text/TextMesh.h"

namespace
{
// Only the setter is bound, so this file offers scripts no way to read the text back.
void TextMesh_set_text(MonoObject* self, MonoString* text)
{
    // The managed string is converted to a native one first, so the mesh receives no Mono
    // reference; `self` must have a TextMesh behind it.
    ScriptingToObjectChecked<TextMesh>(self).SetText(ScriptingStringArgumentToString(text));
}

const InternalCallBindingUnit s_TextMeshBindings("TextMesh", {
                                                                 {"VornaEngine.TextMesh::set_text",
                                                                  BindInternalCall<&TextMesh_set_text>()},
                                                             });
} // namespace
