#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

class PersistentManager;

// Serialized files as text, and text as serialized files. The text of one file:
//
//   {
//     "header":        {"metadataSize", "fileSize", "version", "dataOffset", "endianness"},
//     "engineVersion": "4.5.4f1",
//     "targetPlatform": 9,
//     "externals":     [{"path": "sharedassets0.assets", "type": 0, "guid": "<32 hex digits>"}],
//     "objects":       [{"pathID": 1, "class": "GameObject", "classID": 1,
//                        "byteStart": 0, "byteSize": 48, "fields": {...}}]
//   }
//
// A Texture2D may give "image" (a text description, TextImage.h) instead of or beside "fields":
// the texture made from it supplies every field the text leaves out. A Mesh may give "mesh"
// (TextMesh.h), an AnimationClip "clip" (its curves and events, TextClip.h) and an
// AnimatorController "controller" (its layers, states, transitions and blend trees,
// TextController.h).
//
// An object of a class this tool does not know (or whose bytes do not fit its layout) shows
// "bytes" (hex) instead of "fields". Building ignores "header", "byteStart" and "byteSize"
// and fills in what it leaves out; a key it does not know is refused ("engineVersion", "targetPlatform",
// "externals", "type", "guid", and top-level fields, which keep a new object's values); an external may also
// be just its path. Inspecting what was built gives back the same text, so text -> file -> text is stable.

// How deep a text's values may nest: far beyond what a type's fields need.
constexpr int kMaxTextNesting = 256;

// Parses bundle or file text, refusing (with the reason) malformed text and text nested deeper
// than kMaxTextNesting.
bool ParseBoundedText(const std::string& contents, nlohmann::ordered_json& text, std::string& error);

// Whether a file name of a bundle's text stays inside the output folder: relative, with no
// empty, "." or ".." component.
bool IsBundleFileName(const std::string& name);

// Builds the file that path names in the bundle (references resolve relative to it). Each
// object's fields are laid out by its type tree, read by the engine's own reader and written
// again by its writer, so the file holds exactly what the player's classes write (a class may
// write state of its own, such as built-in names); text its reader does not consume to the
// byte fails with the reason.
bool BuildFileFromText(PersistentManager& manager, const std::string& path,
                       const nlohmann::ordered_json& text, std::vector<uint8_t>& bytes, std::string& error);

// A file of a bundle and the bytes built for it.
struct BuiltBundleFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Builds every file of a bundle's {"<name>": <file text>}, each after the files of the bundle its
// externals name: those stay readable while it builds, so that a script field's reference into
// one of them reads the object it names (one that cannot be read would be written as null).
// The files come back in the order they were built. False with "<name>: <reason>".
bool BuildBundleFromText(PersistentManager& manager, const nlohmann::ordered_json& files,
                         std::vector<BuiltBundleFile>& built, std::string& error);

// The text of a file's bytes. False with the reason when the file is rejected (the reader's
// own messages are part of the reason).
bool InspectFileBytes(PersistentManager& manager, const std::string& path, const std::vector<uint8_t>& bytes,
                      nlohmann::ordered_json& text, std::string& error);

// The text of one object of the class with the values a new, reset object has: a starting
// point for writing bundle text by hand. False when the class is unknown or cannot be made.
bool DefaultObjectText(const std::string& className, nlohmann::ordered_json& text, std::string& error);
