#include "Runtime/Services/BoolPreferences.h"

#include "Runtime/Services/PlayerPrefs.h"

std::string GetStringPreference(const std::string& key)
{
    return PlayerPrefs::GetString(key);
}

void SetStringPreference(const std::string& key, const std::string& value)
{
    PlayerPrefs::SetString(key, value);
}

bool GetBoolPreference(const std::string& key, bool defaultValue)
{
    const std::string value = GetStringPreference(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetBoolPreference(const std::string& key, bool value)
{
    SetStringPreference(key, value ? "yes" : "no");
}
