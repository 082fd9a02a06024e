/*
 * Reads a managed content object into a native record without copying its text. The class's fields
 * are found by name through a one-entry cache, the strings are borrowed from the managed heap and
 * the image is reduced to an instance ID. The temporary record is shared and refilled by each
 * conversion into it, so a caller must be done with one content before it asks for the next.
 */
#include "Runtime/Bindings/ScriptingGUIContent.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/UTF16String.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// The fields of the content's class, looked up once per class.
struct GUIContentFields
{
    MonoClass* klass = nullptr;
    MonoClassField* text = nullptr;
    MonoClassField* image = nullptr;
    MonoClassField* tooltip = nullptr;
};

// Remembers one class at a time: content of another class refills the static entry, which also
// changes what an earlier returned reference reads.
const GUIContentFields& FieldsOf(MonoClass* klass)
{
    static GUIContentFields s_Fields;
    if (s_Fields.klass != klass)
    {
        s_Fields.klass = klass;
        s_Fields.text = mono_class_get_field_from_name(klass, "m_Text");
        s_Fields.image = mono_class_get_field_from_name(klass, "m_Image");
        s_Fields.tooltip = mono_class_get_field_from_name(klass, "m_Tooltip");
    }
    return s_Fields;
}

template <class T> T* ReadReferenceField(MonoObject* object, MonoClassField* field)
{
    // Stays null when the class lacks the field, so a missing text reads as empty and a missing
    // image as 0.
    T* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(object, field, &value);
    return value;
}
} // namespace

void BorrowScriptingString(UTF16String& text, ScriptingStringPtr string)
{
    if (string == nullptr)
    {
        text.Clear();
        return;
    }
    text.Borrow(reinterpret_cast<const uint16_t*>(mono_string_chars(string)), mono_string_length(string));
}

ScriptingStringPtr UTF16StringToScriptingString(const UTF16String& text)
{
    if (text.IsEmpty() || text.GetText() == nullptr)
        return nullptr;
    return mono_string_new_utf16(mono_domain_get(), reinterpret_cast<const mono_unichar2*>(text.GetText()),
                                 text.GetLength());
}

Texture* GetTextureFromScriptingObject(ScriptingObjectPtr object)
{
    return ScriptingToObject<Texture>(object);
}

void ConvertGUIContent(ScriptingObjectPtr content, GUIContentRecord& record)
{
    if (content == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        // Cleared so that a reused record keeps nothing of the content before.
        record.Clear();
        return;
    }
    const GUIContentFields& fields = FieldsOf(mono_object_get_class(content));
    BorrowScriptingString(record.text, ReadReferenceField<MonoString>(content, fields.text));
    BorrowScriptingString(record.tooltip, ReadReferenceField<MonoString>(content, fields.tooltip));
    const Texture* image =
        GetTextureFromScriptingObject(ReadReferenceField<MonoObject>(content, fields.image));
    // 0 means no image, whether the field is null or no texture stands behind it.
    record.image = image != nullptr ? image->GetInstanceID() : 0;
}

GUIContentRecord& GetTempGUIContent(ScriptingObjectPtr content)
{
    GUIContentRecord& record = GetSharedTempGUIContent();
    ConvertGUIContent(content, record);
    return record;
}
