#pragma once

// The player's preferences, as the engine and scripts read and write them, over the installed
// store (an in-memory one until another is installed). Every "@" in a key becomes "_" before
// the store sees it, so the two spellings name one value. A value of another kind than asked
// for reads as the default. Main thread.

#include "Runtime/Services/InMemoryPlayerPrefsStore.h"
#include "Runtime/Services/PlayerPrefsStore.h"

#include <string>

class PlayerPrefs
{
  public:
    // The stored integer, or the default when the key is missing or holds no integer.
    static int GetInt(const std::string& key, int defaultValue = 0);
    // The stored float, or the default when the key is missing or holds no float.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // The stored string, or the default when the key is missing or holds no string.
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    // The setters report whether the value was stored; every store here always stores it.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to disk; false (the store logs why) when it could not.
    static bool Sync();

    // "@" becomes "_".
    static std::string RewriteKey(const std::string& key);

    static PlayerPrefsStore& GetStore();
    // Installs a store (null goes back to the in-memory one); returns the previous one (null for
    // the in-memory one). The store must outlive its installation.
    static PlayerPrefsStore* SetStore(PlayerPrefsStore* store);
};
