#pragma once

// Preferences kept in memory for the process's life; nothing is written anywhere.

#include "Runtime/Services/PlayerPrefsStore.h"

#include <map>
#include <string>
#include <variant>

class InMemoryPlayerPrefsStore : public PlayerPrefsStore
{
public:
    bool TryGetInt(const std::string& key, int& out) override
    {
        auto found = m_Values.find(key);
        if (found == m_Values.end() || !std::holds_alternative<int>(found->second))
            return false;
        out = std::get<int>(found->second);
        return true;
    }
    bool TryGetString(const std::string& key, std::string& out) override
    {
        auto found = m_Values.find(key);
        if (found == m_Values.end() || !std::holds_alternative<std::string>(found->second))
            return false;
        out = std::get<std::string>(found->second);
        return true;
    }
    void SetInt(const std::string& key, int value) override { m_Values[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { m_Values[key] = value; }
    bool Sync() override { return true; }

    void Clear() { m_Values.clear(); }

private:
    std::map<std::string, std::variant<int, std::string>> m_Values;
};
