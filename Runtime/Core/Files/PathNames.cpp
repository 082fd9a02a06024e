/*
 * Joins paths and takes them apart purely as strings. Only the bytes count, so ".." is not
 * resolved and the path need not exist. Both extension functions use the same search for the dot
 * and so agree on where an extension begins.
 */
#include "Runtime/Core/Files/PathNames.h"

std::string ToPlatformPathSeparators(std::string_view path)
{
    return std::string(path);
}

std::string JoinPaths(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);

    // A path of only slashes is the root: keep one of them.
    size_t aEnd = a.find_last_not_of('/');
    // For "a//" the last other character is at 0, so aEnd is 1 and joining "/b" gives "a/b". For
    // "//" it is 0, and only the slash pushed below remains.
    aEnd = aEnd == std::string_view::npos ? 0 : aEnd + 1;
    size_t bStart = b.find_first_not_of('/');
    // A b of only slashes adds nothing of its own: "a" and "/" give "a/".
    if (bStart == std::string_view::npos)
        bStart = b.size();

    std::string joined;
    joined.reserve(aEnd + 1 + (b.size() - bStart));
    joined.append(a.substr(0, aEnd));
    joined.push_back('/');
    joined.append(b.substr(bStart));
    return joined;
}

std::string AddPathExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (!extension.empty())
    {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}

// Position of the last component's "." or npos.
static size_t FindExtensionDot(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return dot;
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "v1.2/readme" has its dot at 2 and its
    // slash at 4, so no extension.
    if (slash != std::string_view::npos && slash > dot)
        return std::string_view::npos;
    // A leading dot counts as well: ".cfg" has the extension "cfg" and strips to an empty string.
    return dot;
}

std::string GetPathExtension(std::string_view path)
{
    const size_t dot = FindExtensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string StripPathExtension(std::string_view path)
{
    const size_t dot = FindExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string GetParentPath(std::string_view path)
{
    // Both "/a" and "a" give an empty string; "a/b/" gives "a/b".
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string GetPathLastComponent(std::string_view path)
{
    // A path that ends in "/" gives an empty string.
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
