#pragma once

// Long texts kept in files of their own beside the bundle text (shader sources): a field value
// {"textFile": "<path>"} stands for the text of that file, relative to the bundle text's folder.
// A terrain description's grey PNG is named relative to the same folder.

#include <nlohmann/json.hpp>

#include <string>

// Replaces every such value in the fields of every object of every file of the bundle text, and
// puts the folder before each terrain PNG's path.
// False, with a message naming the field, when a file cannot be read.
bool ExpandTextFileFields(nlohmann::ordered_json& bundle, const std::string& baseFolder, std::string& error);
