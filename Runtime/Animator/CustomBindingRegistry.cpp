/*
 * Keeps bindings in an array indexed by custom type, beside a list of who registered them, and
 * caches property tables per native class and per script class. Registered bindings are not owned:
 * nothing here deletes them.
 */
#include "Runtime/Animator/CustomBindingRegistry.h"

#include <algorithm>

namespace
{
constexpr int kScriptClassID = 114;

bool IsValidType(int customType)
{
    return customType >= 0 && customType < CustomBindingRegistry::kMaxCustomBindingTypes;
}
} // namespace

void CustomBindingRegistry::Register(int classID, int customType, IAnimationBinding* binding)
{
    if (!IsValidType(customType))
        return;
    // Registering a type again adds another pair but replaces the binding.
    m_Registrations.emplace_back(classID, customType);
    m_Bindings[customType] = binding;
}

void CustomBindingRegistry::Unregister(int customType)
{
    if (!IsValidType(customType))
        return;
    m_Bindings[customType] = nullptr;
    // Drops the type's pairs for all classes and keeps the order of the rest.
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const std::pair<int, int>& entry)
                                         { return entry.second == customType; }),
                          m_Registrations.end());
}

IAnimationBinding* CustomBindingRegistry::GetBinding(int customType) const
{
    return IsValidType(customType) ? m_Bindings[customType] : nullptr;
}

PropertyTable& CustomBindingRegistry::GetClassPropertyTable(int classID)
{
    const size_t index = classID > 0 ? size_t(classID) : 0;
    // Class 95 grows the vector to 96 tables. Growing may move them, so a returned reference holds
    // only until a larger class ID is asked for.
    if (index >= m_ClassTables.size())
        m_ClassTables.resize(index + 1);
    PropertyTable& table = m_ClassTables[index];
    table.m_ClassID = classID;
    return table;
}

PropertyTable& CustomBindingRegistry::GetScriptPropertyTable(ScriptingClassPtr scriptClass)
{
    for (PropertyTable& table : m_ScriptTables)
        if (table.m_ScriptClass == scriptClass)
            return table;
    PropertyTable& table = m_ScriptTables.emplace_back();
    table.m_ScriptClass = scriptClass;
    table.m_ClassID = kScriptClassID;
    return table;
}

CustomBindingRegistry& GetCustomBindingRegistry()
{
    static CustomBindingRegistry s_Registry;
    return s_Registry;
}
