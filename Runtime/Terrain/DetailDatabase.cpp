/*
 * Holds a terrain's detail patches and prototypes and turns them into meshes that share one
 * texture atlas. Refreshing extracts geometry and a texture for each prototype, then maps the UVs
 * into atlas rectangles, either from an atlas packed earlier during loading or from one packed on
 * the spot. Patch meshes are then built from the patch's counts and the extracted prototype
 * geometry. Prototype meshes, textures and atlas rectangles are matched by index, so their order
 * must stay the same. Two flags track whether the atlas still lacks an instance ID and whether its
 * preloaded rectangles are waiting to be used.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Textures/Sprites/TextureAtlas.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cstdio>

// Replaces the whole grid with empty patches, so existing counts and layer lists are lost. Patch
// (x, z) lives at x + z * patchCount.
void DetailDatabase::SetPatchGrid(int patchCount, int patchSamples)
{
    m_PatchCount = patchCount;
    m_PatchSamples = patchSamples;
    m_Patches.assign((size_t)patchCount * (size_t)patchCount, DetailPatch());
}

// Returns a description of the first inconsistency, or an empty string when the data fit together.
// The sample range is checked first because the count computed for each patch multiplies by it.
std::string DetailDatabase::FindPatchProblem() const
{
    char text[160];
    if (m_PatchSamples < 0 || m_PatchSamples > kMaxPatchSamples)
    {
        std::snprintf(text, sizeof text, "m_PatchSamples is %d (0 to %d)", m_PatchSamples, kMaxPatchSamples);
        return text;
    }
    // The sign is tested before the cast, as a negative count squared could otherwise match the
    // number of patches.
    if (m_PatchCount < 0 || (size_t)m_PatchCount * (size_t)m_PatchCount != m_Patches.size())
    {
        std::snprintf(text, sizeof text, "%zu detail patches for a patch grid of %d a side", m_Patches.size(),
                      m_PatchCount);
        return text;
    }
    for (size_t i = 0; i < m_Patches.size(); ++i)
    {
        const DetailPatch& patch = m_Patches[i];
        // Counts are layer-major, samples x samples per layer; an empty patch has none.
        const size_t counts = patch.layerIndices.size() * (size_t)m_PatchSamples * (size_t)m_PatchSamples;
        if (!patch.numberOfObjects.empty() && patch.numberOfObjects.size() != counts)
        {
            std::snprintf(text, sizeof text, "detail patch %zu holds %zu object counts, %zu layers need %zu",
                          i, patch.numberOfObjects.size(), patch.layerIndices.size(), counts);
            return text;
        }
        // Layer numbers index the prototype list, so one equal to its size is already out of
        // range. This is checked for patches without counts as well.
        for (uint8_t layer : patch.layerIndices)
            if (layer >= m_DetailPrototypes.size())
            {
                std::snprintf(text, sizeof text, "detail patch %zu names layer %d of %zu detail prototypes",
                              i, (int)layer, m_DetailPrototypes.size());
                return text;
            }
    }
    return std::string();
}

void DetailDatabase::ClearPatches()
{
    m_Patches.clear();
    m_PatchCount = 0;
}

DetailDatabase::~DetailDatabase()
{
    // An atlas that never received an instance ID takes a different destruction path from a
    // registered object.
    if (m_AtlasUnregistered)
        DestroyAndFreeObject(m_Atlas);
    else if (m_Atlas != nullptr)
        DestroyObjectImmediate(m_Atlas);
}

bool DetailDatabase::IsPatchEmpty(int x, int z) const
{
    const size_t index = (size_t)x + (size_t)z * (size_t)m_PatchCount;
    // After ClearPatches the list has no entries, so every index is past its end and the patch
    // reads as empty.
    return index >= m_Patches.size() || m_Patches[index].numberOfObjects.empty();
}

// Fills one mesh slot and one texture slot per prototype. A prototype that cannot be used keeps
// its slot, with empty geometry and a null texture, so later indices do not shift.
void DetailDatabase::ExtractPrototypeMeshes(std::vector<Texture2D*>& textures)
{
    static const int mainTex = FastPropertyName::GetID("_MainTex");
    textures.assign(m_DetailPrototypes.size(), nullptr);
    m_PrototypeMeshes.resize(m_DetailPrototypes.size());
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        const DetailPrototype& proto = m_DetailPrototypes[i];
        DetailPrototypeMesh& out = m_PrototypeMeshes[i];
        auto fail = [&out]
        {
            // The normals are left as they were.
            out.vertices.clear();
            out.uvs.clear();
            out.colors.clear();
            out.triangles.clear();
        };
        GameObject* object = proto.usePrototypeMesh ? proto.prototype.Dereference() : nullptr;
        if (object != nullptr)
        {
            auto* renderer = static_cast<Renderer*>(object->FindComponentDerivedFrom(Renderer::kClassID));
            auto* filter = static_cast<MeshFilter*>(object->FindComponentDerivedFrom(MeshFilter::kClassID));
            // A renderer with no material or with several counts as unusable, since one prototype
            // has room for one atlas texture.
            Material* material = renderer != nullptr && renderer->GetMaterialCount() == 1
                                     ? renderer->GetMaterial(0).Dereference()
                                     : nullptr;
            Mesh* mesh = filter != nullptr ? filter->GetSharedMeshPPtr().Dereference() : nullptr;
            const size_t count = mesh != nullptr ? mesh->GetVertexCount() : 0;
            std::vector<int> triangles;
            if (mesh != nullptr)
                mesh->GetTriangles(triangles);
            const uint32_t channels = mesh != nullptr ? mesh->GetAvailableChannels() : 0;
            // Texture coordinates are required because they get remapped into the atlas; missing
            // colours or normals are replaced by defaults below.
            if (material == nullptr || count == 0 || (channels & (1u << kShaderChannelTexCoord0)) == 0 ||
                triangles.empty())
            {
                fail();
                continue;
            }
            out.vertices.resize(count);
            mesh->GetVertices(out.vertices.data());
            // White and, further down, an upward normal are written first, and the mesh's own data
            // overwrite them where the channel exists.
            out.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
            if (channels & (1u << kShaderChannelColor))
                mesh->GetColors32(out.colors.data());
            out.normals.assign(count, Vector3f(0, 1, 0));
            if (channels & (1u << kShaderChannelNormal))
                mesh->GetNormals(out.normals.data());
            out.uvs.resize(count);
            mesh->GetUv(0, out.uvs.data());
            out.triangles.assign(triangles.begin(), triangles.end());
            // Without a 2D main texture the geometry is kept and the texture slot stays null.
            if (Object* texture = material->GetTexture(mainTex);
                texture != nullptr && texture->IsDerivedFrom(Texture2D::kClassID))
                textures[i] = static_cast<Texture2D*>(texture);
            continue;
        }
        // A mesh prototype whose object did not resolve also arrives here; it gets a null texture
        // and fails instead of falling back to a quad.
        Texture2D* texture = proto.usePrototypeMesh ? nullptr : proto.prototypeTexture.Dereference();
        if (texture == nullptr)
        {
            fail();
            continue;
        }
        // A quad one unit wide and high, centred on x with its base at y = 0. The bottom corners
        // are grey with alpha 0 and the top ones white with alpha 255, so both shade and alpha
        // rise with height.
        out.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
        out.colors = {{160, 160, 160, 0}, {255, 255, 255, 255}, {255, 255, 255, 255}, {160, 160, 160, 0}};
        out.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        out.triangles = {0, 1, 2, 2, 3, 0};
        out.normals.clear();
        textures[i] = texture;
    }
}

namespace
{
// Unregistered: without an instance ID, for the loading thread.
Texture2D* MakeAtlasTexture(bool unregistered)
{
    Texture2D* atlas = unregistered ? CreateUnregisteredTexture2D(MemoryLabel::Terrain)
                                    : CreateObjectFromCode<Texture2D>(MemoryLabel::Terrain);
    atlas->SetHideFlags(13);
    atlas->InitTexture(2, 2, kTexFormatARGB32, 1, 1);
    atlas->SetWrapMode(1);
    return atlas;
}

// The atlas reads as sRGB when any of its textures does.
void SetAtlasColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& textures)
{
    // With differing non-zero values, the last texture in the list decides.
    int colorSpace = 0;
    for (Texture2D* texture : textures)
        if (texture != nullptr && texture->GetStoredColorSpace() != 0)
            colorSpace = texture->GetStoredColorSpace();
    atlas.SetStoredColorSpaceNoApply(colorSpace);
}

// Rewrites the UVs in place, so it must run once on freshly extracted ones; a second pass would
// shrink them again. With x = 0.5 and width = 0.25, u = 1 becomes 0.75. There must be at least as
// many rectangles as meshes.
void MapUvsIntoRects(std::vector<DetailPrototypeMesh>& meshes, const std::vector<Rectf>& rects)
{
    for (size_t i = 0; i < meshes.size(); ++i)
    {
        const Rectf& r = rects[i];
        for (Vector2f& uv : meshes[i].uvs)
            uv = Vector2f(r.x + uv.x * r.width, r.y + uv.y * r.height);
    }
}
} // namespace

// Packs the preload list into a new atlas and changes the members only once that has succeeded, so
// an early return leaves the current atlas and rectangles in place.
void DetailDatabase::LoadPreloadedAtlas()
{
    if (m_PreloadTextureAtlasData.empty())
        return;
    std::vector<Texture2D*> textures;
    textures.reserve(m_PreloadTextureAtlasData.size());
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData)
    {
        Texture2D* texture = reference.DereferenceThreadSafe();
        // One unresolved texture abandons the preload, because skipping it would shift the
        // rectangles of those after it. Nothing has been created yet, so nothing needs freeing.
        if (texture == nullptr)
            return;
        textures.push_back(texture);
    }
    Texture2D* atlas = MakeAtlasTexture(true);
    SetAtlasColorSpace(*atlas, textures);
    std::vector<Rectf> rects(textures.size());
    // Not uploaded here: the first refresh does that when it takes the atlas.
    if (!PackTextureAtlas(*atlas, 2048, (int)textures.size(), textures.data(), rects.data(), 0, false, false))
    {
        DestroyAndFreeObject(atlas);
        return;
    }
    // A terrain data just read on the loading thread has no atlas yet; one loaded again on the
    // main thread replaces its own.
    if (m_AtlasUnregistered)
        DestroyAndFreeObject(m_Atlas);
    else if (m_Atlas != nullptr)
        DestroyObjectImmediate(m_Atlas);
    m_Atlas = atlas;
    m_AtlasUnregistered = true;
    m_AtlasRects = std::move(rects);
    m_AtlasPreloaded = true;
}

// Rebuilds prototype geometry and its atlas placement, then clears the dirty flag. UVs are
// extracted afresh on every call, so the mapping starts from the prototypes' own coordinates.
void DetailDatabase::RefreshPrototypes()
{
    // The instance ID comes first, so the rest of the refresh and the destructor can treat the
    // atlas as a registered object.
    if (m_AtlasUnregistered)
    {
        m_Atlas->AssignNewInstanceID();
        m_AtlasUnregistered = false;
    }
    std::vector<Texture2D*> textures;
    ExtractPrototypeMeshes(textures);
    // The preloaded result is used up by one refresh; a later one packs again from the current
    // prototypes.
    const bool preloaded = m_AtlasPreloaded;
    m_AtlasPreloaded = false;
    // A preload list shorter than the prototypes would leave some without a place in the atlas:
    // those data are packed from the prototypes instead.
    if (preloaded && m_AtlasRects.size() >= m_PrototypeMeshes.size())
    {
        MapUvsIntoRects(m_PrototypeMeshes, m_AtlasRects);
        m_Atlas->FinishLoading(kFinishLoadingDefault);
        m_PrototypesDirty = false;
        return;
    }
    // An existing atlas object is packed again rather than replaced, so pointers to it stay valid
    // across refreshes.
    if (m_Atlas == nullptr)
        m_Atlas = MakeAtlasTexture(false);
    SetAtlasColorSpace(*m_Atlas, textures);
    // Sized by prototype, including those with a null texture, to keep rectangle i with prototype
    // i.
    m_AtlasRects.assign(textures.size(), Rectf());
    if (!textures.empty() && PackTextureAtlas(*m_Atlas, 2048, (int)textures.size(), textures.data(),
                                              m_AtlasRects.data(), 0, true, false))
        MapUvsIntoRects(m_PrototypeMeshes, m_AtlasRects);
    m_PrototypesDirty = false;
}

// Gathers pointers into this database and to the caller's heightmap without copying, so the result
// is usable only while those stay unchanged. The coordinates are not checked here and must lie
// inside the patch grid.
DetailPatchInputs DetailDatabase::PatchInputs(const Heightmap& heightmap, int x, int z,
                                              const Vector3f& size) const
{
    DetailPatchInputs in;
    in.heightmap = &heightmap;
    in.patch = &m_Patches[(size_t)x + (size_t)z * (size_t)m_PatchCount];
    in.prototypes = &m_DetailPrototypes;
    in.meshes = &m_PrototypeMeshes;
    in.patchCount = m_PatchCount;
    in.patchSamples = m_PatchSamples;
    in.x = x;
    in.z = z;
    in.size = size;
    return in;
}

Mesh* DetailDatabase::CreatePatchMesh(const Heightmap& heightmap, int x, int z, const Vector3f& size,
                                      int mode, float density)
{
    const DetailPatchInputs in = PatchInputs(heightmap, x, z, size);
    int vertices = 0, indices = 0;
    // Counting first lets a patch that would produce nothing return null before any geometry is
    // built.
    CountPatchMesh(in, mode, density, vertices, indices);
    if (vertices == 0 || indices == 0)
        return nullptr;
    DetailPatchGeometry geometry;
    BuildPatchMesh(in, mode, density, geometry);
    return MakePatchMesh(geometry, mode);
}

// Turns finished geometry into a mesh object with a single triangle submesh, or returns null for
// empty geometry. The attribute arrays are all read with the position count, so they must be at
// least that long; tangents matter only for billboard grass.
Mesh* DetailDatabase::MakePatchMesh(const DetailPatchGeometry& g, int mode)
{
    if (g.positions.empty() || g.indices.empty())
        return nullptr;
    Mesh* mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Terrain);
    mesh->Reset();
    mesh->FinishLoading(kFinishLoadingFromCode);
    mesh->SetHideFlags(13);
    const uint32_t count = (uint32_t)g.positions.size();
    mesh->SetVertices(g.positions.data(), count);
    mesh->SetNormals(g.normals.data(), count);
    mesh->SetColors32(g.colors.data(), count);
    mesh->SetUv(0, g.uv0.data(), count);
    mesh->SetUv(1, g.uv1.data(), count);
    if (mode == kDetailBillboardGrass)
        mesh->SetTangents(g.tangents.data(), count);
    mesh->SetSubMeshCount(1);
    // Indices are declared 16-bit, so one patch can address at most 65536 vertices.
    mesh->SetIndicesComplex(0, g.indices.data(), (uint32_t)g.indices.size(), kPrimitiveTriangles,
                            kMeshIndices16Bit);
    // Bounds come from the vertices just set, and the billboard case below enlarges this result.
    mesh->RecalculateBounds();
    if (mode == kDetailBillboardGrass)
    {
        // The quads open around their vertices: the bounds grow by their largest size.
        AABB bounds = mesh->GetLocalAABB();
        const float m = std::max(g.largestHalfWidth, g.largestHeight);
        // Raising the centre by half the height and growing the extent by the same amount moves
        // the top up and leaves the bottom in place. With half width 0.5 and height 2, the centre
        // rises by 1 and the extent grows by (2, 1, 2).
        bounds.m_Center.y += g.largestHeight * 0.5f;
        bounds.m_Extent += Vector3f(m, g.largestHeight * 0.5f, m);
        mesh->SetBounds(bounds);
    }
    return mesh;
}
