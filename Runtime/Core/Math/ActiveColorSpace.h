#pragma once

// The colour space rendering, texture, material and light code work in: -1 while there are no
// player settings, otherwise their desired colour space (0 unless the device supports the
// configured one). The player settings register their query when they come to exist and
// clear it (null) when they go.
int GetActiveColorSpace();
void SetActiveColorSpaceQuery(int (*query)());
