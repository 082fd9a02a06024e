#include "Runtime/GfxDevice/ShaderErrors.h"

void ShaderErrors::AddShaderError(const std::string& message, int line, bool warning)
{
    m_Entries.push_back(Entry{message, line, warning});
}

void ShaderErrors::Merge(const ShaderErrors& other)
{
    m_Entries.insert(m_Entries.end(), other.m_Entries.begin(), other.m_Entries.end());
}

bool ShaderErrors::HasErrors() const
{
    for (const Entry& entry : m_Entries)
        if (!entry.warning)
            return true;
    return false;
}
