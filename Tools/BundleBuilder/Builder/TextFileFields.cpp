/*
 * Walks the bundle's JSON tree and edits it in place, pulling in content that is kept in other
 * files. For each file entry it first expands the entry's own objects against the bundle text's
 * folder, then appends objects read from shared texts, which arrive already expanded against their
 * own folders. Expansion recurses through nested objects and arrays and builds a dotted location
 * as it descends, so an error can name the exact field. The first failure stops the walk and
 * leaves the tree partly expanded, so a caller must drop it on false.
 */
#include "Tools/BundleBuilder/Builder/TextFileFields.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextTerrain.h"

namespace
{
// Relative to the folder of the text that names it; an absolute path (a generated text's) as it is.
std::string ResolveTextPath(const std::string& baseFolder, const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : JoinPaths(baseFolder, path);
}

bool IsTextFileValue(const nlohmann::ordered_json& value)
{
    // The one-key test keeps an ordinary field object that merely has a textFile member among
    // others from being taken for a reference.
    return value.is_object() && value.size() == 1 && value.contains("textFile") &&
           value["textFile"].is_string();
}

// Replaces the value itself when it is a reference, otherwise descends into its members or
// elements; scalars fall through unchanged. The inserted text becomes a plain string and is not
// scanned again, so a file's contents cannot pull in further files. The location grows on the way
// down: member "a", element 2 under "x object 5" reads "x object 5.a[2]".
bool ExpandTextFileValue(nlohmann::ordered_json& value, const std::string& baseFolder,
                         const std::string& where, std::string& error)
{
    if (IsTextFileValue(value))
    {
        const std::string path = ResolveTextPath(baseFolder, value["textFile"].get<std::string>());
        std::string text;
        if (!ReadFileToString(path, text))
        {
            error = where + ": cannot read the text file " + path;
            return false;
        }
        value = text;
        return true;
    }
    if (value.is_object())
    {
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!ExpandTextFileValue(it.value(), baseFolder, where + "." + it.key(), error))
                return false;
    }
    else if (value.is_array())
    {
        for (size_t i = 0; i < value.size(); ++i)
            if (!ExpandTextFileValue(value[i], baseFolder, where + "[" + std::to_string(i) + "]", error))
                return false;
    }
    return true;
}

bool ExpandObjectsTextFiles(nlohmann::ordered_json& objects, const std::string& baseFolder,
                            const std::string& fileName, std::string& error)
{
    for (nlohmann::ordered_json& object : objects)
    {
        // Done before the check for fields, because an object may carry a terrain description and
        // no fields at all. The pointer leads into the tree, so the assignment rewrites the path
        // there; the PNG is not opened here.
        if (object.is_object() && object.contains("terrain"))
            if (nlohmann::ordered_json* png = TerrainTextPNGPath(object["terrain"]))
                *png = ResolveTextPath(baseFolder, png->get<std::string>());
        if (!object.is_object() || !object.contains("fields"))
            continue;
        // The path ID is dumped as JSON, so one of any type can appear in a message; an object
        // without one shows as "?".
        const std::string where =
            fileName + " object " + (object.contains("pathID") ? object["pathID"].dump() : std::string("?"));
        if (!ExpandTextFileValue(object["fields"], baseFolder, where, error))
            return false;
    }
    return true;
}

// The objects of one shared text, its own text files expanded from its folder.
bool ReadSharedObjects(const std::string& path, const std::string& fileName, nlohmann::ordered_json& objects,
                       std::string& error)
{
    std::string contents;
    nlohmann::ordered_json text;
    if (!ReadFileToString(path, contents))
    {
        error = fileName + ": cannot read the objects text " + path;
        return false;
    }
    if (!ParseBoundedText(contents, text, error))
    {
        error = fileName + ": " + path + ": " + error;
        return false;
    }
    if (!text.is_object() || !text.contains("objects") || !text["objects"].is_array())
    {
        error = fileName + ": " + path + ": expected {\"objects\": [...]}";
        return false;
    }
    // Only the objects list is taken over, so an objectsFrom key inside a shared text has no
    // effect. The parent folder of this text becomes the base: "shared/gui.json" naming "a.shader"
    // looks for it in "shared".
    objects = std::move(text["objects"]);
    return ExpandObjectsTextFiles(objects, GetParentPath(path), fileName, error);
}

bool AddSharedObjects(nlohmann::ordered_json& file, const std::string& baseFolder,
                      const std::string& fileName, std::string& error)
{
    // Copied before the erase, which destroys the original list. With the key gone, what remains
    // is a plain file entry with one objects list.
    nlohmann::ordered_json paths = file["objectsFrom"];
    file.erase("objectsFrom");
    if (!paths.is_array())
    {
        error = fileName + ": \"objectsFrom\" is not a list of paths";
        return false;
    }
    // A file may consist of shared objects alone; it then starts from an empty list.
    if (!file.contains("objects"))
        file["objects"] = nlohmann::ordered_json::array();
    if (!file["objects"].is_array())
    {
        error = fileName + ": \"objects\" is not a list";
        return false;
    }
    for (const nlohmann::ordered_json& path : paths)
    {
        nlohmann::ordered_json objects;
        if (!path.is_string())
        {
            error = fileName + ": \"objectsFrom\" is not a list of paths";
            return false;
        }
        if (!ReadSharedObjects(ResolveTextPath(baseFolder, path.get<std::string>()), fileName, objects,
                               error))
            return false;
        // Appended in the order of the paths. Nothing compares path IDs, so a path listed twice
        // adds its objects twice.
        for (nlohmann::ordered_json& object : objects)
            file["objects"].push_back(std::move(object));
    }
    return true;
}
} // namespace

bool ExpandTextFileFields(nlohmann::ordered_json& bundle, const std::string& baseFolder, std::string& error)
{
    // A bundle text without a usable files object has nothing to expand, which counts as success
    // here, not as an error.
    if (!bundle.is_object() || !bundle.contains("files") || !bundle["files"].is_object())
        return true;
    for (auto file = bundle["files"].begin(); file != bundle["files"].end(); ++file)
    {
        nlohmann::ordered_json& text = file.value();
        if (!text.is_object())
            continue;
        // The file's own text files first: the shared objects' are expanded from their folder.
        if (text.contains("objects") && text["objects"].is_array() &&
            !ExpandObjectsTextFiles(text["objects"], baseFolder, file.key(), error))
            return false;
        if (text.contains("objectsFrom") && !AddSharedObjects(text, baseFolder, file.key(), error))
            return false;
    }
    return true;
}
