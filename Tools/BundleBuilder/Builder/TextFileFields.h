#pragma once

// Texts kept in files of their own beside the bundle text:
// - a field value {"textFile": "<path>"} stands for the text of that file (shader sources);
// - a file's "objectsFrom": ["<path>", ...] adds the objects of those texts ({"objects": [...]})
//   to the file's own, after them: objects several bundles share (the GUI's built-in resources);
// - a terrain description's grey PNG.
// Paths are relative to the folder of the text that names them; absolute ones (in generated
// texts) stand as they are.

#include <nlohmann/json.hpp>

#include <string>

// Adds every file's shared objects, then replaces every text file value in the fields of every
// object of every file of the bundle text and puts the folder before each terrain PNG's path.
// False, with a message naming the file or field, when a text cannot be read or is no list of
// objects.
bool ExpandTextFileFields(nlohmann::ordered_json& bundle, const std::string& baseFolder, std::string& error);
