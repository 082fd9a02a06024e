#pragma once
// Game object and transform links read from data are checked once, when their objects integrate,
// before anything follows them: a link that disagrees with the other side is logged and cut, so
// activation, transform walks and scene teardown only ever see a consistent tree.
#include <cstdint>
#include <string>
#include <vector>

// Names a loaded object for the log: its file and path ID where it has them.
using LoadedObjectNamer = std::string (*)(int32_t instanceID, const void* context);

class LoadedHierarchyCheck
{
  public:
    // Checks the game objects and transforms among the objects; others are skipped. Returns how
    // many links were cut.
    static int Run(const std::vector<int32_t>& instanceIDs, LoadedObjectNamer name, const void* context);
};
