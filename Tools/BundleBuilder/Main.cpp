// vorna-bundle: builds serialized files from their text.
//
//   vorna-bundle <bundle.json> -o <Data folder>   every file of {"files": {"<name>": <file text>}}
//   vorna-bundle --file <file.json> <name> -o <output file>
//   vorna-bundle --template <class name>           a new object's text, to start from
//   vorna-bundle --png <image.json> -o <file.png>  the PNG of an image description (TextImage.h),
//                                                  for pictures the game reads as plain files
//
// <name> is the file's path in the bundle ("mainData", "sharedassets0.assets"): references of
// the file resolve relative to it. A file is built after the files of the bundle it names, so
// that its script fields may point into them (--file builds one alone: such a field is null).
// With --managed <folder> (anywhere, the bundle's "Managed" folder) the scripting runtime loads
// the script assemblies there, so that script components take their script's fields. A field
// value {"textFile": "<path>"} is the text of that file, relative to the bundle text; a file's
// "objectsFrom": ["<path>", ...] adds the objects of those texts (TextFileFields.h). Exit
// status 1 with a message on any error.

#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Files/FolderFileWrite.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextFileFields.h"
#include "Tools/BundleBuilder/Builder/TextImage.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
int Usage()
{
    std::fprintf(stderr,
                 "usage: vorna-bundle [--managed <folder>] <bundle.json> -o <Data folder>\n"
                 "       vorna-bundle [--managed <folder>] --file <file.json> <name> -o <output file>\n"
                 "       vorna-bundle --template <class name>\n"
                 "       vorna-bundle --png <image.json> -o <file.png>\n");
    return 1;
}

bool ReadText(const std::string& path, nlohmann::ordered_json& text)
{
    std::string contents;
    if (!ReadFileToString(path, contents))
    {
        std::fprintf(stderr, "vorna-bundle: cannot read %s\n", path.c_str());
        return false;
    }
    std::string error;
    if (ParseBoundedText(contents, text, error))
        return true;
    std::fprintf(stderr, "vorna-bundle: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

bool WriteOne(const std::vector<uint8_t>& bytes, const std::string& output)
{
    const std::string parent = GetParentPath(output);
    if (!parent.empty() && !CreateDirectoryRecursive(parent))
    {
        std::fprintf(stderr, "vorna-bundle: cannot make the folder %s\n", parent.c_str());
        return false;
    }
    if (!WriteBufferToFile(bytes.data(), bytes.size(), output))
    {
        std::fprintf(stderr, "vorna-bundle: cannot write %s\n", output.c_str());
        return false;
    }
    return true;
}

bool BuildOne(ToolEngine& engine, const std::string& name, const nlohmann::ordered_json& text,
              const std::string& output)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!BuildFileFromText(engine.GetPersistentManager(), name, text, bytes, error))
    {
        std::fprintf(stderr, "vorna-bundle: %s: %s\n", name.c_str(), error.c_str());
        return false;
    }
    return WriteOne(bytes, output);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string managed;
    for (size_t i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--managed")
        {
            managed = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    }
    ToolEngine engine;
    std::string scriptingError;
    if (!managed.empty() && !StartToolScripting(managed, scriptingError))
    {
        std::fprintf(stderr, "vorna-bundle: %s\n", scriptingError.c_str());
        return 1;
    }
    if (args.size() == 2 && args[0] == "--template")
    {
        nlohmann::ordered_json text;
        std::string error;
        if (!DefaultObjectText(args[1], text, error))
        {
            std::fprintf(stderr, "vorna-bundle: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s\n", text.dump(2).c_str());
        return 0;
    }
    if (args.size() == 4 && args[0] == "--png" && args[2] == "-o")
    {
        nlohmann::ordered_json text;
        std::vector<uint8_t> png;
        std::string error;
        if (!ReadText(args[1], text))
            return 1;
        if (!MakePNGFromTextImage(text.contains("image") ? text["image"] : text, png, error))
        {
            std::fprintf(stderr, "vorna-bundle: %s: %s\n", args[1].c_str(), error.c_str());
            return 1;
        }
        return WriteOne(png, args[3]) ? 0 : 1;
    }
    if (args.size() == 5 && args[0] == "--file" && args[3] == "-o")
    {
        nlohmann::ordered_json text;
        return ReadText(args[1], text) && BuildOne(engine, args[2], text, args[4]) ? 0 : 1;
    }
    if (args.size() != 3 || args[1] != "-o")
        return Usage();
    nlohmann::ordered_json bundle;
    if (!ReadText(args[0], bundle))
        return 1;
    std::string expandError;
    if (!ExpandTextFileFields(bundle, GetParentPath(args[0]), expandError))
    {
        std::fprintf(stderr, "vorna-bundle: %s: %s\n", args[0].c_str(), expandError.c_str());
        return 1;
    }
    if (!bundle.is_object() || bundle.size() != 1 || !bundle.contains("files") ||
        !bundle["files"].is_object())
    {
        std::fprintf(stderr, "vorna-bundle: %s: expected {\"files\": {\"<name>\": {...}}}\n",
                     args[0].c_str());
        return 1;
    }
    for (auto it = bundle["files"].begin(); it != bundle["files"].end(); ++it)
    {
        // Every output stays inside the Data folder.
        if (!IsBundleFileName(it.key()))
        {
            std::fprintf(stderr, "vorna-bundle: %s: '%s' is not a file name inside the Data folder\n",
                         args[0].c_str(), it.key().c_str());
            return 1;
        }
    }
    std::vector<BuiltBundleFile> built;
    std::string error;
    if (!BuildBundleFromText(engine.GetPersistentManager(), bundle["files"], built, error))
    {
        std::fprintf(stderr, "vorna-bundle: %s\n", error.c_str());
        return 1;
    }
    // Into the Data folder without following a link planted in it, each file whole or not at all.
    for (const BuiltBundleFile& file : built)
    {
        std::string where;
        if (!WriteFileInFolder(args[2], file.name, file.bytes.data(), file.bytes.size(), where, error))
        {
            std::fprintf(stderr, "vorna-bundle: %s %s\n", where.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
