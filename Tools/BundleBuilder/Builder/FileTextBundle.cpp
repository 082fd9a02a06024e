#include "Tools/BundleBuilder/Builder/FileText.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/FileTextSupport.h"

#include <set>
#include <utility>

// A bundle's text: parsing it within a nesting bound, the names its files may have, and building
// its files each after those it names.

using nlohmann::ordered_json;

bool ParseBoundedText(const std::string& contents, ordered_json& text, std::string& error)
{
    // The nesting is measured on the text first, in one pass, so nothing later copies, prints or
    // walks a nesting that would run out of stack. (The parser's own callback costs a pass over
    // an array's members at each object that closes in it: a million children never finished.)
    // Brackets inside strings do not count; whatever else is malformed the parser refuses.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < contents.size(); ++i)
    {
        const char c = contents[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxTextNesting)
            {
                text = ordered_json();
                error = "values are nested deeper than " + std::to_string(kMaxTextNesting) + " levels";
                return false;
            }
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    try
    {
        text = ordered_json::parse(contents);
    }
    catch (const nlohmann::json::exception& exception)
    {
        error = exception.what();
        return false;
    }
    return true;
}

bool IsBundleFileName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    for (;;)
    {
        const size_t slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

namespace
{
// The files of the bundle a file's externals name, in their order.
std::vector<std::string> BundleExternalsOf(const ordered_json& text, const ordered_json& files)
{
    std::vector<std::string> names;
    const auto externals = text.is_object() ? text.find("externals") : text.end();
    if (externals == text.end() || !externals->is_array())
        return names;
    for (const ordered_json& item : *externals)
    {
        const ordered_json* path = item.is_object() && item.contains("path") ? &item["path"] : &item;
        if (path->is_string() && files.contains(path->get<std::string>()))
            names.push_back(path->get<std::string>());
    }
    return names;
}

// Files before those that name them; a cycle keeps the bundle's order.
void OrderBundleFile(const std::string& name, const ordered_json& files, std::set<std::string>& seen,
                     std::vector<std::string>& order)
{
    if (!seen.insert(name).second)
        return;
    for (const std::string& external : BundleExternalsOf(files[name], files))
        OrderBundleFile(external, files, seen, order);
    order.push_back(name);
}
} // namespace

bool BuildBundleFromText(PersistentManager& manager, const ordered_json& files,
                         std::vector<BuiltBundleFile>& built, std::string& error)
{
    std::set<std::string> seen;
    std::vector<std::string> order;
    for (auto it = files.begin(); it != files.end(); ++it)
        OrderBundleFile(it.key(), files, seen, order);
    built.clear();
    built.reserve(order.size());
    std::vector<std::string> loaded;
    for (const std::string& name : order)
    {
        BuiltBundleFile file{name, {}};
        std::string fileError;
        if (!BuildFileFromText(manager, name, files[name], file.bytes, fileError))
        {
            error = name + ": " + fileError;
            break;
        }
        built.push_back(std::move(file));
        // The built file stays readable (its bytes are kept in built) for the files after it.
        std::vector<uint8_t>& bytes = built.back().bytes;
        std::vector<uint8_t*> blocks = BlocksOf(bytes);
        LogCapture log;
        if (!manager.LoadFileFromMemory(name, blocks.data(), 0, bytes.size()))
        {
            error = name + ": the engine rejects the file: " + JoinMessages(log);
            break;
        }
        loaded.push_back(name);
    }
    // What the references read of the files goes with them.
    for (const std::string& name : loaded)
    {
        std::vector<StoredObjectRecord> objects;
        manager.ListObjectsOfFile(name, objects);
        for (const StoredObjectRecord& record : objects)
            if (Object* object = Object::IDToPointer(record.instanceID))
                UnloadObject(object);
        manager.UnloadFile(name);
    }
    return error.empty();
}
