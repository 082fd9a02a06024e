#pragma once

#include <string>
#include <vector>

// Process-wide names of tag numbers and of the 32 layers: the built-in names from the start,
// reset to them each time the tag manager is loaded, the project's own tags and user layers
// added after that. Main thread only.

enum
{
    kUntagged = 0,
    kMainCameraTag = 5,
    kFirstUserTag = 20000,
    kLastUserTag = 30000,
    kLayerCount = 32,
    kFirstUserLayer = 8,
};

// The first registration of a name or a number wins; a duplicate is reported as a plain log line.
void RegisterTag(unsigned tag, const std::string& name);
// -1 when the name is not registered.
int StringToTag(const std::string& name);
// The empty string when the number is not registered.
const std::string& TagToString(unsigned tag);
// Appends the names of the registered tags numbered first to last, in increasing number.
void CollectTagNames(unsigned first, unsigned last, std::vector<std::string>& output);

void RegisterLayer(int index, const std::string& name);
// The layer's name for 0..31; any other index is an error and gives the empty string.
const std::string& LayerToString(int index);

// Empties both registries, resets the tag manager's sorting layers (when it exists) and registers
// the built-in tags and layers.
void RegisterDefaultTagsAndLayers();
