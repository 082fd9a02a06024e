#pragma once

// The messages of a shader parse, its build and its program creations: an ordered set, errors
// before warnings, then by file, line, platform and message. An entry equal to one already there
// is not added again. Retained entries survive ClearUnretained (the start of the next parse).

#include <set>
#include <string>
#include <vector>

struct ShaderError
{
    std::string message;
    std::string details;
    std::string file;
    int platform = -1; // -1: any
    int line = -1;     // -1: not tied to a line of the text
    bool warning = false;
    bool retained = false;

    bool operator<(const ShaderError& other) const;
};

class ShaderErrors
{
  public:
    void AddError(const std::string& message, int line, bool warning, bool retained);
    void AddShaderError(const std::string& message, int line, bool warning)
    {
        AddError(message, line, warning, false);
    }
    void Merge(const ShaderErrors& other);
    bool HasErrors() const;
    void ClearUnretained();
    void Clear() { m_Entries.clear(); }
    bool IsEmpty() const { return m_Entries.empty(); }
    size_t GetCount() const { return m_Entries.size(); }
    // In the set's order.
    std::vector<ShaderError> GetEntries() const
    {
        return std::vector<ShaderError>(m_Entries.begin(), m_Entries.end());
    }
    const std::set<ShaderError>& GetEntrySet() const { return m_Entries; }

  private:
    std::set<ShaderError> m_Entries;
};
