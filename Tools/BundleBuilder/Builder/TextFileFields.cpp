#include "Tools/BundleBuilder/Builder/TextFileFields.h"

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/BundleBuilder/Builder/TextTerrain.h"

namespace
{
bool IsTextFileValue(const nlohmann::ordered_json& value)
{
    return value.is_object() && value.size() == 1 && value.contains("textFile") &&
           value["textFile"].is_string();
}

bool ExpandTextFileValue(nlohmann::ordered_json& value, const std::string& baseFolder,
                         const std::string& where, std::string& error)
{
    if (IsTextFileValue(value))
    {
        const std::string path = JoinPaths(baseFolder, value["textFile"].get<std::string>());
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
} // namespace

bool ExpandTextFileFields(nlohmann::ordered_json& bundle, const std::string& baseFolder, std::string& error)
{
    if (!bundle.is_object() || !bundle.contains("files") || !bundle["files"].is_object())
        return true;
    for (auto file = bundle["files"].begin(); file != bundle["files"].end(); ++file)
    {
        if (!file.value().is_object() || !file.value().contains("objects") ||
            !file.value()["objects"].is_array())
            continue;
        for (nlohmann::ordered_json& object : file.value()["objects"])
        {
            if (object.is_object() && object.contains("terrain"))
                if (nlohmann::ordered_json* png = TerrainTextPNGPath(object["terrain"]))
                    *png = JoinPaths(baseFolder, png->get<std::string>());
            if (!object.is_object() || !object.contains("fields"))
                continue;
            const std::string where =
                file.key() + " object " +
                (object.contains("pathID") ? object["pathID"].dump() : std::string("?"));
            if (!ExpandTextFileValue(object["fields"], baseFolder, where, error))
                return false;
        }
    }
    return true;
}
