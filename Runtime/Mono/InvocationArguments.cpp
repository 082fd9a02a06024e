#include "Runtime/Mono/InvocationArguments.h"

#include "Runtime/Mono/ScriptingLog.h"
#include "Runtime/Mono/ScriptingMethodRecord.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/loader.h>

bool InvocationArguments::HasRoom()
{
    if (m_Count < kMaxArguments)
        return true;
    LogScriptingError("A managed call takes at most 10 arguments; the extra argument is ignored");
    return false;
}

int InvocationArguments::AddBool(bool value)
{
    if (!HasRoom())
        return m_Count;
    m_Values[m_Count].intValue = value ? 1 : 0;
    m_Pointers[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kBool;
    return ++m_Count;
}

int InvocationArguments::AddInt(int32_t value)
{
    if (!HasRoom())
        return m_Count;
    m_Values[m_Count].intValue = value;
    m_Pointers[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kInt;
    return ++m_Count;
}

int InvocationArguments::AddFloat(float value)
{
    if (!HasRoom())
        return m_Count;
    m_Values[m_Count].floatValue = value;
    m_Pointers[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kFloat;
    return ++m_Count;
}

int InvocationArguments::AddReference(void* reference, Kind kind)
{
    if (!HasRoom())
        return m_Count;
    m_Pointers[m_Count] = reference;
    m_Kinds[m_Count] = kind;
    return ++m_Count;
}

int InvocationArguments::AddString(const char* utf8)
{
    return HasRoom() ? AddReference(NewScriptingStringUtf8(utf8), kString) : m_Count;
}

int InvocationArguments::AddObject(ScriptingObjectPtr object)
{
    return AddReference(object, kObject);
}

int InvocationArguments::AddArray(ScriptingArrayPtr array)
{
    return AddReference(array, kArray);
}

void InvocationArguments::TrimToParameterCount(const ScriptingMethodRecord& method)
{
    if (m_Count > method.parameterCount)
        m_Count = method.parameterCount;
}

bool InvocationArguments::MatchesSignature(const ScriptingMethodRecord& method) const
{
    if (m_Count != method.parameterCount)
        return false;
    MonoMethodSignature* signature = mono_method_signature(method.method);
    if (signature == nullptr)
        return false;
    void* iterator = nullptr;
    for (int i = 0; i < m_Count; ++i)
    {
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        if (m_Kinds[i] != kObject || m_Pointers[i] == nullptr || parameter == nullptr)
            continue;
        ScriptingClassPtr argumentClass =
            mono_object_get_class(static_cast<ScriptingObjectPtr>(m_Pointers[i]));
        ScriptingClassPtr parameterClass = mono_class_from_mono_type(parameter);
        if (!mono_class_is_subclass_of(argumentClass, parameterClass, false))
            return false;
    }
    return true;
}
