#include "Runtime/Animator/CustomBindingRegistry.h"

#include <algorithm>

namespace
{
bool IsValidType(int customType)
{
    return customType >= 0 && customType < CustomBindingRegistry::kMaxCustomBindingTypes;
}
} // namespace

void CustomBindingRegistry::Register(int classID, int customType, IAnimationBinding* binding)
{
    if (!IsValidType(customType))
        return;
    m_Registrations.emplace_back(classID, customType);
    m_Bindings[customType] = binding;
}

void CustomBindingRegistry::Unregister(int customType)
{
    if (!IsValidType(customType))
        return;
    m_Bindings[customType] = nullptr;
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const std::pair<int, int>& entry)
                                         { return entry.second == customType; }),
                          m_Registrations.end());
}

IAnimationBinding* CustomBindingRegistry::GetBinding(int customType) const
{
    return IsValidType(customType) ? m_Bindings[customType] : nullptr;
}

CustomBindingRegistry& GetCustomBindingRegistry()
{
    static CustomBindingRegistry s_Registry;
    return s_Registry;
}
