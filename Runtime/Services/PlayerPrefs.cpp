#include "Runtime/Services/PlayerPrefs.h"

#include "Runtime/Services/InMemoryPlayerPrefsStore.h"

namespace
{
PlayerPrefsStore* s_Installed = nullptr;

InMemoryPlayerPrefsStore& DefaultStore()
{
    static InMemoryPlayerPrefsStore s_Store;
    return s_Store;
}
} // namespace

std::string PlayerPrefs::RewriteKey(const std::string& key)
{
    std::string rewritten = key;
    for (char& c : rewritten)
    {
        if (c == '@')
            c = '_';
    }
    return rewritten;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    int value = defaultValue;
    return GetStore().TryGetInt(RewriteKey(key), value) ? value : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    float value = defaultValue;
    return GetStore().TryGetFloat(RewriteKey(key), value) ? value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    std::string value;
    return GetStore().TryGetString(RewriteKey(key), value) ? value : defaultValue;
}

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    GetStore().SetInt(RewriteKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    GetStore().SetFloat(RewriteKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    GetStore().SetString(RewriteKey(key), value);
    return true;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    return GetStore().HasKey(RewriteKey(key));
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    GetStore().DeleteKey(RewriteKey(key));
}

void PlayerPrefs::DeleteAll()
{
    GetStore().DeleteAll();
}

bool PlayerPrefs::Sync()
{
    return GetStore().Sync();
}

PlayerPrefsStore& PlayerPrefs::GetStore()
{
    return s_Installed ? *s_Installed : DefaultStore();
}

PlayerPrefsStore* PlayerPrefs::SetStore(PlayerPrefsStore* store)
{
    PlayerPrefsStore* previous = s_Installed;
    s_Installed = store;
    return previous;
}
