#pragma once

#include <string>

// The application folders the managed API reports, derived from the platform's folders.

// The bundle joined with "Data".
std::string GetDataPath();
// GetDataPath joined with "Raw".
std::string GetStreamingAssetsPath();
// The documents folder, created with its parents when missing; empty when the platform gives
// none or it cannot be created.
std::string GetPersistentDataPath();
// The same for the caches folder.
std::string GetTemporaryCachePath();
