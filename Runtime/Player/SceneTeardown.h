#pragma once
#include <cstdint>
#include <vector>
// Destroys the loaded scene's game objects: those neither persistent nor marked don't-save,
// root ones with their hierarchies first, then any left. Main thread.

void DestroySceneGameObjects(bool includeDontSave);
// The kept objects' game objects with their whole hierarchies, appended as instance IDs.
void CollectKeptHierarchies(std::vector<int32_t>& keptObjects);
