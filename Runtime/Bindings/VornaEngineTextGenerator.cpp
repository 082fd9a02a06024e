// Native side of the managed TextGenerator: each wrapper owns one TextGeneratorOutput (its first
// field), made by Init and freed by Dispose, which the finalizer thread may call.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGeneratorOutput.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Shared by Init and Dispose so that the record is freed under the label it was allocated with.
constexpr MemoryLabel kTextGeneratorLabel = MemoryLabel::Font;

// The lookup for calls that need a record: it raises when there is none, so the result is never a
// null reference.
TextGeneratorOutput& TextGeneratorOutputOf(MonoObject* self)
{
    return *static_cast<TextGeneratorOutput*>(ScriptingHandleToRecord(self));
}

void TextGenerator_Init(MonoObject* self)
{
    // The wrapper's field is now the owner of the record. Meant to run once per wrapper, since it
    // does not look at what the field held before.
    SetScriptingHandleRecord(self, NewWithLabel<TextGeneratorOutput>(kTextGeneratorLabel));
}

void TextGenerator_Dispose(MonoObject* self)
{
    // This lookup gives null where TextGeneratorOutputOf would raise, so disposing twice, or
    // before Init, is quietly accepted.
    auto* output = static_cast<TextGeneratorOutput*>(GetScriptingHandleRecord(self));
    if (output == nullptr)
        return;
    // The field is cleared before the memory is freed, so that it does not hold the address of a
    // deleted record; later calls then find no record.
    SetScriptingHandleRecord(self, nullptr);
    DeleteWithLabel(output, kTextGeneratorLabel);
}

// Gathers the script's arguments in one parameter struct, lets the record lay out the text and
// returns whether the result is valid. The vertices, characters and lines are fetched afterwards
// by separate calls.
MonoBoolean TextGenerator_Populate(MonoObject* self, MonoString* text, MonoObject* font,
                                   const ColorRGBAf* color, int fontSize, int fontStyle, MonoBoolean richText,
                                   int wrapMode, int anchor, const Vector2f* extents, const Vector2f* pivot)
{
    // A null generator, like one without its record, raises "GetRef".
    TextGeneratorOutput& output = TextGeneratorOutputOf(self);
    TextGenerationParameters parameters;
    // Unchecked, so a null font is passed on as a null pointer.
    parameters.font = ScriptingToObject<Font>(font);
    // The script's colour has float components; the parameters keep the 8-bit form.
    parameters.color = ColorRGBA32(*color);
    parameters.fontSize = fontSize;
    parameters.fontStyle = fontStyle;
    // MonoBoolean is a byte, and any non-zero value means true.
    parameters.richText = richText != 0;
    parameters.wrapMode = wrapMode;
    parameters.anchor = anchor;
    // Copied by value, as is the pivot, so the parameters do not point into the script's memory.
    parameters.extents = *extents;
    parameters.pivot = *pivot;
    // Last use of `output`: the return value goes through a fresh lookup, which raises if the
    // record has gone.
    output.Populate(ScriptingStringArgumentToString(text), parameters);
    // A finalizer's Dispose may have run meanwhile.
    return TextGeneratorOutputOf(self).IsValid();
}

Rectf TextGenerator_get_rectExtents(MonoObject* self)
{
    const Vector2f& extents = TextGeneratorOutputOf(self).GetExtents();
    // The rectangle starts at the origin and takes its size from the extents: extents of 200 by 50
    // give (0, 0, 200, 50).
    return Rectf(0.0f, 0.0f, extents.x, extents.y);
}

// This count, like the two below, tells a script how long an array to allocate before it calls the
// matching Get method.
int TextGenerator_get_vertexCount(MonoObject* self)
{
    return TextGeneratorOutputOf(self).GetVertexCount();
}

int TextGenerator_get_characterCount(MonoObject* self)
{
    return TextGeneratorOutputOf(self).GetCharacterCount();
}

int TextGenerator_get_lineCount(MonoObject* self)
{
    return TextGeneratorOutputOf(self).GetLineCount();
}

// Records are copied to managed arrays as raw bytes, so size and field offsets must agree on both
// sides. These three layouts state the native half, and CopyTextGeneratorRecords compares them
// with the array's element class.
const ManagedRecordLayout s_UIVertexLayout("UIVertex", sizeof(UIVertex),
                                           {{"position", offsetof(UIVertex, position)},
                                            {"color", offsetof(UIVertex, color)},
                                            {"uv", offsetof(UIVertex, uv)}});
const ManagedRecordLayout s_UICharInfoLayout("UICharInfo", sizeof(UICharInfo),
                                             {{"cursorPos", offsetof(UICharInfo, cursorPos)},
                                              {"charWidth", offsetof(UICharInfo, charWidth)}});
const ManagedRecordLayout s_UILineInfoLayout("UILineInfo", sizeof(UILineInfo),
                                             {{"startCharIdx", offsetof(UILineInfo, startCharIdx)},
                                              {"height", offsetof(UILineInfo, height)}});

// Copies as many records as both hold and returns how many; a null array takes none, an array of
// records that do not lie as the native ones raises.
template <class Record>
int CopyTextGeneratorRecords(MonoArray* array, const ManagedRecordLayout& layout, const Record* records,
                             int count)
{
    if (array == nullptr)
        return 0;
    // Taken from the array object itself, so the test is about what the array really holds, not
    // what the managed signature declares.
    MonoClass* element =
        mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    // Must precede the copy: the byte count uses the native sizeof(Record), which is wrong for
    // elements of another size.
    if (!layout.Matches(element))
        RaiseArgumentException("the array does not hold VornaEngine.%s records", layout.GetClassName());
    // An array of 10 with 4 records available takes 4 and leaves the other slots as they were; an
    // array of 2 takes the first 2.
    const int copied = std::min(GetScriptingArrayLength(array), count);
    // Also keeps the address of element 0 from being asked of an empty array.
    if (copied > 0)
        std::memcpy(GetScriptingArrayElementAddress(array, 0, sizeof(Record)), records,
                    (size_t)copied * sizeof(Record));
    // A negative count would make `copied` negative; the script is told 0 instead.
    return std::max(copied, 0);
}

// The array comes from the script and is filled in place; the return value says how many of its
// leading elements are new.
int TextGenerator_GetVerts(MonoObject* self, MonoArray* array)
{
    const TextGeneratorOutput& output = TextGeneratorOutputOf(self);
    // Pointer and count come from the same output, and the count must not exceed the records
    // behind the pointer. The record type, the layout and the getter have to be changed together.
    return CopyTextGeneratorRecords(array, s_UIVertexLayout, output.GetVertices().data(),
                                    output.GetVertexCount());
}

// Follows the same path as the vertices, with the character layout.
int TextGenerator_GetCharacters(MonoObject* self, MonoArray* array)
{
    const TextGeneratorOutput& output = TextGeneratorOutputOf(self);
    return CopyTextGeneratorRecords(array, s_UICharInfoLayout, output.GetCharacters().data(),
                                    output.GetCharacterCount());
}

// Follows the same path as the vertices, with the line layout.
int TextGenerator_GetLines(MonoObject* self, MonoArray* array)
{
    const TextGeneratorOutput& output = TextGeneratorOutputOf(self);
    return CopyTextGeneratorRecords(array, s_UILineInfoLayout, output.GetLines().data(),
                                    output.GetLineCount());
}

// Populate is bound under a longer managed name than its function has; the string is what the
// managed side looks for.
const InternalCallBindingUnit s_TextGeneratorBindings(
    "TextGenerator",
    {
        {"VornaEngine.TextGenerator::Init", BindInternalCall<&TextGenerator_Init>()},
        {"VornaEngine.TextGenerator::Dispose", BindInternalCall<&TextGenerator_Dispose>()},
        {"VornaEngine.TextGenerator::INTERNAL_CALL_Populate_Internal",
         BindInternalCall<&TextGenerator_Populate>()},
        {"VornaEngine.TextGenerator::get_rectExtents", BindInternalCall<&TextGenerator_get_rectExtents>()},
        {"VornaEngine.TextGenerator::get_vertexCount", BindInternalCall<&TextGenerator_get_vertexCount>()},
        {"VornaEngine.TextGenerator::get_characterCount",
         BindInternalCall<&TextGenerator_get_characterCount>()},
        {"VornaEngine.TextGenerator::get_lineCount", BindInternalCall<&TextGenerator_get_lineCount>()},
        {"VornaEngine.TextGenerator::GetVerts", BindInternalCall<&TextGenerator_GetVerts>()},
        {"VornaEngine.TextGenerator::GetCharacters", BindInternalCall<&TextGenerator_GetCharacters>()},
        {"VornaEngine.TextGenerator::GetLines", BindInternalCall<&TextGenerator_GetLines>()},
    });
} // namespace
