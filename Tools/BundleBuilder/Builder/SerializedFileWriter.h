#pragma once

#include "Runtime/Persistence/SerializedFile.h"
#include "Runtime/Persistence/SerializedFileFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// One object of a file to write: its table record and its already serialized bytes.
struct SerializedFileWriterObject
{
    int32_t pathID = 0;
    int32_t classID = 0;
    int32_t typeID = 0;
    std::vector<uint8_t> bytes;
};

// Everything a version 9 serialized file holds.
struct SerializedFileContents
{
    std::string engineVersion = kSerializedFileEngineVersion;
    int32_t targetPlatform = kSerializedFileBuildTarget;
    std::vector<ExternalReference> externals;
    std::vector<SerializedFileWriterObject> objects; // any order; written sorted by path ID
};

// Lays out a version 9 file: header, little-endian metadata, then the objects from a data
// offset rounded up to 32, each starting at a multiple of 8 so that alignment inside the
// objects (computed from absolute positions) matches what was serialized. False with a reason
// for duplicate or out-of-range path IDs, or a file past 2 GB (offsets are signed 32-bit).
bool WriteSerializedFile(const SerializedFileContents& contents, std::vector<uint8_t>& out,
                         std::string& error);
