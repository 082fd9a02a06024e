// vorna-inspect: prints a serialized file as text (see Tools/BundleBuilder/Builder/FileText.h):
// header, engine version, target, externals, the object table and each object's fields by
// name. Feeding the text back to vorna-bundle gives the same file.
//
//   vorna-inspect [--managed <folder>] <file> [<name>]
//
// <name> is the file's path in the bundle (default: the file's last path component). With
// --managed <folder> (the bundle's "Managed" folder) script components show their script's
// fields. Exit status 1 with the reader's message for a file the player would reject.

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/ToolEngine.h"
#include "Tools/BundleBuilder/Scripting/ToolScripting.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string managed;
    if (args.size() >= 2 && args[0] == "--managed")
    {
        managed = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty() || args.size() > 2)
    {
        std::fprintf(stderr, "usage: vorna-inspect [--managed <folder>] <file> [<name>]\n");
        return 1;
    }
    const std::string path = args[0];
    const std::string name = args.size() == 2 ? args[1] : GetPathLastComponent(path);
    std::string contents;
    if (!ReadFileToString(path, contents))
    {
        std::fprintf(stderr, "vorna-inspect: cannot read %s\n", path.c_str());
        return 1;
    }
    ToolEngine engine;
    std::string scriptingError;
    if (!managed.empty() && !StartToolScripting(managed, scriptingError))
    {
        std::fprintf(stderr, "vorna-inspect: %s\n", scriptingError.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes(contents.begin(), contents.end());
    nlohmann::ordered_json text;
    std::string error;
    if (!InspectFileBytes(engine.GetPersistentManager(), name, bytes, text, error))
    {
        std::fprintf(stderr, "vorna-inspect: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    std::printf("%s\n", text.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}
