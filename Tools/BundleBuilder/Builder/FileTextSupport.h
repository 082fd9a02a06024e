#pragma once

// What building a file from text and describing a file as text share: reading a file from memory,
// the type tree of a class, and letting go of what reading brought in.

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PersistentManager;

// Lower-case hex digits of the bytes.
std::string ToHex(const uint8_t* data, size_t size);
// The captured messages joined with "; ".
std::string JoinMessages(const LogCapture& log);
// The blocks a memory file is read through.
std::vector<uint8_t*> BlocksOf(std::vector<uint8_t>& bytes);
// A temporary object of the class, for its type tree; whether the layout of its objects depends
// on the instance (then the tree holds the class's own fields only). False for a class that
// cannot be made.
bool TypeTreeOfClass(int classID, TypeTree& tree, bool* instanceDependent = nullptr);
// Objects of the file that reads (and dereferences) brought into memory go with it, so that a
// later build of the same path never meets them.
void UnloadObjectsOfFile(PersistentManager& manager, const std::string& path,
                         const std::vector<int32_t>& pathIDs);
