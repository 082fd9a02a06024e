#include "Runtime/Services/PlayerPrefs.h"

#include "Runtime/Core/Seam.h"
#include "Runtime/Services/InMemoryPlayerPrefsStore.h"

namespace
{
InMemoryPlayerPrefsStore& DefaultStore()
{
    static InMemoryPlayerPrefsStore s_Store;
    return s_Store;
}

// Without an installed store the preferences live in memory for the run.
class DefaultPlayerPrefsStore final : public PlayerPrefsStore
{
  public:
    constexpr DefaultPlayerPrefsStore() = default;
    bool TryGetInt(const std::string& key, int& out) override { return DefaultStore().TryGetInt(key, out); }
    bool TryGetFloat(const std::string& key, float& out) override
    {
        return DefaultStore().TryGetFloat(key, out);
    }
    bool TryGetString(const std::string& key, std::string& out) override
    {
        return DefaultStore().TryGetString(key, out);
    }
    bool SetInt(const std::string& key, int value) override { return DefaultStore().SetInt(key, value); }
    bool SetFloat(const std::string& key, float value) override
    {
        return DefaultStore().SetFloat(key, value);
    }
    bool SetString(const std::string& key, const std::string& value) override
    {
        return DefaultStore().SetString(key, value);
    }
    bool HasKey(const std::string& key) const override { return DefaultStore().HasKey(key); }
    void DeleteKey(const std::string& key) override { DefaultStore().DeleteKey(key); }
    void DeleteAll() override { DefaultStore().DeleteAll(); }
    bool Sync() override { return DefaultStore().Sync(); }
};

constinit Seam<PlayerPrefsStore, DefaultPlayerPrefsStore> s_PlayerPrefsStoreSeam;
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
    return GetStore().SetInt(RewriteKey(key), value);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    return GetStore().SetFloat(RewriteKey(key), value);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    return GetStore().SetString(RewriteKey(key), value);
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
    return s_PlayerPrefsStoreSeam.Get();
}

PlayerPrefsStore* PlayerPrefs::SetStore(PlayerPrefsStore* store)
{
    return s_PlayerPrefsStoreSeam.Set(store);
}
