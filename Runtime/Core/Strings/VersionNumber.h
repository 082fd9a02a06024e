#pragma once

#include <cstdint>

// Packed engine version, most significant bits first: major tens, major ones, minor % 10,
// fix % 10, release-type code, build hundreds, tens, ones. Packed numbers compare in the
// order of the versions they encode.
//
//   31    27    23    19    15    11     7     3   0
//   | maj10| maj1| min | fix | type| b100| b10 | b1 |

// Release letters: d/D 2, a/A 4, b/B 6, f/F/r/R 8, anything else 0.
int ReleaseTypeCode(char letter);
uint32_t PackVersionNumber(int major, int minor, int fix, char releaseLetter, int build);
// Texts such as "4.5.2f1"; an empty or null text gives 0; a missing release letter counts as r.
uint32_t ParseVersionString(const char* text);
