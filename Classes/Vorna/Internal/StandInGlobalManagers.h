#pragma once
// The least of the global-manager loading the player needs until the managers' own loading is
// installed: the managers found in a data file go into their table slots, level managers are
// rebound to the loaded level's and destroyed before the next level.
#include <string>

// slotsMask: bit n set takes table slot n; createMissing makes the ones the file lacks from
// their defaults. Empty text on success.
std::string LoadGlobalManagersFromFile(const std::string& path, unsigned slotsMask, bool createMissing);
void RebindLevelManagersToLoadedObjects();
void DestroyLevelManagersInTable();

// Slots 0 (player settings), 1 (input), 6 (graphics), 10 (build) and 11 (quality settings).
constexpr unsigned kPreloadedManagerSlots = (1u << 0) | (1u << 1) | (1u << 6) | (1u << 10) | (1u << 11);
constexpr unsigned kAllGlobalManagerSlots = (1u << 17) - 1;
