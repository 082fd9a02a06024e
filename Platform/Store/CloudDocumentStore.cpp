#include "Platform/Store/CloudDocumentStore.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace
{
constexpr const char* kPlaceholderSuffix = ".icloud";

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

double ModifiedSeconds(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return 0.0;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) * 1e-9;
}

// rename(2) replaces a file already at the target, so the target is checked first; the plug-in
// never overwrites a document.
bool MoveFileTo(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(to).parent_path(), ec);
    if (std::filesystem::exists(std::filesystem::symlink_status(to)))
    {
        error = "'" + to + "' exists already";
        return false;
    }
    std::filesystem::rename(from, to, ec);
    if (ec)
    {
        error = "cannot move '" + from + "' to '" + to + "' (" + ec.message() + ")";
        return false;
    }
    return true;
}
} // namespace

CloudDocumentStore::CloudDocumentStore(std::string cloudFolder, std::string localFolder)
    : m_Folder(std::move(cloudFolder)), m_LocalFolder(std::move(localFolder))
{
}

std::string CloudDocumentStore::DefaultFolder(const std::string& cloudFolder)
{
    return cloudFolder + "/Documents";
}

bool CloudDocumentStore::IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string CloudDocumentStore::PathOf(const std::string& name) const
{
    return m_Folder + "/" + name;
}

std::string CloudDocumentStore::PlaceholderOf(const std::string& name) const
{
    return m_Folder + "/." + name + kPlaceholderSuffix;
}

bool CloudDocumentStore::IsFileInCloud(const std::string& name) const
{
    return IsPlainName(name) && (IsRegularFile(PathOf(name)) || IsRegularFile(PlaceholderOf(name)));
}

bool CloudDocumentStore::IsFileDownloaded(const std::string& name, bool& downloaded)
{
    downloaded = false;
    if (!IsPlainName(name))
        return false;
    if (IsRegularFile(PathOf(name)))
        return true;
    std::string error;
    if (IsRegularFile(PlaceholderOf(name)))
        downloaded = MoveFileTo(PlaceholderOf(name), PathOf(name), error);
    return false;
}

bool CloudDocumentStore::AddFile(const std::string& name, std::string& error)
{
    if (!IsPlainName(name))
    {
        error = "'" + name + "' is not a plain file name";
        return false;
    }
    const std::string local = m_LocalFolder + "/" + name;
    if (!IsRegularFile(local))
    {
        error = "no file '" + local + "'";
        return false;
    }
    if (IsRegularFile(PlaceholderOf(name)))
    {
        error = "the cloud holds '" + name + "' already";
        return false;
    }
    return MoveFileTo(local, PathOf(name), error);
}

bool CloudDocumentStore::EvictFile(const std::string& name, std::string& error)
{
    if (!IsPlainName(name) || !IsRegularFile(PathOf(name)))
    {
        error = "no downloaded document '" + name + "'";
        return false;
    }
    return MoveFileTo(PathOf(name), PlaceholderOf(name), error);
}

std::string CloudDocumentStore::DescribeDocumentsJson() const
{
    std::map<std::string, nlohmann::json> documents;
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(m_Folder, ec), end; !ec && entry != end;
         entry.increment(ec))
    {
        const std::string file = entry->path().filename().string();
        const std::string path = entry->path().string();
        if (!IsRegularFile(path))
            continue;
        std::string name = file;
        bool downloaded = true;
        const size_t suffix = std::char_traits<char>::length(kPlaceholderSuffix);
        if (file.size() > suffix + 1 && file[0] == '.' &&
            file.compare(file.size() - suffix, suffix, kPlaceholderSuffix) == 0)
        {
            name = file.substr(1, file.size() - suffix - 1);
            downloaded = false;
            if (documents.count(name))
                continue; // the downloaded copy is the one reported
        }
        documents[name] = {
            {"filename", name}, {"isDownloaded", downloaded}, {"contentChangedDate", ModifiedSeconds(path)}};
    }
    nlohmann::json list = nlohmann::json::array();
    for (auto& [name, document] : documents)
        list.push_back(std::move(document));
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
