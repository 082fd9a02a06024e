/*
 * Builds test vegetation in code: a two-part tree mesh, trees placed on the terrain's surface, and
 * a uniform cover of grass. The mesh comes first, since planting takes the prototype's size from
 * its bounds. Planting and sowing write straight into the databases of the given terrain data,
 * replacing the prototypes there, and neither depends on the other having run. Positions come from
 * a small generator local to the planting call, so a seed repeats the same forest over the same
 * heights.
 */
#include "Tools/TerrainNoise/TestForest.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture2D.h"

#include <cmath>
#include <vector>

Mesh* MakeTestForestTreeMesh()
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> trunk, crown;
    // Corners are not shared between triangles: each one gets three new vertices with the face
    // normal, for flat shading. The index is taken before the push, so it names the vertex about
    // to be added. Corner order decides which way the normal points.
    auto triangle = [&](std::vector<uint32_t>& list, Vector3f a, Vector3f b, Vector3f c)
    {
        const Vector3f n = Normalize(Cross(b - a, c - a));
        for (const Vector3f& p : {a, b, c})
        {
            list.push_back((uint32_t)positions.size());
            positions.push_back(p);
            normals.push_back(n);
            uvs.push_back(Vector2f(p.x * 0.5f + 0.5f, p.y / 8.5f));
        }
    };
    const float r = 0.25f;
    const Vector3f c[8] = {{-r, 0, -r}, {r, 0, -r}, {r, 0, r}, {-r, 0, r},
                           {-r, 3, -r}, {r, 3, -r}, {r, 3, r}, {-r, 3, r}};
    const int sides[4][4] = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& s : sides)
    {
        // Taking the corners as 0, 2, 1 turns the normal outward; the first side, at z = -r, gets
        // (0, 0, -1). The trunk has no caps: its top at 3 lies inside the crown, which starts at
        // 2.5.
        triangle(trunk, c[s[0]], c[s[2]], c[s[1]]);
        triangle(trunk, c[s[0]], c[s[3]], c[s[2]]);
    }
    for (int i = 0; i < 8; ++i)
    {
        // 0.785398 is an eighth of a turn, so eight steps close the ring. The lower cone takes the
        // ring points in the opposite order to keep its normals outward too.
        const float a0 = i * 0.785398f, a1 = (i + 1) * 0.785398f;
        const Vector3f p0(1.8f * std::cos(a0), 4.5f, 1.8f * std::sin(a0));
        const Vector3f p1(1.8f * std::cos(a1), 4.5f, 1.8f * std::sin(a1));
        triangle(crown, Vector3f(0, 8.5f, 0), p1, p0);
        triangle(crown, Vector3f(0, 2.5f, 0), p0, p1);
    }
    Mesh* mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Terrain);
    mesh->SetVertices(positions.data(), (uint32_t)positions.size());
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    // Sub-mesh 0 is the trunk and 1 the crown, matching the two material slots set in
    // PlantTestForest.
    mesh->SetSubMeshCount(2);
    mesh->SetIndices(0, trunk.data(), (uint32_t)trunk.size(), kMeshTopologyTriangles);
    mesh->SetIndices(1, crown.data(), (uint32_t)crown.size(), kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

void PlantTestForest(TerrainData& data, Mesh& mesh, int count, uint32_t seed)
{
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetPrototypes().assign(1, TreePrototype());
    trees.GetRuntimePrototypes().clear();
    TreeDatabase::Prototype& p = trees.GetRuntimePrototypes().emplace_back();
    p.mesh = PPtr<Mesh>(&mesh);
    // Two material slots without materials: tools have no shaders.
    p.materials.assign(2, nullptr);
    p.imposterMaterials.assign(2, nullptr);
    p.materialColors.assign(2, ColorRGBAf(1, 1, 1, 1));
    p.inverseAlphaCutoff.assign(2, 1.0f);
    // Needs the bounds to be calculated already. The generated tree gives a height and visible
    // height of 8.5, a width of 1.9 * 1.8 = 3.42 and an aspect ratio of about 0.40.
    p.bounds = mesh.GetLocalAABB();
    p.treeHeight = 2 * p.bounds.m_Extent.y;
    p.treeVisibleHeight = p.bounds.m_Center.y + p.bounds.m_Extent.y;
    p.treeWidth = 1.9f * (std::fabs(p.bounds.m_Center.x) + p.bounds.m_Extent.x);
    p.treeAspectRatio = p.treeWidth / p.treeHeight;
    p.bendFactor = 1.0f;
    const Heightmap& map = data.GetHeightmap();
    // Divisor that turns a ground height into a fraction of the terrain's height; a flat terrain
    // uses 1 so nothing divides by zero.
    const float height = map.WorldSize().y > 0 ? map.WorldSize().y : 1.0f;
    std::vector<TreeInstance>& instances = trees.GetInstances();
    instances.clear();
    uint32_t state = seed;
    auto next = [&state]
    {
        // A linear congruential step that wraps at 32 bits. The low 8 bits, the least random ones,
        // are dropped, and 24 bits over 2^24 give 0 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return (float)(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i)
    {
        TreeInstance tree;
        // Separate declarators fix the order of the draws, u before v; as arguments of one call
        // their order would be unspecified. Each tree takes three draws, so adding one changes
        // every later tree.
        const float u = next(), v = next();
        tree.position = Vector3f(u, map.BlendedHeightAt(u, v) / height, v);
        tree.widthScale = tree.heightScale = 0.8f + 0.4f * next();
        tree.color = ColorRGBA32(255, 255, 255, 255);
        tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        instances.push_back(tree);
    }
}

void SowTestGrass(TerrainData& data, int patchCount)
{
    DetailDatabase& details = data.GetDetailDatabase();
    DetailPrototype grass;
    grass.renderMode = kDetailWavingGrass;
    // A plain green texture (the data owns nothing; the tool's objects go when it exits).
    Texture2D* texture = CreateObjectFromCode<Texture2D>(MemoryLabel::Terrain);
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1);
    uint8_t* pixels = texture->GetRawImageData();
    for (int i = 0; i < 16; ++i)
    {
        pixels[i * 4 + 0] = 90;
        pixels[i * 4 + 1] = 170;
        pixels[i * 4 + 2] = 60;
        pixels[i * 4 + 3] = 255;
    }
    grass.prototypeTexture = texture;
    details.GetPrototypes().assign(1, grass);
    // The grid has to exist before the loop below fills its patches. Each patch has 8 x 8 = 64
    // cells, hence the 64 counts, and layer 0 is the single prototype assigned above.
    details.SetPatchGrid(patchCount, 8);
    for (DetailPatch& patch : details.GetPatches())
    {
        patch.layerIndices = {0};
        patch.numberOfObjects.assign(64, 2);
    }
    details.MarkPrototypesDirty();
}
