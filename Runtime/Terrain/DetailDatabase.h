#pragma once

// The grass and small objects of a terrain as stored: a grid of patches, each listing how many
// objects of which prototype it holds, the prototypes and the waving-grass settings. The tree
// records are written inside it (through its link to the tree database). At run time each
// prototype becomes ready-to-copy mesh data with its uvs in one shared texture atlas, and each
// patch a mesh per render mode on request.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Terrain/DetailPatchBuilder.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class Heightmap;
class Mesh;
class Texture2D;

struct DetailPatch
{
    AABB bounds;
    bool dirty = false; // not serialized
    std::vector<uint8_t> layerIndices;
    std::vector<uint8_t> numberOfObjects;

    static const char* GetTypeString() { return "DetailPatch"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(bounds, "bounds");
        transfer.Transfer(layerIndices, "layerIndices");
        transfer.Align();
        transfer.Transfer(numberOfObjects, "numberOfObjects");
        transfer.Align();
    }
};

struct DetailPrototype
{
    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f};
    ColorRGBAf dryColor{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    float lightmapFactor = 1.0f;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    static const char* GetTypeString() { return "DetailPrototype"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

class DetailDatabase
{
  public:
    static constexpr int kMaxPatchSamples = 256;

    explicit DetailDatabase(TreeDatabase* trees) : m_TreeDatabase(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    const std::vector<DetailPatch>& GetPatches() const { return m_Patches; }
    std::vector<DetailPrototype>& GetPrototypes() { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchGrid(int patchCount, int patchSamples);

    // What is wrong with the patches (their grid, their two lists, their prototype indices),
    // empty when they are consistent.
    std::string FindPatchProblem() const;
    // Drops every patch (the grid becomes empty).
    void ClearPatches();

    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    void SetWaving(const ColorRGBAf& tint, float strength, float amount, float speed)
    {
        m_WavingGrassTint = tint;
        m_WavingGrassStrength = strength;
        m_WavingGrassAmount = amount;
        m_WavingGrassSpeed = speed;
    }

    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    void RefreshPrototypesIfDirty()
    {
        if (m_PrototypesDirty)
            RefreshPrototypes();
    }
    // The prototypes' mesh data again, and the atlas of their textures: the preloaded atlas the
    // first time when there is one, packed from the prototypes' textures otherwise.
    void RefreshPrototypes();
    // Packs the textures the data lists for the atlas, keeping one rectangle per texture; nothing
    // when the list is empty, names something that is not a texture or does not fit. The loading
    // thread may run it: the atlas gets its instance ID in the next refresh, on the main thread.
    void LoadPreloadedAtlas();
    std::vector<PPtr<Texture2D>>& GetPreloadTextureAtlasData() { return m_PreloadTextureAtlasData; }
    bool HasPreloadedAtlas() const { return m_AtlasPreloaded; }
    // One texture (or none) per prototype; failing prototypes get empty mesh data.
    void ExtractPrototypeMeshes(std::vector<Texture2D*>& textures);
    const std::vector<DetailPrototypeMesh>& GetPrototypeMeshes() const { return m_PrototypeMeshes; }
    Texture2D* GetAtlas() const { return m_Atlas; }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }

    bool IsPatchEmpty(int x, int z) const;
    // What the builder reads of the patch (x, z); it must exist.
    DetailPatchInputs PatchInputs(const Heightmap& heightmap, int x, int z, const Vector3f& size) const;
    // The patch's mesh in the mode, none when it draws nothing there.
    Mesh* CreatePatchMesh(const Heightmap& heightmap, int x, int z, const Vector3f& size, int mode,
                          float density);
    // A mesh from built geometry (billboard grass: bounds grown by the quads), none when empty.
    static Mesh* MakePatchMesh(const DetailPatchGeometry& geometry, int mode);

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Patches, "m_Patches");
        transfer.Transfer(m_DetailPrototypes, "m_DetailPrototypes");
        transfer.Transfer(m_PatchCount, "m_PatchCount");
        transfer.Transfer(m_PatchSamples, "m_PatchSamples");
        transfer.Transfer(m_RandomRotations, "m_RandomRotations");
        transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
        transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
        transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
        transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
        transfer.Transfer(m_TreeDatabase->GetInstances(), "m_TreeInstances");
        transfer.Transfer(m_TreeDatabase->GetPrototypes(), "m_TreePrototypes");
        transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
    }

  private:
    TreeDatabase* m_TreeDatabase;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    dynamic_array<Vector3f> m_RandomRotations{MemoryLabel::Terrain};
    ColorRGBAf m_WavingGrassTint{0.7f, 0.6f, 0.5f, 0.0f};
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    // Run time.
    bool m_PrototypesDirty = true;
    std::vector<DetailPrototypeMesh> m_PrototypeMeshes;
    Texture2D* m_Atlas = nullptr;
    std::vector<Rectf> m_AtlasRects;
    // The atlas and its rectangles came from the preload list and are not used yet.
    bool m_AtlasPreloaded = false;
    // The atlas has no instance ID yet (made by LoadPreloadedAtlas).
    bool m_AtlasUnregistered = false;
};
