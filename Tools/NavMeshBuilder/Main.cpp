// vorna-navmesh: test navigation meshes from text.
//
//   vorna-navmesh build <description> -o <tile set>      writes the MSET tile set
//   vorna-navmesh path <description | tile set> X,Y,Z X,Y,Z
//                                                        prints the corridor and corners between
//                                                        two points
//   vorna-navmesh bundle <bundle text> -o <bundle text>  replaces every string "@navmesh:<file>"
//                                                        by the bytes of the tile set that file
//                                                        describes (relative to the input)
//
// The description format is in Builder/NavMeshDescription.h. Exit status 1 with a message on
// any error.

#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"
#include "Tools/NavMeshBuilder/Builder/NavMeshDescription.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Returns the exit status for bad arguments, so main can end with "return Usage()".
int Usage()
{
    std::fprintf(stderr, "usage: vorna-navmesh build <description> -o <tile set>\n"
                         "       vorna-navmesh path <description | tile set> X,Y,Z X,Y,Z\n"
                         "       vorna-navmesh bundle <bundle text> -o <bundle text>\n");
    return 1;
}

// Tells the two kinds of input apart by their first four bytes, not by file name: a tile set
// passes through unchanged, anything else is parsed as a description and built. "build" therefore
// also accepts a finished tile set and copies it. On false, error holds the message and tileSet
// keeps what it had.
bool ReadTileSetOrDescription(const std::string& path, std::vector<uint8_t>& tileSet, std::string& error)
{
    std::string contents;
    if (!ReadFileToString(path, contents))
    {
        error = "cannot read " + path;
        return false;
    }
    uint32_t magic = 0;
    // A file shorter than four bytes skips the copy and goes on with magic at 0, so the check
    // never reads past the end of the contents.
    if (contents.size() >= 4)
        std::memcpy(&magic, contents.data(), 4);
    if (magic == kNavTileSetMagic)
    {
        tileSet.assign(contents.begin(), contents.end());
        return true;
    }
    NavMeshDescription description;
    if (!ParseNavMeshDescription(contents, description, error))
    {
        // The parser's message gets the path in front because one "bundle" run can read many
        // descriptions.
        error = path + ": " + error;
        return false;
    }
    tileSet = BuildNavMeshTileSet(description);
    return true;
}

// The final %c catches leftover text. "1,2,3" converts three fields and passes; "1,2,3x" converts
// four and "1,2" only two, so both fail. Even a trailing space counts as leftover. A failed parse
// may already have written some of the coordinates.
bool ParsePoint(const char* text, float* point)
{
    char tail = 0;
    return std::sscanf(text, "%f,%f,%f%c", &point[0], &point[1], &point[2], &tail) == 3;
}

// The flags are tested in order, so a corner that carries both the start and the end flag prints
// as "start", and "link" appears only when neither is set.
const char* CornerName(uint8_t flags)
{
    if (flags & kStraightPathStart)
        return "start";
    if (flags & kStraightPathEnd)
        return "end";
    if (flags & kStraightPathOffMeshConnection)
        return "link";
    return "corner";
}

// Loads the tile set, snaps both points to the mesh, searches between the snapped points and
// prints the result. The return value is the exit status: 1 for a refused tile set or a point with
// no polygon near it, otherwise 0 whatever status the search ended with, which is why that status
// is printed. The query works on the mesh, so it is destroyed first on each way out.
int PrintPath(const std::vector<uint8_t>& tileSet, const float* start, const float* end)
{
    dtNavMesh* mesh = createNavMesh();
    // A mesh that could not be created is turned into a failure status, so one branch below
    // handles both cases.
    const dtQueryStatus loaded = mesh != nullptr ? mesh->LoadNavMeshTileSet(tileSet.data(), tileSet.size())
                                                 : kNavStatusFailure | kNavStatusOutOfMemory;
    if (NavStatusFailed(loaded))
    {
        std::fprintf(stderr, "vorna-navmesh: the tile set is refused (status 0x%08x)\n", loaded);
        destroyNavMesh(mesh);
        return 1;
    }
    dtNavMeshQuery* query = createNavMeshQuery(mesh, 2048);
    dtQueryFilter filter;
    // The reach along Y is twice that along X and Z, so a point may lie further off the mesh in
    // height than sideways.
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtRef startRef = 0, endRef = 0;
    float startOnMesh[3], endOnMesh[3];
    query->findNearestPoly(start, extents, &filter, &startRef, startOnMesh);
    query->findNearestPoly(end, extents, &filter, &endRef, endOnMesh);
    // Both references start at 0, which stands for "no polygon". If both points miss, the message
    // names the start.
    if (startRef == 0 || endRef == 0)
    {
        std::fprintf(stderr, "vorna-navmesh: no polygon near the %s point\n",
                     startRef == 0 ? "start" : "end");
        destroyNavMeshQuery(query);
        destroyNavMesh(mesh);
        return 1;
    }
    // The search runs in slices: begin, continue while the status says in progress, then end,
    // which hands over the corridor. It uses the snapped points, not the ones typed by the user.
    dtQueryStatus status = query->beginPathSearch(startRef, endRef, startOnMesh, endOnMesh, &filter);
    while (NavStatusInProgress(status))
        status = query->continuePathSearch(1024, nullptr);
    std::vector<dtRef> corridor(4096);
    int corridorCount = 0;
    status = query->endPathSearch(corridor.data(), &corridorCount, (int)corridor.size());
    // Three floats and one flag byte per corner. Both buffers must hold as many corners as the
    // limit of 256 passed to buildStraightPath.
    std::vector<float> points(256 * 3);
    std::vector<uint8_t> flags(256);
    int corners = 0;
    // An empty corridor has no polygon to start from, so the corner step is skipped and the line
    // below reports corners=0.
    if (corridorCount > 0)
        query->buildStraightPath(startOnMesh, endOnMesh, corridor.data(), corridorCount, points.data(),
                                 flags.data(), nullptr, &corners, 256);
    std::printf("status=0x%08x corridor=%d corners=%d\n", status, corridorCount, corners);
    for (int i = 0; i < corners; ++i)
        std::printf("  %s (%.3f, %.3f, %.3f)\n", CornerName(flags[(size_t)i]), points[(size_t)i * 3],
                    points[(size_t)i * 3 + 1], points[(size_t)i * 3 + 2]);
    destroyNavMeshQuery(query);
    destroyNavMesh(mesh);
    return 0;
}

// Walks the JSON tree depth first and changes it in place; object keys are not looked at. It stops
// at the first file that fails, leaving earlier strings already replaced, so the caller must drop
// the tree on false.
bool FillNavMeshFields(nlohmann::ordered_json& value, const std::string& folder, std::string& error)
{
    static const std::string kPrefix = "@navmesh:";
    if (value.is_string())
    {
        const std::string text = value.get<std::string>();
        // rfind with position 0 tests only the beginning of the string: "@navmesh:a.txt" matches,
        // "x@navmesh:a.txt" is left as it is.
        if (text.rfind(kPrefix, 0) != 0)
            return true;
        std::vector<uint8_t> tileSet;
        if (!ReadTileSetOrDescription(JoinPaths(folder, text.substr(kPrefix.size())), tileSet, error))
            return false;
        // The string turns into an array of numbers from 0 to 255, one for each byte of the tile
        // set.
        value = nlohmann::ordered_json::array();
        for (uint8_t byte : tileSet)
            value.push_back(byte);
        return true;
    }
    // Numbers, booleans and null have no children and are left alone.
    if (value.is_array() || value.is_object())
        for (auto& child : value)
            if (!FillNavMeshFields(child, folder, error))
                return false;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    AttachCurrentThreadToMemoryManager();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (args.size() == 4 && args[0] == "build" && args[2] == "-o")
    {
        std::vector<uint8_t> tileSet;
        if (!ReadTileSetOrDescription(args[1], tileSet, error))
        {
            std::fprintf(stderr, "vorna-navmesh: %s\n", error.c_str());
            return 1;
        }
        if (!WriteBufferToFile(tileSet.data(), tileSet.size(), args[3]))
        {
            std::fprintf(stderr, "vorna-navmesh: cannot write %s\n", args[3].c_str());
            return 1;
        }
        return 0;
    }
    if (args.size() == 4 && args[0] == "path")
    {
        float start[3], end[3];
        // The points are checked before the file is read, so a malformed point gives the usage
        // text even if the file does not exist.
        if (!ParsePoint(args[2].c_str(), start) || !ParsePoint(args[3].c_str(), end))
            return Usage();
        std::vector<uint8_t> tileSet;
        if (!ReadTileSetOrDescription(args[1], tileSet, error))
        {
            std::fprintf(stderr, "vorna-navmesh: %s\n", error.c_str());
            return 1;
        }
        return PrintPath(tileSet, start, end);
    }
    // The input is read whole and the output is written only after each reference has been filled,
    // so both may name the same file and a failed run leaves the output untouched.
    if (args.size() == 4 && args[0] == "bundle" && args[2] == "-o")
    {
        std::string contents;
        if (!ReadFileToString(args[1], contents))
        {
            std::fprintf(stderr, "vorna-navmesh: cannot read %s\n", args[1].c_str());
            return 1;
        }
        nlohmann::ordered_json text;
        try
        {
            text = nlohmann::ordered_json::parse(contents);
        }
        catch (const nlohmann::json::exception& exception)
        {
            std::fprintf(stderr, "vorna-navmesh: %s: %s\n", args[1].c_str(), exception.what());
            return 1;
        }
        // Paths are resolved against the folder of the bundle text, not the working directory.
        if (!FillNavMeshFields(text, GetParentPath(args[1]), error))
        {
            std::fprintf(stderr, "vorna-navmesh: %s\n", error.c_str());
            return 1;
        }
        // An indent of 1 puts each array element, and so each tile set byte, on its own line. The
        // ordered JSON type keeps object keys in their input order.
        const std::string output = text.dump(1);
        if (!WriteBufferToFile(output.data(), output.size(), args[3]))
        {
            std::fprintf(stderr, "vorna-navmesh: cannot write %s\n", args[3].c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
