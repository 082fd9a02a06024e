#pragma once

#include <cstdint>

// Constants of the serialized file format that readers and the bundle builder share.
constexpr uint32_t kSerializedFileHeaderSize = 20;
// The version this player writes; it reads this one and the older ones (except 1).
constexpr uint32_t kCurrentSerializedFileVersion = 9;
// Files for this player name this engine version...
constexpr const char* kSerializedFileEngineVersion = "4.5.4f1";
// ...and this build target.
constexpr int32_t kSerializedFileBuildTarget = 9;
// Files opened from memory are read in blocks of this size.
constexpr uint32_t kMemoryFileBlockSize = 102400;
