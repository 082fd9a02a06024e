#pragma once
// The hierarchy check of the objects a level load brought in, naming each by file and path ID.
#include <cstdint>
#include <string>
#include <vector>

class PostLoadQueue;

// The level file's objects as loaded: local IDs and the instance IDs they were given, pairwise
// (scene objects no longer map back to their file once loaded).
struct LevelObjectIDs
{
    std::string levelPath;
    std::vector<int32_t> localIDs;
    std::vector<int32_t> instanceIDs;
};

// Returns how many links were cut.
int CheckLevelHierarchy(const PostLoadQueue& loaded, const LevelObjectIDs& level);
