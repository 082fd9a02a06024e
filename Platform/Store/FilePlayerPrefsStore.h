#pragma once

// The player's preferences in one file, standing in for the platform's user defaults. Values
// live in memory and reach the file on Sync, which replaces the file atomically (temporary
// file, fsync, rename, fsync of the folder): a crash or kill during a write leaves the previous
// contents whole. Keys have every "@" rewritten to "_" before any use. Main thread only.

#include "Runtime/Services/PlayerPrefsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

class FilePlayerPrefsStore : public PlayerPrefsStore
{
  public:
    // Reads the file when there is one (a regular file of bounded size only). A file that cannot
    // be read is reported in the log, kept beside as "<path>.corrupt" (".corrupt.2" and so on
    // when earlier copies are there) and the store starts empty; when it cannot be moved aside
    // it is never written over.
    explicit FilePlayerPrefsStore(std::string path);

    // <library>/Preferences/<bundle identifier>.prefs, with characters other than letters,
    // digits, '.', '-' and '_' in the identifier replaced, so it stays one file name.
    static std::string DefaultPath(const std::string& libraryFolder, const std::string& bundleIdentifier);

    bool TryGetInt(const std::string& key, int& out) override;
    bool TryGetString(const std::string& key, std::string& out) override;
    bool TryGetFloat(const std::string& key, float& out) override;
    // A value that would make the file larger than a load reads is refused (logged, naming the
    // key): what is saved can always be read back.
    bool SetInt(const std::string& key, int value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes the file when something changed since the last write; false, with the previous
    // file untouched, when it could not be written (logged once until a save succeeds).
    bool Sync() override;

    const std::string& GetPath() const { return m_Path; }

    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;
    // The file's bytes for a set of values, and back; false for bytes that are not such a file.
    static std::vector<uint8_t> Encode(const Values& values);
    // The largest file a load reads, and so the largest a save writes.
    static size_t MaxFileSize();
    // The size of the file Encode makes for the values.
    static size_t EncodedSize(const Values& values);
    // Every key and value held, as the next save writes them.
    const Values& GetValues() const { return m_Values; }
    static bool Decode(const std::vector<uint8_t>& bytes, Values& out, std::string& error);

  private:
    void Load();
    bool Set(const std::string& key, Value value);
    void ReportSaveFailure(const std::string& message);

    std::string m_Path;
    Values m_Values;
    size_t m_EncodedSize;
    bool m_Dirty = false;
    bool m_KeepExistingFile = false;
    bool m_SaveFailureReported = false;
};
