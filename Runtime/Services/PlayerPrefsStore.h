#pragma once

// Where player preferences are kept. The in-memory form (InMemoryPlayerPrefsStore.h) serves
// until a file-backed store is installed with PlayerPrefs::SetStore. Keys reach a store with
// every "@" already rewritten to "_".

#include <string>

class PlayerPrefsStore
{
  public:
    virtual ~PlayerPrefsStore() = default;

    // False, leaving out unchanged, when the key is missing or holds another kind of value.
    virtual bool TryGetInt(const std::string& key, int& out) = 0;
    virtual bool TryGetFloat(const std::string& key, float& out) = 0;
    virtual bool TryGetString(const std::string& key, std::string& out) = 0;
    // A key holds one value; setting replaces whatever it held. False, with nothing changed, when
    // the store refuses the value (one that could not be saved and read back).
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // Whether the key holds a value of any kind.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes what was set durable; false when it could not be written.
    virtual bool Sync() = 0;
};
