/*
 * Turns a JSON mesh description into geometry on an engine Mesh, and turns a Mesh back into JSON
 * of much the same shape. ApplyMeshText is the way in: it either hands a named primitive to the
 * shape builders, which fill local arrays and pass them to SetPrimitive, or reads explicit arrays
 * stream by stream. Vertices come first there, because their count is what the later per-vertex
 * streams are checked against. Engine messages logged on the way are gathered and returned as the
 * failure reason. DescribeMeshAsText runs the other direction and shares the topology table with
 * the reader.
 */
#include "Tools/BundleBuilder/Builder/TextMesh.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Meshes/Mesh.h"

#include <cmath>
#include <cstring>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// Pairs the topology word used in the text with the engine's constant. The table below is searched
// by name when reading and by value when describing, so one new row serves both directions.
struct TextMeshTopology
{
    const char* name;
    int topology;
};
constexpr TextMeshTopology kTextMeshTopologies[] = {
    {"triangles", kMeshTopologyTriangles}, {"strip", kMeshTopologyTriangleStrip},
    {"quads", kMeshTopologyQuads},         {"lines", kMeshTopologyLines},
    {"lineStrip", kMeshTopologyLineStrip}, {"points", kMeshTopologyPoints},
};

// The first row with this value wins. The fallback "unknown" is for display: ApplyMeshText finds
// no row of that name and rejects it.
const char* TextMeshTopologyName(int topology)
{
    for (const TextMeshTopology& t : kTextMeshTopologies)
        if (t.topology == topology)
            return t.name;
    return "unknown";
}

// An array of `count` entries, each an array of `components` numbers; false with the reason.
bool ReadTextMeshVectors(const ordered_json& text, const char* key, int components, size_t expectedCount,
                         std::vector<float>& out, std::string& error)
{
    // The key must already be present, since operator[] on a const JSON object does not add a
    // missing one. Callers test contains() first. An expectedCount of 0 means that the length is
    // free, as for 'vertices' and 'bindposes'.
    const ordered_json& array = text[key];
    if (!array.is_array() || (expectedCount != 0 && array.size() != expectedCount))
    {
        error = std::string("'") + key + "' must be an array of " +
                (expectedCount ? std::to_string(expectedCount) + " " : std::string()) +
                std::to_string(components) + "-number entries";
        return false;
    }
    // The entries are flattened into one run of floats, so [[1, 2, 3], [4, 5, 6]] with 3
    // components gives six values. On failure the vector may hold the part read so far.
    out.clear();
    for (const ordered_json& entry : array)
    {
        if (!entry.is_array() || entry.size() != (size_t)components)
        {
            error = std::string("'") + key + "': each entry needs " + std::to_string(components) + " numbers";
            return false;
        }
        for (const ordered_json& value : entry)
        {
            if (!value.is_number())
            {
                error = std::string("'") + key + "': entries hold numbers only";
                return false;
            }
            out.push_back(value.get<float>());
        }
    }
    return true;
}

// Reads a flat index list, used for both 'triangles' and a sub-mesh's 'indices'. An empty array is
// accepted and gives no indices. Whether an index lies within the vertex count is not looked at
// here.
bool ReadTextMeshIndices(const ordered_json& array, const char* key, std::vector<uint32_t>& out,
                         std::string& error)
{
    out.clear();
    if (!array.is_array())
    {
        error = std::string("'") + key + "' must be an array of indices";
        return false;
    }
    for (const ordered_json& value : array)
    {
        // The parser stores non-negative whole numbers as unsigned, so -1 and 2.0 both fail the
        // first test. The second test comes before the narrowing below, where 4294967296 would
        // otherwise turn into index 0.
        if (!value.is_number_unsigned() || value.get<uint64_t>() > 0xFFFFFFFFu)
        {
            error = std::string("'") + key + "': indices are numbers from 0 up";
            return false;
        }
        out.push_back(value.get<uint32_t>());
    }
    return true;
}

// The reverse of ReadTextMeshVectors: cuts a flat run into entries of `components` numbers, so 6
// floats at 3 components become two entries. The loop condition leaves out a tail too short to
// fill an entry.
ordered_json TextMeshVectorsOf(const std::vector<float>& values, int components)
{
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i + components <= values.size(); i += components)
    {
        ordered_json entry = ordered_json::array();
        for (int c = 0; c < components; ++c)
            entry.push_back(values[i + c]);
        array.push_back(std::move(entry));
    }
    return array;
}

// The engine's own messages while applying, as one reason.
bool TextMeshLogged(const LogCapture& log, std::string& error)
{
    // Messages are appended to what `error` already holds, and the result is true whenever the
    // string ends up non-empty. ApplyMeshText therefore needs an empty `error` on entry, or an
    // earlier text would count as a failure.
    for (const LogCapture::Entry& entry : log.Entries())
        error += (error.empty() ? "" : "; ") + entry.message;
    return !error.empty();
}

// A built primitive's streams into the mesh, one triangle list.
void SetPrimitive(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<Vector3f>& normals,
                  const std::vector<Vector2f>& uvs, const std::vector<uint32_t>& triangles)
{
    // The old geometry goes first, then positions ahead of the streams that run parallel to them.
    // Bounds come last because they are computed from the positions just set. Callers pass normals
    // and UVs with one entry per position.
    mesh.Clear(false);
    mesh.SetVertices(positions.data(), (uint32_t)positions.size());
    mesh.SetNormals(normals.data(), (uint32_t)normals.size());
    mesh.SetUv(0, uvs.data(), (uint32_t)uvs.size());
    mesh.SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
    mesh.RecalculateBounds();
}
} // namespace

void MakeCubeMesh(Mesh& mesh, float size)
{
    MakeBoxMesh(mesh, Vector3f(size, size, size));
}

// Each face gets four vertices of its own, 24 in all with 36 indices. Sharing the 8 corners would
// force one normal and one UV on three faces and lose the hard edges.
void MakeBoxMesh(Mesh& mesh, const Vector3f& size)
{
    const Vector3f h = size * 0.5f;
    // Per face: its normal and two axes spanning it (u x v = normal, so the winding faces out).
    const Vector3f faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    // Corner signs along a face's two axes, in an order that goes round the square. The two
    // triangles below and the UVs both depend on this order.
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& face : faces)
    {
        const uint32_t first = (uint32_t)positions.size();
        for (const auto& corner : corners)
        {
            // The corner is found on a cube reaching from -1 to 1, then scaled per axis by the
            // half size. For size (2, 4, 6) the first corner of the +x face is (1, -1, 1), which
            // becomes (1, -2, 3).
            positions.push_back(Scale(face[0] + face[1] * corner[0] + face[2] * corner[1], h));
            normals.push_back(face[0]);
            // Maps the signs -1 and 1 to 0 and 1, so each face shows the whole texture.
            uvs.push_back(Vector2f((corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f));
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SetPrimitive(mesh, positions, normals, uvs, triangles);
}

// Builds a latitude and longitude grid of (segments + 1) * (rings + 1) vertices, 325 for 24 by 12.
// It divides by both counts and does not check them; ApplyPrimitiveText does that before calling.
void MakeSphereMesh(Mesh& mesh, float radius, int segments, int rings)
{
    const float kPi = 3.14159265358979323846f;
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float polar = kPi * (float)ring / (float)rings; // 0 at the top
        // The last column repeats the position of the first, but with u = 1 instead of 0. Without
        // that seam the final strip of faces would run the texture backwards from nearly 1 to 0.
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float azimuth = 2.0f * kPi * (float)segment / (float)segments;
            // A unit vector, so it serves as the normal and, times the radius, as the position.
            // The minus on z sets the direction the columns run in, and the triangle order below
            // relies on it to face outwards.
            const Vector3f n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                             -std::sin(polar) * std::sin(azimuth));
            positions.push_back(n * radius);
            normals.push_back(n);
            uvs.push_back(Vector2f((float)segment / (float)segments, 1.0f - (float)ring / (float)rings));
        }
    }
    std::vector<uint32_t> triangles;
    // Vertices per ring, including the doubled seam column.
    const uint32_t row = (uint32_t)segments + 1;
    for (uint32_t ring = 0; ring < (uint32_t)rings; ++ring)
        for (uint32_t segment = 0; segment < (uint32_t)segments; ++segment)
        {
            // The four corners of a grid cell: a and b on the upper ring, c and d below them. With
            // 24 segments a row is 25 long, so ring 1, segment 0 gives a = 25, b = 26, c = 50, d =
            // 51. On the top ring a and b coincide, and on the bottom one c and d do, so each of
            // those cells keeps one triangle. A 24 by 12 sphere thus has 528 triangles.
            const uint32_t a = ring * row + segment, b = a + 1, c = a + row, d = c + 1;
            // The pole rows would make degenerate triangles: they are left out.
            if (ring != 0)
                triangles.insert(triangles.end(), {a, c, b});
            if (ring + 1 != (uint32_t)rings)
                triangles.insert(triangles.end(), {b, c, d});
        }
    SetPrimitive(mesh, positions, normals, uvs, triangles);
}

// Builds the side first and the caps after it, with separate vertices so that the rim stays a hard
// edge. With a top cap this makes (segments + 1) * 4 + 2 vertices, 70 for 16 segments, which is
// the formula ApplyPrimitiveText checks against the vertex limit. Segments must not be 0.
void MakeFrustumMesh(Mesh& mesh, float bottomRadius, float topRadius, float height, int segments)
{
    const float half = height * 0.5f;
    // Decides both the side triangles and the number of caps: a closed top gets neither the second
    // triangle of each side cell nor a top cap.
    const bool apex = topRadius <= 0.0f;
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    // The side: a bottom and a top vertex per segment edge, the seam doubled for its UVs.
    for (int s = 0; s <= segments; ++s)
    {
        const float angle = 6.2831855f * (float)s / (float)segments;
        const float c = std::cos(angle), n = std::sin(angle);
        // Perpendicular to the sloping side: the y part grows with the difference of the radii and
        // is 0 for a straight cylinder. A cone of radius 0.5 and height 1 gives (1, 0.5, 0) at
        // angle 0 before it is normalised.
        const Vector3f normal = Normalize(Vector3f(c * height, bottomRadius - topRadius, n * height));
        positions.push_back(Vector3f(c * bottomRadius, -half, n * bottomRadius));
        positions.push_back(Vector3f(c * topRadius, half, n * topRadius));
        normals.insert(normals.end(), {normal, normal});
        uvs.push_back(Vector2f((float)s / (float)segments, 0.0f));
        uvs.push_back(Vector2f((float)s / (float)segments, 1.0f));
    }
    for (uint32_t s = 0; s < (uint32_t)segments; ++s)
    {
        // Side vertices alternate bottom, top, so segment s starts at 2s and its neighbour's pair
        // follows. Segment 3 uses b = 6, t = 7, nb = 8, nt = 9.
        const uint32_t b = s * 2, t = b + 1, nb = b + 2, nt = b + 3;
        triangles.insert(triangles.end(), {b, t, nb});
        // A cone's top edge is one point: its second triangle would have no area.
        if (!apex)
            triangles.insert(triangles.end(), {nb, t, nt});
    }
    // The caps: a centre and a ring each, the top only where there is one.
    for (int cap = 0; cap < (apex ? 1 : 2); ++cap)
    {
        const float y = cap == 0 ? -half : half, radius = cap == 0 ? bottomRadius : topRadius;
        const Vector3f normal(0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f);
        // Taken before the centre is pushed, so it is the index of the centre and the ring starts
        // at centre + 1.
        const uint32_t centre = (uint32_t)positions.size();
        positions.push_back(Vector3f(0.0f, y, 0.0f));
        normals.push_back(normal);
        uvs.push_back(Vector2f(0.5f, 0.5f));
        for (int s = 0; s <= segments; ++s)
        {
            const float angle = 6.2831855f * (float)s / (float)segments;
            const float c = std::cos(angle), n = std::sin(angle);
            positions.push_back(Vector3f(c * radius, y, n * radius));
            normals.push_back(normal);
            uvs.push_back(Vector2f(0.5f + 0.5f * c, 0.5f + 0.5f * n));
        }
        for (uint32_t s = 0; s < (uint32_t)segments; ++s)
        {
            // The ring has segments + 1 vertices, so e + 1 stays inside this cap even for the last
            // segment. The two caps wind in opposite orders because one faces down and the other
            // up.
            const uint32_t e = centre + 1 + s;
            if (cap == 0)
                triangles.insert(triangles.end(), {centre, e, e + 1});
            else
                triangles.insert(triangles.end(), {centre, e + 1, e});
        }
    }
    SetPrimitive(mesh, positions, normals, uvs, triangles);
}

namespace
{
// A number a float holds, or the fallback when the key is absent; false when it is given badly.
bool TextMeshNumber(const ordered_json& text, const char* key, double fallback, double& out,
                    std::string& error)
{
    out = fallback;
    if (!text.contains(key))
        return true;
    // Tested as a double and again as a float, because 1e300 is finite in the first and infinite
    // in the second. Range rules, such as being above 0, are left to the caller.
    if (!text[key].is_number() || !std::isfinite(text[key].get<double>()) ||
        !std::isfinite((float)text[key].get<double>()))
    {
        error = std::string("'") + key + "' must be a number a float holds";
        return false;
    }
    out = text[key].get<double>();
    return true;
}

// One colour for every vertex of a primitive: [r, g, b, a] in bytes.
bool ApplyPrimitiveColour(const ordered_json& text, Mesh& mesh, std::string& error)
{
    // Needs the finished geometry, since it makes one colour per vertex from the mesh's own count.
    // An absent key counts as success and leaves the mesh without added colours.
    if (!text.contains("color"))
        return true;
    const ordered_json& colour = text["color"];
    uint8_t bytes[4] = {};
    bool good = colour.is_array() && colour.size() == 4;
    for (size_t c = 0; good && c < 4; ++c)
    {
        // The range is tested before the cast, as converting an out-of-range double to a byte is
        // undefined. Fractions are cut off, so 127.9 is stored as 127.
        good = colour[c].is_number() && colour[c].get<double>() >= 0.0 && colour[c].get<double>() <= 255.0;
        if (good)
            bytes[c] = (uint8_t)colour[c].get<double>();
    }
    if (!good)
    {
        error = "'color' must be [r, g, b, a] in bytes from 0 to 255";
        return false;
    }
    std::vector<ColorRGBA32> colours(mesh.GetVertexCount(),
                                     ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]));
    mesh.SetColors32(colours.data(), (uint32_t)colours.size());
    return true;
}

// Picks the builder by name, checks the parameters, builds, then colours. Parameters are checked
// before the builder runs, so a bad one leaves the mesh as it was; a bad 'color' is found only
// after the geometry has been replaced.
bool ApplyPrimitiveText(const ordered_json& text, Mesh& mesh, std::string& error)
{
    // A value that is not a string becomes "", matches no name and ends in the error at the
    // bottom.
    const std::string primitive = text["primitive"].is_string() ? text["primitive"].get<std::string>() : "";
    if (primitive == "cube")
    {
        if (text.contains("size") && text["size"].is_array())
        {
            std::vector<float> size;
            // ReadTextMeshVectors expects an array of entries under a key, so [1, 2, 3] is wrapped
            // as {"size": [[1, 2, 3]]} and read as one entry of 3 numbers. Its message is then
            // replaced by one that fits what the author of the text wrote.
            ordered_json sizes = {{"size", ordered_json::array({text["size"]})}};
            if (!ReadTextMeshVectors(sizes, "size", 3, 1, size, error) ||
                !(size[0] > 0 && size[1] > 0 && size[2] > 0))
            {
                error = "'size' must be a number or three numbers above 0";
                return false;
            }
            MakeBoxMesh(mesh, Vector3f(size[0], size[1], size[2]));
        }
        else
        {
            double size;
            if (!TextMeshNumber(text, "size", 1.0, size, error))
                return false;
            MakeCubeMesh(mesh, (float)size);
        }
    }
    else if (primitive == "sphere")
    {
        double radius, segments, rings;
        if (!TextMeshNumber(text, "radius", 0.5, radius, error) ||
            !TextMeshNumber(text, "segments", 24, segments, error) ||
            !TextMeshNumber(text, "rings", 12, rings, error))
            return false;
        // Counted in double: a count past an int, or the product of two large ones, must not
        // wrap into range.
        if (!(segments >= 3 && rings >= 2 && (segments + 1) * (rings + 1) <= double(Mesh::kMaxVertexCount)))
        {
            error = "'sphere' needs at least 3 segments and 2 rings, and at most 65535 vertices";
            return false;
        }
        // The casts drop fractions, so 24.7 segments build as 24. The test above keeps both counts
        // within an int.
        MakeSphereMesh(mesh, (float)radius, (int)segments, (int)rings);
    }
    else if (primitive == "cylinder" || primitive == "cone")
    {
        double radius, top, height, segments;
        // The order matters: 'radius' is read first because it is the default for a cylinder's
        // 'topRadius'. A cone defaults to 0 there but may give a 'topRadius' too, and then it gets
        // a top cap like a cylinder.
        if (!TextMeshNumber(text, "radius", 0.5, radius, error) ||
            !TextMeshNumber(text, "topRadius", primitive == "cone" ? 0.0 : radius, top, error) ||
            !TextMeshNumber(text, "height", 1.0, height, error) ||
            !TextMeshNumber(text, "segments", 16, segments, error))
            return false;
        // The upper limit counts vertices as if both caps were present, so a cone, which has one
        // cap, is held to the same number of segments.
        if (!(radius > 0 && top >= 0 && height > 0 && segments >= 3 &&
              (segments + 1) * 4 + 2 <= double(Mesh::kMaxVertexCount)))
        {
            error = "'" + primitive +
                    "' needs a radius and height above 0, a top radius from 0 and 3 to 16000 segments";
            return false;
        }
        MakeFrustumMesh(mesh, (float)radius, (float)top, (float)height, (int)segments);
    }
    else
    {
        error = "'primitive' must be \"cube\", \"sphere\", \"cylinder\" or \"cone\"";
        return false;
    }
    return ApplyPrimitiveColour(text, mesh, error);
}
} // namespace

bool ApplyMeshText(const ordered_json& text, Mesh& mesh, std::string& error)
{
    if (!text.is_object())
    {
        error = "'mesh' must be an object";
        return false;
    }
    // Declared before the mesh is touched, so that messages from the setters below are captured
    // and can be turned into the failure reason at the end.
    LogCapture log;
    // A primitive takes the whole description: 'vertices' and the other array keys beside it are
    // not read.
    if (text.contains("primitive"))
    {
        if (!ApplyPrimitiveText(text, mesh, error))
            return false;
        return !TextMeshLogged(log, error);
    }

    std::vector<float> values;
    if (!text.contains("vertices") || !ReadTextMeshVectors(text, "vertices", 3, 0, values, error))
    {
        // `error` is still empty when the key is missing, because the read is skipped. Otherwise
        // the reader's own, more exact message is kept.
        error = error.empty() ? "a mesh needs 'vertices' or a 'primitive'" : error;
        return false;
    }
    const uint32_t count = (uint32_t)(values.size() / 3);
    // Cleared only once the positions have been read, so bad 'vertices' leave the old geometry in
    // place. A failure further down returns false with the mesh already partly refilled.
    mesh.Clear(false);
    // The cast treats the flat floats as vectors, which holds as long as Vector3f is exactly three
    // floats in a row. The other streams below make the same assumption for their own types.
    mesh.SetVertices(reinterpret_cast<const Vector3f*>(values.data()), count);
    if (text.contains("normals"))
    {
        // Passing `count` demands one entry per vertex, so the setter is given as many elements as
        // it is told to take.
        if (!ReadTextMeshVectors(text, "normals", 3, count, values, error))
            return false;
        mesh.SetNormals(reinterpret_cast<const Vector3f*>(values.data()), count);
    }
    if (text.contains("tangents"))
    {
        if (!ReadTextMeshVectors(text, "tangents", 4, count, values, error))
            return false;
        mesh.SetTangents(reinterpret_cast<const Vector4f*>(values.data()), count);
    }
    for (int uv = 0; uv < 2; ++uv)
    {
        const char* key = uv == 0 ? "uv" : "uv2";
        if (!text.contains(key))
            continue;
        if (!ReadTextMeshVectors(text, key, 2, count, values, error))
            return false;
        mesh.SetUv(uv, reinterpret_cast<const Vector2f*>(values.data()), count);
    }
    if (text.contains("colors"))
    {
        if (!ReadTextMeshVectors(text, "colors", 4, count, values, error))
            return false;
        std::vector<ColorRGBA32> colors(count);
        for (uint32_t v = 0; v < count; ++v)
        {
            uint8_t bytes[4];
            for (int c = 0; c < 4; ++c)
            {
                const float value = values[v * 4 + c];
                // Written as a negated range so that a NaN would fail as well. It stands before
                // the cast to a byte, which cuts fractions off: 254.9 becomes 254.
                if (!(value >= 0.0f && value <= 255.0f))
                {
                    error = "'colors' hold bytes from 0 to 255";
                    return false;
                }
                bytes[c] = (uint8_t)value;
            }
            colors[v] = ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
        }
        mesh.SetColors32(colors.data(), count);
    }

    // Sub-meshes: the shorthand of one triangle list, or the table.
    std::vector<uint32_t> indices;
    // 'triangles' wins when both keys are given, and 'subMeshes' is then not read. With neither,
    // no indices are set.
    if (text.contains("triangles"))
    {
        if (!ReadTextMeshIndices(text["triangles"], "triangles", indices, error))
            return false;
        mesh.SetIndices(0, indices.data(), (uint32_t)indices.size(), kMeshTopologyTriangles);
    }
    else if (text.contains("subMeshes"))
    {
        const ordered_json& subMeshes = text["subMeshes"];
        if (!subMeshes.is_array())
        {
            error = "'subMeshes' must be an array of {\"topology\", \"indices\"}";
            return false;
        }
        // The count is set before the loop so that the slots 0 to size - 1 exist when SetIndices
        // addresses them.
        mesh.SetSubMeshCount((uint32_t)subMeshes.size());
        for (size_t s = 0; s < subMeshes.size(); ++s)
        {
            const ordered_json& subMesh = subMeshes[s];
            // Stays -1 when the name matches no row, which is the error case below. A 'topology'
            // that is missing or not a string falls back to "triangles", while a misspelt one is
            // rejected.
            int topology = -1;
            const std::string name = subMesh.contains("topology") && subMesh["topology"].is_string()
                                         ? subMesh["topology"].get<std::string>()
                                         : "triangles";
            for (const TextMeshTopology& t : kTextMeshTopologies)
                if (name == t.name)
                    topology = t.topology;
            if (topology < 0 || !subMesh.contains("indices"))
            {
                error = "sub-mesh " + std::to_string(s) + ": needs 'indices' and a known 'topology'";
                return false;
            }
            if (!ReadTextMeshIndices(subMesh["indices"], "indices", indices, error))
                return false;
            mesh.SetIndices((uint32_t)s, indices.data(), (uint32_t)indices.size(), topology);
        }
    }

    if (text.contains("boneWeights"))
    {
        const ordered_json& weights = text["boneWeights"];
        if (!weights.is_array() || weights.size() != count)
        {
            error = "'boneWeights' must have one {\"weights\", \"bones\"} entry per vertex";
            return false;
        }
        // Filled completely before it is handed over, so a bad entry halfway sets no bone weights
        // at all. Weights are passed on as given, without being scaled to a sum of 1.
        std::vector<BoneInfluence> skin(count);
        for (uint32_t v = 0; v < count; ++v)
        {
            const ordered_json& entry = weights[v];
            if (!entry.is_object() || !entry.contains("weights") || !entry.contains("bones") ||
                !entry["weights"].is_array() || !entry["bones"].is_array() || entry["weights"].size() != 4 ||
                entry["bones"].size() != 4)
            {
                error = "'boneWeights': each entry needs 4 'weights' and 4 'bones'";
                return false;
            }
            for (int i = 0; i < 4; ++i)
            {
                if (!entry["weights"][i].is_number() || !entry["bones"][i].is_number_unsigned())
                {
                    error = "'boneWeights': weights are numbers, bones indices from 0 up";
                    return false;
                }
                skin[v].weight[i] = entry["weights"][i].get<float>();
                skin[v].boneIndex[i] = entry["bones"][i].get<int>();
            }
        }
        mesh.SetBoneWeights(skin.data(), count);
    }
    if (text.contains("bindposes"))
    {
        // The number of matrices is free, as it follows the bones and not the vertices. 32 numbers
        // in two entries give two bind poses.
        if (!ReadTextMeshVectors(text, "bindposes", 16, 0, values, error))
            return false;
        mesh.SetBindposes(reinterpret_cast<const Matrix4x4f*>(values.data()), (uint32_t)(values.size() / 16));
    }
    // Placed after the indices, because the normals are worked out from the faces, and after
    // 'normals', so that a true flag overrides what was given. A value that is not a boolean is
    // ignored.
    if (text.contains("recalculateNormals") && text["recalculateNormals"].is_boolean() &&
        text["recalculateNormals"].get<bool>())
        mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    // The setters' results are not tested one by one; a message logged by any of them makes the
    // whole call fail here.
    return !TextMeshLogged(log, error);
}

// Reads the mesh without changing it. The keys match those ApplyMeshText reads where there is a
// counterpart; 'vertexCount', 'channels', 'blendShapes' and 'bounds' are for information and are
// not read there.
ordered_json DescribeMeshAsText(const Mesh& mesh)
{
    ordered_json text = ordered_json::object();
    const VertexData& data = mesh.GetVertexData();
    const uint32_t count = data.GetVertexCount();
    text["vertexCount"] = count;
    ordered_json channels = ordered_json::array();
    // Indexed by channel number, so the order of these names must follow the engine's shader
    // channel order. A changed order would label the channels wrongly.
    const char* const kChannelNames[kShaderChannelCount] = {"vertices", "normals", "colors",
                                                            "uv",       "uv2",     "tangents"};
    for (int c = 0; c < kShaderChannelCount; ++c)
        if (data.HasChannel(c))
            channels.push_back(kChannelNames[c]);
    text["channels"] = channels;
    // Without vertex data in memory the streams are left out, but the count, the channel list,
    // sub-meshes and bounds are still described.
    if (data.GetDataPtr() != nullptr)
    {
        std::vector<Vector3f> vectors(count);
        std::vector<float> floats;
        mesh.GetVertices(vectors.data());
        // Copies the vectors as plain floats, three per vertex, starting from the first x.
        // `vectors` is used again for the normals, so the positions have to be turned into text
        // before that.
        floats.assign(&vectors.data()->x, &vectors.data()->x + 3 * count);
        text["vertices"] = TextMeshVectorsOf(floats, 3);
        if (data.HasChannel(kShaderChannelNormal))
        {
            mesh.GetNormals(vectors.data());
            floats.assign(&vectors.data()->x, &vectors.data()->x + 3 * count);
            text["normals"] = TextMeshVectorsOf(floats, 3);
        }
        if (data.HasChannel(kShaderChannelTangent))
        {
            std::vector<Vector4f> tangents(count);
            mesh.GetTangents(tangents.data());
            floats.assign(&tangents.data()->x, &tangents.data()->x + 4 * count);
            text["tangents"] = TextMeshVectorsOf(floats, 4);
        }
        for (int uv = 0; uv < 2; ++uv)
            if (data.HasChannel(uv == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1))
            {
                std::vector<Vector2f> uvs(count);
                mesh.GetUv(uv, uvs.data());
                floats.assign(&uvs.data()->x, &uvs.data()->x + 2 * count);
                text[uv == 0 ? "uv" : "uv2"] = TextMeshVectorsOf(floats, 2);
            }
        if (data.HasChannel(kShaderChannelColor))
        {
            std::vector<ColorRGBA32> colors(count);
            mesh.GetColors32(colors.data());
            ordered_json array = ordered_json::array();
            for (const ColorRGBA32& c : colors)
                array.push_back({c.r, c.g, c.b, c.a});
            text["colors"] = array;
        }
    }
    ordered_json subMeshes = ordered_json::array();
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        std::vector<int> indices;
        mesh.GetIndices(indices, s);
        // A braced list made up solely of pairs that start with a string becomes a JSON object, so
        // this adds {"topology": ..., "indices": [...]}. The bone weights and bounds below are
        // built the same way, their inner lists of numbers becoming arrays.
        subMeshes.push_back(
            {{"topology", TextMeshTopologyName(mesh.GetSubMesh(s).topology)}, {"indices", indices}});
    }
    text["subMeshes"] = subMeshes;
    if (!mesh.GetSkin().empty())
    {
        ordered_json weights = ordered_json::array();
        for (const BoneInfluence& b : mesh.GetSkin())
            weights.push_back({{"weights", {b.weight[0], b.weight[1], b.weight[2], b.weight[3]}},
                               {"bones", {b.boneIndex[0], b.boneIndex[1], b.boneIndex[2], b.boneIndex[3]}}});
        text["boneWeights"] = weights;
    }
    if (!mesh.GetBindposes().empty())
    {
        // The matrices are laid end to end, 16 floats each in their memory order, then cut into
        // one entry per matrix. ApplyMeshText reads them back in that same order.
        std::vector<float> floats;
        for (const Matrix4x4f& m : mesh.GetBindposes())
            floats.insert(floats.end(), m.GetPtr(), m.GetPtr() + 16);
        text["bindposes"] = TextMeshVectorsOf(floats, 16);
    }
    const BlendShapeData& shapes = mesh.GetBlendShapeData();
    // Names alone are listed, not the shapes' vertex changes, so this text does not carry enough
    // to rebuild them.
    if (shapes.GetChannelCount() > 0)
    {
        ordered_json names = ordered_json::array();
        for (int c = 0; c < shapes.GetChannelCount(); ++c)
            names.push_back(shapes.GetChannelName(c));
        text["blendShapes"] = names;
    }
    const AABB& bounds = mesh.GetLocalAABB();
    text["bounds"] = {{"center", {bounds.m_Center.x, bounds.m_Center.y, bounds.m_Center.z}},
                      {"extent", {bounds.m_Extent.x, bounds.m_Extent.y, bounds.m_Extent.z}}};
    return text;
}
