#pragma once

// Checks a DNAV block before the mesh uses it in place: the header's counts against the bytes
// there are, and every index stored in the block against the counts, so that no query, link or
// carve can reach outside the block. Baked data always passes.

#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstddef>
#include <cstdint>

// Success, failure | wrong magic, failure | wrong version, or failure | invalid parameter for a
// block that is too short or holds an index outside its arrays. data must be 4-byte aligned.
dtQueryStatus ValidateNavTileData(const uint8_t* data, size_t dataSize);
