// Native side of the managed Font: queries and edits of the native font, and the managed
// notification after a dynamic font rebuilt its texture.
#include "Runtime/Bindings/ManagedFontScripts.h"

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextServices.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{
// The managed CharacterInfo, field for field.
struct ManagedCharacterInfo
{
    int32_t index;
    Rectf uv;
    Rectf vert;
    float width;
    int32_t size;
    int32_t style;
    // One byte, followed by three bytes of padding: the fields end at 49 and the 4-byte alignment
    // rounds the record up to 52, the stride of the managed array.
    uint8_t flipped;
};
// Index takes 4 bytes and uv 16, which puts vert at 20. Vert ends at 36, and three 4-byte fields
// bring flipped to 48.
static_assert(offsetof(ManagedCharacterInfo, vert) == 20 && offsetof(ManagedCharacterInfo, flipped) == 48);

// Takes the class from the common class table and falls back to a search by name in the engine
// image when the table or its entry is absent. It raises if both fail, so callers always get a
// class.
MonoClass* ManagedCharacterInfoClass()
{
    const CommonScriptingClasses* classes = GetCommonScriptingClasses();
    MonoClass* klass = classes != nullptr ? classes->Class(kCommonClassCharacterInfo) : nullptr;
    if (klass == nullptr && GetScriptingEngineImage() != nullptr)
        klass = mono_class_from_name(GetScriptingEngineImage(), "VornaEngine", "CharacterInfo");
    if (klass == nullptr)
        RaiseVornaException("VornaEngine.CharacterInfo is missing from the engine assembly");
    return klass;
}

// Describes the native struct by name, offset and size for comparison with the managed class. A
// field added to ManagedCharacterInfo needs an entry here too, or the comparison will not cover
// it.
const ManagedRecordLayout s_CharacterInfoLayout("CharacterInfo", sizeof(ManagedCharacterInfo),
                                                {{"index", offsetof(ManagedCharacterInfo, index)},
                                                 {"uv", offsetof(ManagedCharacterInfo, uv)},
                                                 {"vert", offsetof(ManagedCharacterInfo, vert)},
                                                 {"width", offsetof(ManagedCharacterInfo, width)},
                                                 {"size", offsetof(ManagedCharacterInfo, size)},
                                                 {"style", offsetof(ManagedCharacterInfo, style)},
                                                 {"flipped", offsetof(ManagedCharacterInfo, flipped)}});

// Guards the places that treat array memory as ManagedCharacterInfo records. The array must not be
// null, since its class is read at once.
void CheckManagedCharacterInfoArray(MonoArray* array)
{
    MonoClass* element =
        mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
    if (!s_CharacterInfoLayout.Matches(element))
        RaiseArgumentException("the array does not hold CharacterInfo records");
}

void Font_Internal_CreateFont(MonoObject* self, MonoString* name)
{
    Font* font = CreateObjectFromCode<Font>(MemoryLabel::BaseObject);
    // If no font could be created, the wrapper stays unbound and no exception is raised here.
    if (font == nullptr)
        return;
    // The font is reset and finishes loading before it gets its name and is bound, so the wrapper
    // is never tied to a half-prepared font.
    font->Reset();
    font->ResetAfterAdd();
    font->FinishLoading(kFinishLoadingDefault);
    // The converted string is a temporary that lives until the end of this statement, long enough
    // for SetName to read it. A null name gives an empty one.
    font->SetName(name != nullptr ? ScriptingStringArgumentToString(name).c_str() : "");
    if (self != nullptr)
        BindScriptingObject(self, font);
}

// Null when the reference is empty or names nothing loaded.
MonoObject* Font_get_material(MonoObject* self)
{
    Material* material = PPtr<Material>(ScriptingToObjectChecked<Font>(self).GetDefaultMaterialID());
    return GetOrCreateScriptingObject(material);
}

// A wrapper whose object is not a material (its cached pointer is taken as it is) sets none.
void Font_set_material(MonoObject* self, MonoObject* material)
{
    Font& font = ScriptingToObjectChecked<Font>(self);
    Material* native = CastResolvedObject<Material>(ScriptingToObject<Object>(material));
    // The font is given the material's instance ID, not its pointer, and 0 stands for no material.
    // The getter looks the ID up again on each call.
    font.SetDefaultMaterialID(native != nullptr ? native->GetInstanceID() : 0);
}

// Asks about the character alone and passes zeros for the rest. Whether it is in the texture at a
// given size and style is what GetCharacterInfo tests.
MonoBoolean Font_HasCharacter(MonoObject* self, uint16_t character)
{
    return ScriptingToObjectChecked<Font>(self).HasCharacter(character, 0, 0);
}

MonoArray* Font_get_fontNames(MonoObject* self)
{
    // This is a reference to the font's own list, so the list must not change while the loop below
    // runs.
    const FontNameList& names = ScriptingToObjectChecked<Font>(self).GetFontNames();
    MonoArray* array = NewScriptingArray(mono_get_string_class(), names.size());
    // Strings are references, so they are stored with mono_array_setref, which tells the garbage
    // collector about the write. A plain store could hide a new string from a generational
    // collection.
    for (size_t i = 0; i < names.size(); ++i)
        mono_array_setref(array, i, CreateScriptingStringFromStdString(names[i]));
    return array;
}

void Font_set_fontNames(MonoObject* self, MonoArray* array)
{
    // The names are gathered in a local list and given to the font in one call at the end, so the
    // font is not changed while strings are still being converted. A null array counts as an empty
    // list.
    Font& font = ScriptingToObjectChecked<Font>(self);
    std::vector<std::string> names;
    const int count = array != nullptr ? GetScriptingArrayLength(array) : 0;
    for (int i = 0; i < count; ++i)
        names.push_back(ScriptingStringArgumentToString(mono_array_get(array, MonoString*, i)));
    font.SetFontNames(names);
}

MonoArray* Font_get_characterInfo(MonoObject* self)
{
    const dynamic_array<CharacterInfo>& rects = ScriptingToObjectChecked<Font>(self).GetCharacterRects();
    MonoArray* array = NewScriptingArray(ManagedCharacterInfoClass(), rects.size());
    // Checked before the first write, because the loop writes whole structs into managed memory.
    // With a different field layout those writes would land on the wrong fields or run past an
    // element.
    CheckManagedCharacterInfoArray(array);
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const CharacterInfo& entry = rects[i];
        // The values follow the declaration order of ManagedCharacterInfo, so reordering its
        // fields means reordering this list. The record holds no references, so a plain assignment
        // is enough.
        GetScriptingArrayElement<ManagedCharacterInfo>(array, i) = ManagedCharacterInfo{
            entry.index, entry.uv, entry.vert, entry.width, entry.size, entry.style, (uint8_t)entry.flipped};
    }
    return array;
}

void Font_set_characterInfo(MonoObject* self, MonoArray* array)
{
    Font& font = ScriptingToObjectChecked<Font>(self);
    // Starts empty and stays so for a null array, which then replaces the font's rectangles with
    // none.
    dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
    if (array != nullptr)
    {
        CheckManagedCharacterInfoArray(array);
        const int count = GetScriptingArrayLength(array);
        for (int i = 0; i < count; ++i)
        {
            // Refers to the element inside the managed array. The fields are copied one by one, so
            // the native CharacterInfo is free to have a different layout.
            const ManagedCharacterInfo& in = GetScriptingArrayElement<ManagedCharacterInfo>(array, (size_t)i);
            CharacterInfo entry;
            entry.index = in.index;
            entry.uv = in.uv;
            entry.vert = in.vert;
            entry.width = in.width;
            entry.size = in.size;
            entry.style = in.style;
            // Any nonzero byte counts as true.
            entry.flipped = in.flipped != 0;
            rects.push_back(entry);
        }
    }
    font.SetCharacterRects(rects);
}

void Font_RequestCharactersInTexture(MonoObject* self, MonoString* characters, int size, int style)
{
    Font& font = ScriptingToObjectChecked<Font>(self);
    dynamic_array<uint16_t> text(MemoryLabel::TempAlloc);
    // The managed string is converted to UTF-8 and back to UTF-16, since the font takes 16-bit
    // units. The size passed on counts units, not characters: one Latin letter and one character
    // beyond U+FFFF make 3.
    UTF8ToUTF16(ScriptingStringArgumentToString(characters), text);
    font.RequestCharacters(text.data(), (int)text.size(), size, style, nullptr, 0);
}

MonoBoolean Font_GetCharacterInfo(MonoObject* self, uint16_t character, ManagedCharacterInfo* info, int size,
                                  int style)
{
    Font& font = ScriptingToObjectChecked<Font>(self);
    // Answers only for a character already in the texture at exactly this size and style. On
    // false, info is left untouched, so the caller must look at the result before using it.
    if (!font.HasCharacterInTexture(character, size, style))
        return false;
    info->index = character;
    info->size = size;
    info->style = style;
    // The font reports the flag through a bool reference, which cannot bind to the byte field, so
    // it goes through this local.
    bool flipped = false;
    font.GetCharacterRenderInfo(character, size, style, info->vert, info->uv, flipped);
    info->flipped = flipped;
    info->width = font.GetCharacterWidth(character, size, style);
    return true;
}

MonoBoolean Font_get_dynamic(MonoObject* self)
{
    return ScriptingToObjectChecked<Font>(self).IsDynamic();
}

const InternalCallBindingUnit s_FontBindings(
    "Font", {
                {"VornaEngine.Font::Internal_CreateFont", BindInternalCall<&Font_Internal_CreateFont>()},
                {"VornaEngine.Font::get_material", BindInternalCall<&Font_get_material>()},
                {"VornaEngine.Font::set_material", BindInternalCall<&Font_set_material>()},
                {"VornaEngine.Font::HasCharacter", BindInternalCall<&Font_HasCharacter>()},
                {"VornaEngine.Font::get_fontNames", BindInternalCall<&Font_get_fontNames>()},
                {"VornaEngine.Font::set_fontNames", BindInternalCall<&Font_set_fontNames>()},
                {"VornaEngine.Font::get_characterInfo", BindInternalCall<&Font_get_characterInfo>()},
                {"VornaEngine.Font::set_characterInfo", BindInternalCall<&Font_set_characterInfo>()},
                {"VornaEngine.Font::RequestCharactersInTexture",
                 BindInternalCall<&Font_RequestCharactersInTexture>()},
                {"VornaEngine.Font::GetCharacterInfo", BindInternalCall<&Font_GetCharacterInfo>()},
                {"VornaEngine.Font::get_dynamic", BindInternalCall<&Font_get_dynamic>()},
            });
} // namespace

void ManagedFontScripts::FontTextureRebuilt(Font& font)
{
    // Fonts can rebuild without scripts running. Nothing below may touch the managed side in that
    // case.
    if (!IsScriptingRuntimeRunning())
        return;
    MonoObject* target = GetOrCreateScriptingObject(&font);
    if (target == nullptr)
        return;
    const CommonScriptingClasses* common = GetCommonScriptingClasses();
    ScriptingMethodRecord* method =
        common != nullptr ? common->Method(kCommonMethodFont_InvokeFontTextureRebuildCallback_Internal)
                          : nullptr;
    // The usual route, through the method from the common table. The font is the target and its
    // instance ID is the log context. The return keeps the fallback below from notifying a second
    // time.
    if (method != nullptr)
    {
        ScriptingInvocation invocation(method);
        invocation.target = target;
        invocation.logContext = font.GetInstanceID();
        invocation.InvokeIgnoringResult();
        return;
    }
    // Without the scripting manager's table the method is found on the wrapper's class.
    MonoMethod* handler = mono_class_get_method_from_name(mono_object_get_class(target),
                                                          "InvokeFontTextureRebuildCallback_Internal", 0);
    // A class without the handler is no error; the notification is dropped.
    if (handler == nullptr)
        return;
    MonoObject* exception = nullptr;
    // The method takes no arguments, so the argument list is null. Because an exception slot is
    // passed, Mono stores a thrown exception there instead of letting it escape into the font
    // code, and it is then logged against this font.
    mono_runtime_invoke(handler, target, nullptr, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, font.GetInstanceID());
}
