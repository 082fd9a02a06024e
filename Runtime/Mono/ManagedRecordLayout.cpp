#include "Runtime/Mono/ManagedRecordLayout.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingLog.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

namespace
{
ManagedRecordLayout* s_FirstLayout = nullptr;
} // namespace

ManagedRecordLayout::ManagedRecordLayout(const char* className, size_t nativeSize,
                                         std::initializer_list<ManagedRecordField> fields)
    : m_ClassName(className), m_NativeSize(nativeSize)
{
    for (const ManagedRecordField& field : fields)
        if (m_FieldCount < kMaxFields)
            m_Fields[m_FieldCount++] = field;
    m_Next = s_FirstLayout;
    s_FirstLayout = this;
}

ScriptingClassPtr ManagedRecordLayout::GetClass() const
{
    ScriptingImagePtr image = GetScriptingEngineImage();
    return image != nullptr ? mono_class_from_name(image, "VornaEngine", m_ClassName) : nullptr;
}

bool ManagedRecordLayout::Matches(ScriptingClassPtr klass) const
{
    if (klass == nullptr)
        klass = GetClass();
    if (klass == nullptr)
        return false;
    if (klass != m_CheckedClass)
    {
        m_Matches = Check(klass);
        m_CheckedClass = klass;
    }
    return m_Matches;
}

bool ManagedRecordLayout::Check(ScriptingClassPtr klass) const
{
    const std::string name = std::string("VornaEngine.") + m_ClassName;
    uint32_t alignment = 0;
    const int size = mono_class_value_size(klass, &alignment);
    bool matches = true;
    if (size != (int)m_NativeSize)
    {
        LogScriptingError(name + " is " + std::to_string(size) + " bytes in the engine assembly, " +
                          std::to_string(m_NativeSize) + " natively");
        matches = false;
    }
    for (size_t i = 0; i < m_FieldCount; ++i)
    {
        const ManagedRecordField& field = m_Fields[i];
        MonoClassField* managed = mono_class_get_field_from_name(klass, field.name);
        // A value type's field offsets count the object header its unboxed data lacks.
        const long offset =
            managed != nullptr ? (long)mono_field_get_offset(managed) - (long)sizeof(MonoObject) : -1;
        if (offset != (long)field.nativeOffset)
        {
            LogScriptingError(name + "." + field.name + " lies at " + std::to_string(offset) +
                              " in the engine assembly, at " + std::to_string(field.nativeOffset) +
                              " natively");
            matches = false;
        }
    }
    return matches;
}

int CheckManagedRecordLayouts()
{
    int mismatches = 0;
    for (const ManagedRecordLayout* layout = s_FirstLayout; layout != nullptr; layout = layout->m_Next)
        if (layout->GetClass() != nullptr && !layout->Matches())
            ++mismatches;
    return mismatches;
}
