#pragma once

// Filling the manager table: the five global managers needed before graphics, then all global
// managers from the global-managers file ("mainData"), the level managers after each level
// load, and their destruction when a level is replaced. Main thread only.

#include <string>

class PostLoadQueue;

// Player settings, input manager, build settings, graphics settings and quality settings from
// the file. error is empty on success, else names the first slot that could not be filled
// (the slots set until then, the failing one included, keep what was stored).
void PreloadGlobalManagers(std::string& error, const std::string& path);

// Every global slot from the file; a manager the file lacks is created from code with its
// defaults and reported on the console. Then the table is checked: error names every global
// manager that is missing or present more than once. On success the instance-ID ranges for
// files and run-time objects are reserved.
void PlayerLoadGlobalManagers(std::string& error, const std::string& path);

// After a level's objects were read: finishes the loaded managers (queue 0), then points every
// slot at the loaded manager of its class. Duplicates are reported and the one with the lowest
// instance ID kept; missing ones are created from code without a message.
void RebindManagersToLoadedObjects(PostLoadQueue& queue);

// Destroys the managers of the current level; their destructors clear their slots.
void DestroyLevelManagers();
