#pragma once
// Where the download cache lives and how its folders are named. The root is the library folder
// joined with "VornaCache" (a setting may name another); without a library folder there is no
// root and the cache is off: every path below is then empty and nothing is created or deleted.
//
//   root/Shared/__info             the cache's info file
//   root/Shared/<40 hex digits>     one cached download: its files, an "__info" and a "__check" file
//   root/Temp/<32 hex digits>       a download being written, with "__lock" while in progress
//
// Every name below the root is made from a hash or a random identifier, never from URL or
// downloaded text.
#include <cstdint>
#include <string>

struct DownloadCacheSettings
{
    // Replaces the library folder's "VornaCache" when not empty (tools and tests).
    std::string rootOverride;
    // Seconds since 1970; null takes the system clock.
    int64_t (*clock)() = nullptr;
};
DownloadCacheSettings& GetDownloadCacheSettings();
int64_t GetDownloadCacheTime();

std::string GetCacheRootPath();
// With an empty sub-path and create false, the root; else root/subPath, created (with its
// parents) when create is true. Empty when there is no root or the folder could not be made.
std::string GetCachePath(const std::string& subPath, bool create);
// The SHA-1 (40 lower-case hex digits) of the URL's last component cut before its first "?",
// followed by "@<version>" when the version is not 0. Only the file name takes part, so equal
// file names from different hosts share an entry.
std::string GetCachedFileName(const std::string& url, int version);
// The name a payload file is stored under inside its entry: the SHA-1 of its directory name.
std::string GetCachedPayloadFileName(const std::string& directoryName);
// The sum of the sizes of the regular files below the folder; links are not followed.
uint64_t GetFolderSize(const std::string& folder);
