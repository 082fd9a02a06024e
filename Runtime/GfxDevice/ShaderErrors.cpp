/*
 * Keeps shader messages in an ordered set whose comparison both sorts them and decides which are
 * duplicates. Adding and merging insert through that order, and the error test relies on it by
 * looking at the first entry alone.
 */
#include "Runtime/GfxDevice/ShaderErrors.h"

// Details and the retained flag take no part, so of two entries differing just in those, the one
// inserted first stays with its own values.
bool ShaderError::operator<(const ShaderError& other) const
{
    if (warning != other.warning)
        return !warning;
    if (int order = file.compare(other.file))
        return order < 0;
    if (line != other.line)
        return line < other.line;
    if (platform != other.platform)
        return platform < other.platform;
    return message < other.message;
}

void ShaderErrors::AddError(const std::string& message, int line, bool warning, bool retained)
{
    ShaderError entry;
    entry.message = message;
    entry.line = line;
    entry.warning = warning;
    entry.retained = retained;
    m_Entries.insert(std::move(entry));
}

void ShaderErrors::Merge(const ShaderErrors& other)
{
    m_Entries.insert(other.m_Entries.begin(), other.m_Entries.end());
}

bool ShaderErrors::HasErrors() const
{
    // Errors sort first.
    return !m_Entries.empty() && !m_Entries.begin()->warning;
}

void ShaderErrors::ClearUnretained()
{
    // Erasing invalidates the iterator, so the loop continues from the one erase returns.
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
        it = it->retained ? std::next(it) : m_Entries.erase(it);
}
