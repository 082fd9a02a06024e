#pragma once

// UTF-16 text as the immediate-mode GUI carries it into layout: code units (not terminated), a
// length and whether the storage is the string's own. Owned storage comes from the label
// UTF16String; a borrowed string points into text that someone else keeps alive (a managed
// string during one internal call) and is never freed. An empty string holds no storage.

#include <cstdint>

class UTF16String
{
  public:
    UTF16String() = default;
    // Converted into owned storage; empty or illegal UTF-8 gives the empty string.
    explicit UTF16String(const char* utf8);
    UTF16String(const uint16_t* units, int length); // an owned copy
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other)
    {
        CopyFrom(other);
        return *this;
    }
    ~UTF16String();

    // An owned copy of the other's units (the empty string for an empty one).
    void CopyFrom(const UTF16String& other);
    // Points at units someone else keeps alive; frees the own storage first.
    void Borrow(const uint16_t* units, int length);
    void Clear();

    const uint16_t* GetText() const { return m_Text; }
    int GetLength() const { return m_Length; }
    bool IsEmpty() const { return m_Length == 0; }
    bool OwnsText() const { return m_Owns; }
    bool Equals(const UTF16String& other) const;

  private:
    void Assign(const uint16_t* units, int length);

    uint16_t* m_Text = nullptr;
    int32_t m_Length = 0;
    bool m_Owns = false;
};
