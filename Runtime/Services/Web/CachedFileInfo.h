#pragma once
// The "__info" text files of the download cache.
//
// Entry info (in a cached download's folder), one value a line, each ended by a line feed:
//   -1 / last-use time / file count / each payload file's directory name
// Cache info (in the cache folder): expiration time / format version 1 / the oldest entry's
// last-use time (0 without entries).
// Times are seconds since 1970. The files are written with the file layer's silent and retry
// options; unreadable or malformed files read as absent, and nothing is logged either way.
#include <cstdint>
#include <string>
#include <vector>

// Bytes written, 0 when the file could not be written completely. Names holding a line break
// cannot be listed and make the write fail.
size_t WriteCachedFileInfo(const std::string& folder, const std::vector<std::string>& names, int64_t now);
// False when the file is missing or malformed (then lastUse is left alone).
bool ReadCachedFileInfo(const std::string& folder, int32_t& lastUse);
// The payload file names the entry lists; false when the file is missing or malformed.
bool ReadCachedFileNames(const std::string& folder, std::vector<std::string>& names);

// The "__check" file beside an entry's "__info": each payload file's byte count and CRC-32, one
// "size crc name" line each (the CRC in 8 hexadecimal digits), so that a damaged entry is found
// before it is served. Bytes written, 0 when the file could not be written completely.
struct CachedPayloadCheck
{
    std::string name;
    uint32_t size = 0;
    uint32_t crc = 0;
};
size_t WriteCachedPayloadChecks(const std::string& folder, const std::vector<CachedPayloadCheck>& checks);
// Empty when every named payload file is a regular file of the size and CRC-32 the check file
// gives; otherwise what is wrong, naming the file.
std::string CheckCachedPayloads(const std::string& folder, const std::vector<std::string>& names);

std::string FormatDownloadCacheInfo(int32_t expiration, int32_t oldestTime);
// Each value is stored as soon as its line is read; false when there are fewer than three lines
// or the version is below 1.
bool ReadDownloadCacheInfo(const std::string& folder, int32_t& expiration, int32_t& oldestTime);
// Replaces the file with the text (silent and retry options); false when that failed.
bool WriteCacheInfoFile(const std::string& path, const std::string& text);
// Splits at line feeds, dropping empty lines; false when the file is missing or too large.
bool ReadDownloadCacheLines(const std::string& path, std::vector<std::string>& lines);
