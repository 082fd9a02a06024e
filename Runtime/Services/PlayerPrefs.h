#pragma once

// The player's preferences, as the engine and scripts read and write them, over the installed
// store (an in-memory one until another is installed). Main thread.

#include "Runtime/Services/InMemoryPlayerPrefsStore.h"
#include "Runtime/Services/PlayerPrefsStore.h"

#include <string>

class PlayerPrefs
{
public:
    // The stored integer, or the default when the key is missing or holds no number.
    static int GetInt(const std::string& key, int defaultValue = 0)
    {
        int value = defaultValue;
        return GetStore().TryGetInt(key, value) ? value : defaultValue;
    }
    static void SetInt(const std::string& key, int value) { GetStore().SetInt(key, value); }
    // The stored string, or the default when the key is missing or holds no string.
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string())
    {
        std::string value;
        return GetStore().TryGetString(key, value) ? value : defaultValue;
    }
    static void SetString(const std::string& key, const std::string& value) { GetStore().SetString(key, value); }
    static bool Sync() { return GetStore().Sync(); }

    static PlayerPrefsStore& GetStore()
    {
        PlayerPrefsStore* store = Installed();
        return store ? *store : DefaultStore();
    }
    // Installs a store (null goes back to the in-memory one); returns the previous one (null for
    // the in-memory one). The store must outlive its installation.
    static PlayerPrefsStore* SetStore(PlayerPrefsStore* store)
    {
        PlayerPrefsStore* previous = Installed();
        Installed() = store;
        return previous;
    }

private:
    static PlayerPrefsStore*& Installed()
    {
        static PlayerPrefsStore* s_Store = nullptr;
        return s_Store;
    }
    static InMemoryPlayerPrefsStore& DefaultStore()
    {
        static InMemoryPlayerPrefsStore s_Store;
        return s_Store;
    }
};
