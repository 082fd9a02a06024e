#pragma once
// The generator behind the scripts' Random class: xorshift128 on four words shared by every
// call, seeded once from the calendar time at start-up.
#include <cstdint>

struct ScriptingRandomState
{
    uint32_t x, y, z, w;
};

// For tests that need a known sequence; scripts have no way to seed.
ScriptingRandomState GetScriptingRandomState();
void SetScriptingRandomState(const ScriptingRandomState& state);
// The state seeded from a calendar time in seconds.
ScriptingRandomState SeedScriptingRandomState(uint32_t seconds);
