/*
 * Holds one JSON object in memory and reconciles it with a file that others may also write.
 * Setters change the object and mark the key as pending. Flush first merges the file's outside
 * changes around the pending keys, then replaces the file, while PollOutsideChanges stops after
 * the merge. A stamp of the file as last read or written here tells whether it has changed since.
 * The public operations take the mutex, and MergeOutside and MarkChanged rely on their caller
 * holding it.
 */
#include "Platform/Store/CloudKeyValueStore.h"

#include "Platform/Store/AtomicFileWrite.h"
#include "Runtime/Core/Log/LogAssert.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace
{
// A store holds small values; anything far larger is not one.
constexpr int64_t kMaxCloudStoreSize = 16 * 1024 * 1024;

// The file's object, or a description of why it is not one. A missing file is an empty store.
bool ReadCloudStoreFile(const std::string& path, nlohmann::json& out, std::string& problem)
{
    struct stat info;
    // A failed stat counts as no file and yields an empty object. A first start takes this path,
    // and so does an outside deletion, which the merge then sees as the removal of the keys not
    // pending.
    if (::stat(path.c_str(), &info) != 0)
    {
        out = nlohmann::json::object();
        return true;
    }
    // Type and size are tested before the open, because opening a FIFO for reading would wait for
    // a writer.
    if (!S_ISREG(info.st_mode))
        problem = "not a regular file";
    else if (info.st_size > kMaxCloudStoreSize)
        problem = "larger than " + std::to_string(kMaxCloudStoreSize) + " bytes";
    else
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off, bad text gives a discarded value instead of a throw. An
        // empty file is bad text too.
        out = nlohmann::json::parse(text.str(), nullptr, false);
        if (out.is_discarded() || !out.is_object())
            problem = "not a JSON object";
    }
    // Success is judged by the problem text, so the caller must pass it in empty.
    return problem.empty();
}
} // namespace

// Defined here so that the header needs no JSON library.
struct CloudKeyValueStore::Values
{
    nlohmann::json object = nlohmann::json::object();
    std::set<std::string> pending; // keys changed here since the last flush
    FileStamp reportedBadStamp;    // an unreadable outside version, reported once
};

CloudKeyValueStore::CloudKeyValueStore(std::string path)
    : m_Path(std::move(path)), m_Values(std::make_unique<Values>())
{
    Load();
}

// Defaulted here because destroying the unique_ptr needs the complete Values type.
CloudKeyValueStore::~CloudKeyValueStore() = default;

std::string CloudKeyValueStore::DefaultPath(const std::string& cloudFolder)
{
    return cloudFolder + "/KeyValueStore.json";
}

// Device and inode are part of the stamp so that a file replaced by a rename shows as changed even
// at equal size and time. A missing file gives the default stamp, so a deletion is a change as
// well. Times are joined into one number: 1700000000 s and 500 ns give 1700000000000000500.
CloudKeyValueStore::FileStamp CloudKeyValueStore::StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNanoseconds = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

void CloudKeyValueStore::Load()
{
    if (m_Path.empty())
        return;
    // Taken before the read: if the file changes in between, the older stamp makes the next merge
    // read it again. Taken afterwards, it would hide that change.
    m_Stamp = StampOf(m_Path);
    std::string problem;
    nlohmann::json object;
    if (ReadCloudStoreFile(m_Path, object, problem))
    {
        m_Values->object = std::move(object);
        return;
    }
    std::string kept;
    if (KeepFileAside(m_Path, kept))
    {
        ErrorString(("Cloud key-value store '" + m_Path + "' could not be read (" + problem + "); kept as '" +
                     kept + "', starting empty")
                        .c_str());
        // The unreadable file has been moved away, so its old stamp would make the next merge take
        // the move for an outside change.
        m_Stamp = StampOf(m_Path);
    }
    else
    {
        // From here on the store works in memory: MergeOutside skips the file and Flush fails once
        // something has changed.
        m_Writable = false;
        ErrorString(("Cloud key-value store '" + m_Path + "' could not be read (" + problem +
                     ") and is left as it is; changes are not saved")
                        .c_str());
    }
}

// True for a key holding null as well, such as one set to NaN, although the typed getters return
// false for it.
bool CloudKeyValueStore::HasKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values->object.contains(key);
}

std::vector<std::string> CloudKeyValueStore::AllKeys() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> keys;
    for (auto entry = m_Values->object.begin(); entry != m_Values->object.end(); ++entry)
        keys.push_back(entry.key());
    return keys;
}

// When this returns false, out keeps the caller's value; the other getters do the same.
bool CloudKeyValueStore::GetString(const std::string& key, std::string& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values->object.find(key);
    if (found == m_Values->object.end() || !found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

// Integers are converted, so beyond 2^53 the result may be rounded: 9007199254740993 reads as
// 9007199254740992.
bool CloudKeyValueStore::GetDouble(const std::string& key, double& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values->object.find(key);
    if (found == m_Values->object.end())
        return false;
    if (found->is_boolean())
        out = found->get<bool>() ? 1.0 : 0.0;
    else if (found->is_number())
        out = found->get<double>();
    else
        return false;
    return true;
}

// A number is true unless it is zero, so 0.5 reads as true. The string "true" is not converted.
bool CloudKeyValueStore::GetBool(const std::string& key, bool& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values->object.find(key);
    if (found == m_Values->object.end())
        return false;
    if (found->is_boolean())
        out = found->get<bool>();
    else if (found->is_number())
        out = found->get<double>() != 0.0;
    else
        return false;
    return true;
}

bool CloudKeyValueStore::GetDictionaryJson(const std::string& key, std::string& out) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values->object.find(key);
    if (found == m_Values->object.end() || !found->is_object())
        return false;
    // Indent -1 gives text on one line, for example {"stars":[1,2]}.
    out = found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}

// The pending mark shields the key from the next merge, and the dirty flag makes Flush write. The
// caller holds the lock; taking it again here would deadlock, as std::mutex is not recursive.
void CloudKeyValueStore::MarkChanged(const std::string& key)
{
    m_Values->pending.insert(key);
    m_Dirty = true;
}

void CloudKeyValueStore::SetString(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object[key] = value;
    MarkChanged(key);
}

void CloudKeyValueStore::SetDouble(const std::string& key, double value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // JSON has no infinities or NaN: such a value is stored as null, which reads as absent kinds.
    m_Values->object[key] = std::isfinite(value) ? nlohmann::json(value) : nlohmann::json();
    MarkChanged(key);
}

// Stored as a JSON integer, not through a double, so large values reach the file exactly.
void CloudKeyValueStore::SetInt(const std::string& key, int64_t value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object[key] = value;
    MarkChanged(key);
}

void CloudKeyValueStore::SetBool(const std::string& key, bool value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object[key] = value;
    MarkChanged(key);
}

bool CloudKeyValueStore::SetDictionaryJson(const std::string& key, const std::string& json)
{
    // Parsed before the lock is taken, so other threads do not wait for it and rejected text
    // leaves the key unmarked.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object[key] = std::move(value);
    MarkChanged(key);
    return true;
}

void CloudKeyValueStore::Remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object.erase(key);
    // Marked even when the key was absent here: if the outside has added it meanwhile, the merge
    // passes over it and the next write drops it.
    MarkChanged(key);
}

void CloudKeyValueStore::RemoveAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values->object = nlohmann::json::object();
    // The single keys no longer matter, since m_AllRemoved makes the merge ignore the file's whole
    // content until a flush succeeds.
    m_Values->pending.clear();
    m_AllRemoved = true;
    m_Dirty = true;
}

// Compares both sides over the union of their keys. With {"a":1,"b":2} here, b pending, and
// {"a":5,"c":3} in the file, a becomes 5, b stays 2, c is added, and a and c are reported.
void CloudKeyValueStore::MergeOutside(std::vector<std::string>& changedOutside)
{
    if (m_Path.empty())
        return;
    const FileStamp stamp = StampOf(m_Path);
    if (stamp == m_Stamp || !m_Writable)
        return;
    nlohmann::json outside;
    std::string problem;
    if (!ReadCloudStoreFile(m_Path, outside, problem))
    {
        // Perhaps caught half-written by whoever changes it: looked at again when it changes.
        if (!(stamp == m_Values->reportedBadStamp))
            WarningString(("Cloud key-value store '" + m_Path +
                           "' was changed outside into something unreadable (" + problem +
                           "); the change is ignored")
                              .c_str());
        // m_Stamp stays as it was, so the next call reads the file again; just the warning is held
        // to one per stamp.
        m_Values->reportedBadStamp = stamp;
        return;
    }
    m_Stamp = stamp;
    if (m_AllRemoved)
        return; // a removal here since the last flush wins over what was there before
    nlohmann::json& ours = m_Values->object;
    // The names are copied first because the loop below inserts into and erases from our object,
    // which would upset an iteration over it.
    std::set<std::string> keys;
    for (auto entry = ours.begin(); entry != ours.end(); ++entry)
        keys.insert(entry.key());
    for (auto entry = outside.begin(); entry != outside.end(); ++entry)
        keys.insert(entry.key());
    for (const std::string& key : keys)
    {
        if (m_Values->pending.count(key))
            continue;
        auto there = outside.find(key);
        auto here = ours.find(key);
        if (there == outside.end())
        {
            // A key that is not pending came from the file as last read or written, so its absence
            // there means it was removed outside.
            if (here != ours.end())
            {
                ours.erase(key);
                changedOutside.push_back(key);
            }
        }
        else if (here == ours.end() || *here != *there)
        {
            // Values are compared, not text: 3 rewritten as 3.0 is equal and goes unreported.
            ours[key] = *there;
            changedOutside.push_back(key);
        }
    }
}

bool CloudKeyValueStore::Flush(std::vector<std::string>& changedOutside, std::string& error)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Merging must come before the write, which would otherwise overwrite the outside changes.
    // Merged values do not set the dirty flag, as the file already holds them.
    MergeOutside(changedOutside);
    if (!m_Dirty || m_Path.empty())
        return true;
    if (!m_Writable)
    {
        error = "the unreadable store '" + m_Path + "' is kept as it is";
        return false;
    }
    // SetString accepts any bytes, and a strict dump would throw on invalid UTF-8; the replace
    // handler writes U+FFFD instead.
    if (!WriteFileAtomically(
            m_Path, m_Values->object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
            error))
        return false;
    // Stamps our own write so that the next merge does not take it for an outside change. The
    // marks are cleared only after success, so a failed flush can be repeated.
    m_Stamp = StampOf(m_Path);
    m_Values->pending.clear();
    m_AllRemoved = false;
    m_Dirty = false;
    return true;
}

bool CloudKeyValueStore::PollOutsideChanges(std::vector<std::string>& changedOutside)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The caller's list may already hold names, so growth is what counts, not whether it is empty.
    const size_t before = changedOutside.size();
    MergeOutside(changedOutside);
    return changedOutside.size() > before;
}
