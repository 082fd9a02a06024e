/*
 * Keeps one process-wide Xorshift state that each draw advances, so a result depends on how many
 * draws came before it since the last reseed.
 */
#include "Runtime/Physics/ClothRandom.h"

#include <cstring>

namespace
{
struct ClothRandomState
{
    // Must not be all zero, or every draw would be 0.
    uint32_t x = 1, y = 0x6C078966, z = 0x714ACB3F, w = 0xDBFFE6DC;
};
ClothRandomState s_ClothRandom;
} // namespace

void ClothRandom::Reseed()
{
    s_ClothRandom = ClothRandomState();
}

uint32_t ClothRandom::Next()
{
    ClothRandomState& s = s_ClothRandom;
    const uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float ClothRandom::NextFloat()
{
    const uint32_t bits = 0x34000001u;
    float scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return (float)(Next() & 0x7FFFFFu) * scale;
}
