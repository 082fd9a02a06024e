#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>

// The current-level record that level loading fills; reset whenever a level load begins.
struct CurrentLevelInfo
{
    CurrentLevelInfo() { Reset(-1); }

    // Frees the object list, stores the index, clears the counter and both names.
    void Reset(int32_t index);

    int32_t levelIndex = -1;                                       // -1 before the first level
    dynamic_array<int32_t> keptObjects{MemoryLabel::DynamicArray}; // instance IDs kept across loads
    int32_t loadedByName = 0;                                      // 1 when loaded by name
    std::string levelName;                                         // the loaded level's name
    std::string pendingStreamedLevelName;                          // a streamed level still to come
};

// The one process-wide record. Main thread.
CurrentLevelInfo& GetCurrentLevelInfo();
