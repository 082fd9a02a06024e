/*
 * Resets the level record in place and hands out its single instance, built on the first call with
 * index -1.
 */
#include "Runtime/Objects/CurrentLevelInfo.h"

void CurrentLevelInfo::Reset(int32_t index)
{
    keptObjects.clear_dealloc();
    levelIndex = index;
    loadedByName = 0;
    levelName.clear();
    pendingStreamedLevelName.clear();
}

CurrentLevelInfo& GetCurrentLevelInfo()
{
    static CurrentLevelInfo s_Info;
    return s_Info;
}
