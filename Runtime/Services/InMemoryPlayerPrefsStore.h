/*
 * Backs each preference with one map entry whose variant remembers the type it was stored as; the
 * typed getters and setters funnel through two private templates.
 */
#pragma once

// Preferences kept in memory for the process's life; nothing is written anywhere.

#include "Runtime/Services/PlayerPrefsStore.h"

#include <map>
#include <string>
#include <variant>

class InMemoryPlayerPrefsStore : public PlayerPrefsStore
{
  public:
    bool TryGetInt(const std::string& key, int& out) override { return TryGet(key, out); }
    bool TryGetFloat(const std::string& key, float& out) override { return TryGet(key, out); }
    bool TryGetString(const std::string& key, std::string& out) override { return TryGet(key, out); }
    bool SetInt(const std::string& key, int value) override { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Set(key, value); }
    bool SetString(const std::string& key, const std::string& value) override { return Set(key, value); }
    // True for a key of whatever type, so a key can exist while a getter of another type fails.
    bool HasKey(const std::string& key) const override { return m_Values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { m_Values.erase(key); }
    void DeleteAll() override { m_Values.clear(); }
    bool Sync() override { return true; }

    void Clear() { m_Values.clear(); }

  private:
    template <class T> bool Set(const std::string& key, const T& value)
    {
        // Replaces the old value and its type: SetInt then SetFloat on one key leaves only the
        // float.
        m_Values[key] = value;
        return true;
    }
    template <class T> bool TryGet(const std::string& key, T& out) const
    {
        auto found = m_Values.find(key);
        // No conversion between types: an int 3 read as float returns false, and out keeps the
        // caller's value.
        if (found == m_Values.end() || !std::holds_alternative<T>(found->second))
            return false;
        out = std::get<T>(found->second);
        return true;
    }

    std::map<std::string, std::variant<int, float, std::string>> m_Values;
};
