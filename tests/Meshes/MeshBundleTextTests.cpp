/*
 * Builds asset files from JSON descriptions of meshes, reads them back as text and builds them
 * again. The primitive generators are checked directly first: counts, bounds and outward-facing
 * triangles. The fixture then drives the text path: a description goes through Build into bytes,
 * Inspect turns the bytes into text with the object's fields and a readable mesh view, and
 * building from that text must give the same bytes. The last test feeds in faulty descriptions and
 * looks for the reason in the error.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextMesh.h"
#include "tests/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// Every triangle of sub-mesh 0 faces the way its vertices' normals point, and none is degenerate.
void ExpectMeshTrianglesFaceOut(const Mesh& mesh)
{
    std::vector<int> triangles;
    mesh.GetTriangles(triangles, 0);
    std::vector<Vector3f> positions(mesh.GetVertexCount()), normals(mesh.GetVertexCount());
    mesh.GetVertices(positions.data());
    mesh.GetNormals(normals.data());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
    {
        const Vector3f& a = positions[triangles[t]];
        // The cross product of two edges points to the side from which the corners run in order,
        // and its length is twice the area. A length of 0 therefore means a degenerate triangle,
        // and a positive dot product means the winding agrees with the normal. Only the first
        // corner's normal is consulted.
        const Vector3f face = Cross(positions[triangles[t + 1]] - a, positions[triangles[t + 2]] - a);
        EXPECT_GT(SqrMagnitude(face), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(Dot(face, normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
    }
}

// Gives each test its own manager and hides the file name, which is the same for building and
// inspecting. The helpers do not keep anything between calls, so a test passes the bytes and text
// along itself.
class MeshBundleTextTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_Manager = std::make_unique<PathNamePersistentManager>(2); }
    void TearDown() override { m_Manager.reset(); }

    // Wraps a single object description in the list of objects that a file's text consists of.
    ordered_json FileWithMesh(const ordered_json& object)
    {
        ordered_json file = ordered_json::object();
        file["objects"] = ordered_json::array({object});
        return file;
    }

    bool Build(const ordered_json& text, std::vector<uint8_t>& bytes, std::string& error)
    {
        return BuildFileFromText(*m_Manager, "sharedassets9.assets", text, bytes, error);
    }

    // A failed inspection is recorded together with its error, and whatever text there is gets
    // returned, so callers that go on to index it should check its size first.
    ordered_json Inspect(const std::vector<uint8_t>& bytes)
    {
        ordered_json text;
        std::string error;
        EXPECT_TRUE(InspectFileBytes(*m_Manager, "sharedassets9.assets", bytes, text, error)) << error;
        return text;
    }

    std::unique_ptr<PersistentManager> m_Manager;
};
} // namespace

TEST(MeshBundleText, PrimitivesAreClosedAndFaceOut)
{
    TestMesh cube = MakeTestMesh();
    MakeCubeMesh(*cube, 2.0f);
    // Six faces with four corners of their own, as each face needs its own normals; two triangles
    // per face give 36 indices.
    EXPECT_EQ(cube->GetVertexCount(), 24u);
    EXPECT_EQ(cube->GetIndexCount(), 36u);
    EXPECT_EQ(cube->GetLocalAABB(), AABB(Vector3f::zero, Vector3f(1, 1, 1)));
    ExpectMeshTrianglesFaceOut(*cube);

    TestMesh sphere = MakeTestMesh();
    MakeSphereMesh(*sphere, 3.0f, 8, 4);
    // Eight segments and four rings need 9 by 5 vertices, since the seam column is there twice.
    // The index count comes to 3 * (64 - 16) = 144.
    EXPECT_EQ(sphere->GetVertexCount(), 9u * 5u);
    EXPECT_EQ(sphere->GetIndexCount(), 3u * (8 * 4 * 2 - 2 * 8)); // the pole rows have one triangle per quad
    ExpectMeshTrianglesFaceOut(*sphere);
    std::vector<Vector3f> positions(sphere->GetVertexCount());
    sphere->GetVertices(positions.data());
    // Every vertex lies on the sphere, the repeated ones at the seam and the poles included.
    for (const Vector3f& p : positions)
        EXPECT_NEAR(Magnitude(p), 3.0f, 1e-5f);

    TestMesh box = MakeTestMesh();
    MakeBoxMesh(*box, Vector3f(0.1f, 2.0f, 1.0f));
    EXPECT_EQ(box->GetVertexCount(), 24u);
    // The generator takes full sizes while the box holds half extents, so 0.1 becomes 0.05.
    EXPECT_EQ(box->GetLocalAABB(), AABB(Vector3f::zero, Vector3f(0.05f, 1, 0.5f)));
    ExpectMeshTrianglesFaceOut(*box);

    // Side (two vertices per seam edge) and caps (a centre and a ring); a cone has no top cap and
    // one triangle per side segment.
    TestMesh cylinder = MakeTestMesh();
    MakeFrustumMesh(*cylinder, 1.0f, 0.5f, 4.0f, 8);
    // The side has 9 vertices in each of two rings, 18 in all; each cap has a centre and 9 more,
    // which brings the total to 38.
    EXPECT_EQ(cylinder->GetVertexCount(), 9u * 2 + 2 * 10);
    EXPECT_EQ(cylinder->GetIndexCount(), 3u * (8 * 2 + 8 * 2));
    // The wider radius of 1 sets the bounds in x and z, and half the height of 4 sets y. Eight
    // segments put ring vertices on both axes, so the bounds reach the full radius.
    EXPECT_EQ(cylinder->GetLocalAABB(), AABB(Vector3f::zero, Vector3f(1, 2, 1)));
    ExpectMeshTrianglesFaceOut(*cylinder);
    TestMesh cone = MakeTestMesh();
    MakeFrustumMesh(*cone, 0.5f, 0.0f, 2.0f, 6);
    // Side 14, plus one cap of 8, gives 22 vertices. The 6 side triangles and 6 cap triangles need
    // no second triangle per segment, as the top radius is 0.
    EXPECT_EQ(cone->GetVertexCount(), 7u * 2 + 8);
    EXPECT_EQ(cone->GetIndexCount(), 3u * (6 + 6));
    ExpectMeshTrianglesFaceOut(*cone);
}

TEST_F(MeshBundleTextTest, DescribedMeshesBuildAndInspectAsGiven)
{
    // Covers explicit channels, two sub-meshes of different topology, and a skin. The third vertex
    // is shared between bones 0 and 1, so there are two bind poses. All the numbers are small
    // integers or halves, which floats hold exactly, so the view can be compared with the
    // description without a tolerance.
    const ordered_json object = ordered_json::parse(R"({
        "pathID": 5, "class": "Mesh", "fields": {"m_Name": "Wedge", "m_IsReadable": false},
        "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
                 "normals": [[0, 0, 1], [0, 0, 1], [0, 0, 1]],
                 "uv2": [[0, 0], [1, 0], [0, 1]],
                 "colors": [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12]],
                 "subMeshes": [{"topology": "triangles", "indices": [0, 1, 2]},
                               {"topology": "points", "indices": [2]}],
                 "boneWeights": [{"weights": [1, 0, 0, 0], "bones": [0, 0, 0, 0]},
                                 {"weights": [1, 0, 0, 0], "bones": [0, 0, 0, 0]},
                                 {"weights": [0.5, 0.5, 0, 0], "bones": [0, 1, 0, 0]}],
                 "bindposes": [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                               [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1]]}})");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(FileWithMesh(object), bytes, error)) << error;
    const ordered_json text = Inspect(bytes);
    // Checked before the first object is taken, because indexing past the end of a const JSON
    // array is undefined.
    ASSERT_EQ(text["objects"].size(), 1u);
    const ordered_json& inspected = text["objects"][0];
    EXPECT_EQ(inspected["fields"]["m_Name"], "Wedge");
    EXPECT_EQ(inspected["fields"]["m_IsReadable"], false);
    const ordered_json& view = inspected["meshView"];
    EXPECT_EQ(view["vertexCount"], 3);
    // The view lists channels in its own order: colors come before uv2 here although the
    // description gives them the other way round.
    EXPECT_EQ(view["channels"], ordered_json::parse(R"(["vertices", "normals", "colors", "uv2"])"));
    EXPECT_EQ(view["vertices"], object["mesh"]["vertices"]);
    EXPECT_EQ(view["colors"], object["mesh"]["colors"]);
    EXPECT_EQ(view["subMeshes"], object["mesh"]["subMeshes"]);
    EXPECT_EQ(view["boneWeights"], object["mesh"]["boneWeights"]);
    // Index 12 is the one place where the second pose differs from the identity.
    EXPECT_EQ(view["bindposes"][1][12], 2.0);
    // The corners span 0 to 1 in x and y and lie flat in z, so the half extents are 0.5, 0.5 and
    // 0.
    EXPECT_EQ(view["bounds"]["extent"], ordered_json::parse("[0.5, 0.5, 0.0]"));

    // Inspected text builds the same file again: its exact fields, not the view.
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(Build(text, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

TEST_F(MeshBundleTextTest, CompressedMeshesRebuildFromTheirFieldsUnchanged)
{
    const ordered_json object = ordered_json::parse(R"({
        "pathID": 2, "class": "Mesh", "fields": {"m_Name": "Ball", "m_MeshCompression": 3},
        "mesh": {"primitive": "sphere", "radius": 2, "segments": 10, "rings": 6}})");
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(FileWithMesh(object), bytes, error)) << error;
    ordered_json text = Inspect(bytes);
    // Ten segments and six rings give 11 columns and 7 rows of vertices.
    EXPECT_EQ(text["objects"][0]["meshView"]["vertexCount"], 11 * 7);
    std::vector<uint8_t> rebuilt;
    // Compression loses precision, so packing the decoded vertices once more could give other
    // bytes. Equality shows that the packed fields are written back as they stand.
    ASSERT_TRUE(Build(text, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

// A painted primitive: every vertex gets the one colour; a box takes its three sides.
TEST_F(MeshBundleTextTest, PaintedPrimitivesColourEveryVertex)
{
    const struct
    {
        const char* mesh;
        int vertices;
    } cases[] = {
        {R"({"primitive": "cone", "radius": 0.3, "height": 1, "segments": 6, "color": [200, 40, 30, 255]})",
         7 * 2 + 8},
        {R"({"primitive": "cube", "size": [0.1, 0.5, 0.7], "color": [200, 40, 30, 255]})", 24}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.mesh);
        // An initializer list whose elements are all pairs starting with a string becomes a JSON
        // object, so this builds the object with its three keys.
        ordered_json object = {{"pathID", 3}, {"class", "Mesh"}, {"mesh", ordered_json::parse(row.mesh)}};
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Build(FileWithMesh(object), bytes, error)) << error;
        // Held by value: Inspect returns a temporary, and a reference into it would dangle after
        // this statement.
        const ordered_json view = Inspect(bytes)["objects"][0]["meshView"];
        // Without this check, a missing colour list would let the loop below pass without testing
        // anything.
        ASSERT_EQ(view["colors"].size(), (size_t)row.vertices);
        for (const ordered_json& colour : view["colors"])
            EXPECT_EQ(colour, ordered_json::parse("[200, 40, 30, 255]"));
    }
    // The size is a plain list of numbers, so it becomes a JSON array, while the pairs around it
    // become objects.
    ordered_json box = {
        {"pathID", 3}, {"class", "Mesh"}, {"mesh", {{"primitive", "cube"}, {"size", {0.1, 0.5, 0.7}}}}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(FileWithMesh(box), bytes, error)) << error;
    const ordered_json extent = Inspect(bytes)["objects"][0]["meshView"]["bounds"]["extent"];
    // Half of each side, in the order given: 0.1, 0.5 and 0.7 become 0.05, 0.25 and 0.35. Three
    // different sides would reveal swapped axes.
    const float expected[3] = {0.05f, 0.25f, 0.35f};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(extent[axis].get<float>(), expected[axis]) << "axis " << axis;
}

TEST_F(MeshBundleTextTest, BadDescriptionsAreRefusedWithTheReason)
{
    struct BadCase
    {
        const char* name;
        const char* object;
        const char* error;
    };
    // Each row breaks one rule and names the part of the message that identifies it. Some sit
    // right at a limit: index 3 with vertices 0 to 2, colour 256 where a byte ends at 255, two
    // segments where three are the least. The large ones test conversions: 65536 * 65536 is 2^32,
    // which 32 bits cannot hold, 1e30 is beyond an int, and 1e300 is a valid double but far beyond
    // the largest float, about 3.4e38.
    const BadCase cases[] = {
        {"no vertices", R"({"pathID": 1, "class": "Mesh", "mesh": {"triangles": [0, 1, 2]}})",
         "a mesh needs 'vertices' or a 'primitive'"},
        {"normals of another count",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"vertices": [[0,0,0],[1,0,0]], "normals": [[0,0,1]]}})",
         "'normals' must be an array of 2 3-number entries"},
        {"an unknown topology",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"vertices": [[0,0,0]], "subMeshes": [{"topology": "fans", "indices": [0]}]}})",
         "sub-mesh 0: needs 'indices' and a known 'topology'"},
        {"an index past the vertices",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]}})",
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
        {"a colour beyond a byte",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"vertices": [[0,0,0]], "colors": [[0, 0, 0, 256]]}})",
         "'colors' hold bytes from 0 to 255"},
        {"an unknown primitive", R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "torus"}})",
         "'primitive' must be \"cube\", \"sphere\", \"cylinder\" or \"cone\""},
        {"a flat cone", R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "cone", "height": 0}})",
         "'cone' needs a radius and height above 0"},
        {"a cylinder of two segments",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "cylinder", "segments": 2}})",
         "3 to 16000 segments"},
        {"a box of two sides",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "cube", "size": [1, 2]}})",
         "'size' must be a number or three numbers above 0"},
        {"a primitive colour beyond a byte",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "cone", "color": [0, 0, 300, 255]}})",
         "'color' must be [r, g, b, a] in bytes"},
        // Counts whose product passed the bound once it wrapped past an int.
        {"a sphere of too many vertices",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "sphere", "segments": 65536, "rings": 65536}})",
         "'sphere' needs at least 3 segments and 2 rings, and at most 65535 vertices"},
        {"a sphere count past an int",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "sphere", "segments": 1e30, "rings": 2}})",
         "'sphere' needs at least 3 segments and 2 rings, and at most 65535 vertices"},
        {"a cube past a float",
         R"({"pathID": 1, "class": "Mesh", "mesh": {"primitive": "cube", "size": 1e300}})",
         "'size' must be a number a float holds"},
        {"a description on another class",
         R"({"pathID": 1, "class": "TimeManager", "mesh": {"primitive": "cube"}})",
         "only a Mesh takes a 'mesh' description"},
    };
    for (const BadCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Build(FileWithMesh(ordered_json::parse(row.object)), bytes, error));
        // A substring search, so the message may carry further text around the reason; on failure
        // the full error is printed.
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}
