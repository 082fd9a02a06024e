#pragma once

// The messages of a shader parse or a program creation, in the order they were added.

#include <string>
#include <vector>

class ShaderErrors
{
  public:
    struct Entry
    {
        std::string message;
        int line;
        bool warning;
    };

    // line -1: not tied to a line of the text.
    void AddShaderError(const std::string& message, int line, bool warning);
    void Merge(const ShaderErrors& other);
    bool HasErrors() const;
    bool IsEmpty() const { return m_Entries.empty(); }
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

  private:
    std::vector<Entry> m_Entries;
};
