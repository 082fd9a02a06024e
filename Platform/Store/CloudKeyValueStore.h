#pragma once
// The cloud key-value store over one JSON object in a file, replaced atomically like the
// preferences. Changes stay in memory until Flush (the plug-in's synchronise, or its worker a
// moment later). The file may also change from outside (a test, a script standing in for the
// cloud's server): Flush and PollOutsideChanges take those changes in, keeping the keys changed
// here since the last flush, and name the keys whose values the outside changed. Any thread;
// every operation takes the store's lock.
//
//   {"level": 3, "volume": 0.5, "name": "Ada", "sound": true, "progress": {"stars": [1, 2]}}
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CloudKeyValueStore
{
  public:
    // Reads the file when there is one (an empty path keeps the values in memory only); a file that is not a
    // JSON object (or too large to be a store) is reported, kept beside as "<path>.corrupt" and the store
    // starts empty.
    explicit CloudKeyValueStore(std::string path);
    ~CloudKeyValueStore();
    CloudKeyValueStore(const CloudKeyValueStore&) = delete;
    CloudKeyValueStore& operator=(const CloudKeyValueStore&) = delete;

    // <cloud folder>/KeyValueStore.json
    static std::string DefaultPath(const std::string& cloudFolder);

    bool HasKey(const std::string& key) const;
    // In key order.
    std::vector<std::string> AllKeys() const;
    // False when the key is absent or holds another kind of value.
    bool GetString(const std::string& key, std::string& out) const;
    // Numbers (a boolean counts as 0 or 1).
    bool GetDouble(const std::string& key, double& out) const;
    bool GetBool(const std::string& key, bool& out) const;
    // The stored object as JSON text.
    bool GetDictionaryJson(const std::string& key, std::string& out) const;

    void SetString(const std::string& key, const std::string& value);
    void SetDouble(const std::string& key, double value);
    void SetInt(const std::string& key, int64_t value);
    void SetBool(const std::string& key, bool value);
    // False, storing nothing, when the text is not a JSON object.
    bool SetDictionaryJson(const std::string& key, const std::string& json);
    void Remove(const std::string& key);
    void RemoveAll();

    // Takes in outside changes, then writes the values when they changed here. False, with the
    // previous file untouched and the changes still pending, when the file could not be written.
    bool Flush(std::vector<std::string>& changedOutside, std::string& error);
    // Takes in outside changes without writing; false when there were none.
    bool PollOutsideChanges(std::vector<std::string>& changedOutside);

    const std::string& GetPath() const { return m_Path; }

  private:
    struct Values;
    struct FileStamp
    {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };

    static FileStamp StampOf(const std::string& path);
    void Load();
    void MergeOutside(std::vector<std::string>& changedOutside);
    void MarkChanged(const std::string& key);

    std::string m_Path;
    mutable std::mutex m_Mutex;
    std::unique_ptr<Values> m_Values;
    FileStamp m_Stamp;         // of the file as last read or written here
    bool m_Writable = true;    // false once an unreadable file could not be moved aside
    bool m_AllRemoved = false; // RemoveAll since the last flush
    bool m_Dirty = false;
};
