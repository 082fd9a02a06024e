#pragma once

// The height grid of a terrain and what is computed from it: heights and normals at samples and
// between them, the per-patch error and min-max tables of the patch quadtree, the 289 vertices of
// one patch and the samples of the physics height field. Heights are stored 0 to 32766; the
// stored value h stands for h * scale.y / 32766. Sample (x, z) is element x * height + z.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>

class PatchGeometrySink;
struct PatchNode;
class PkHeightField;
class TerrainData;
class TerrainHeightFieldUser;

// A reference to the physic material whose index fills the height field; kept as a bare
// reference so the terrain needs no physics headers.
struct PhysicMaterialReference
{
    static constexpr bool kSerializeAsReference = true;
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<PhysicMaterial>"; }
};

// The terrains beside this one, as the patch quadtree links them (sides 0 +z, 1 +x, 2 -z, 3 -x).
// Heights and normals near a border are read across into them.
class HeightmapNeighbours
{
  public:
    enum Side
    {
        kTop = 0,
        kRight = 1,
        kBottom = 2,
        kLeft = 3
    };
    // The neighbour's links, or null; a neighbour counts only when its heightmap is there.
    virtual const HeightmapNeighbours* GetNeighbour(int side) const = 0;
    virtual const class Heightmap* GetHeightmap() const = 0;

  protected:
    ~HeightmapNeighbours() = default;
};

class Heightmap
{
  public:
    static constexpr float kMaxStoredHeight = 32766.0f;
    static constexpr int kPatchQuads = 16;
    static constexpr int kPatchVertices = 17 * 17;
    // Levels beyond this are refused at load (16 * 2^10 + 1 samples a side).
    static constexpr int kMaxLevels = 10;

    explicit Heightmap(TerrainData* owner = nullptr) : m_Owner(owner) {}
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;
    virtual void AwakeFromLoad(int) {}

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    // Whether there is a grid to read (a refused or never-filled heightmap has none).
    bool HasSamples() const { return m_Width > 0 && m_Height > 0; }
    const dynamic_array<int16_t>& GetHeights() const { return m_Heights; }
    const dynamic_array<float>& GetPrecomputedError() const { return m_PrecomputedError; }
    const dynamic_array<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    int32_t GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial.instanceID; }
    void SetDefaultPhysicMaterial(int32_t instanceID) { m_DefaultPhysicMaterial.instanceID = instanceID; }

    // Replaces the grid: levels give the size 16 * 2^levels + 1, heights (that many squared) are
    // clamped to 0..32766, and the error and min-max tables are computed from them.
    void SetHeights(int levels, const int16_t* heights, const Vector3f& scale);
    // The error and min-max tables from the heights (the grid must be valid).
    void RecomputePatchTables();
    // Empties the grid and its tables (no samples afterwards).
    void Clear();

    // What is wrong with the grid and its tables, empty when they are consistent.
    std::string FindGridProblem() const;

    float HeightAt(int x, int z) const;
    float BlendedHeightAt(float u, float v) const;
    Vector3f SlopeNormalAt(int x, int z) const;
    Vector3f BlendedNormalAt(float u, float v) const;
    float HeightAcrossNeighbours(int x, int z, const HeightmapNeighbours* links) const;
    Vector3f SlopeNormalAcrossNeighbours(int x, int z, const HeightmapNeighbours* links) const;
    Vector3f WorldSize() const;

    int PatchSlot(int x, int z, int level) const;
    float PatchError(int x, int z, int level) const;
    AABB PatchBounds(int x, int z, int level) const;
    // Writes the 17 x 17 vertices of a patch, vertex u * 17 + v; each stream advances by its
    // stride.
    void WritePatchVertices(float* positions, int positionStride, float* normals, int normalStride,
                            float* texCoords, int texCoordStride, int patchX, int patchZ, int level,
                            const HeightmapNeighbours* links) const;
    // The record's patch into its buffer (when it has a buffer and a sink), then its vertex count
    // and bounds into the record.
    void BuildPatchVertexData(PatchGeometrySink* sink, PatchNode& record,
                              const HeightmapNeighbours* links) const;
    // The cached strip of the record's edge mask into its buffer, then its index count.
    void BuildPatchIndexData(PatchGeometrySink* sink, PatchNode& record) const;

    // The height-field samples: rows = width, columns = height, each a 32-bit word with the
    // stored height in bits 0-15, the material index in bits 16-22 and 24-30, bit 23 set.
    void MakeHeightFieldSamples(dynamic_array<uint32_t>& samples, int materialIndex) const;
    // The physics material index of the default physic material, 0 when it does not resolve.
    int PhysicsMaterialIndex() const;
    // The height field, made on first use; null without a physics module or samples.
    PkHeightField* AcquireHeightField();
    PkHeightField* GetHeightFieldIfMade() const { return m_HeightField; }
    void SyncHeightField();
    // Syncs the height field, then every linked collider makes its shape again.
    void RebuildColliderShapes();
    // Every linked collider drops its shape first, then the height field goes.
    void DropHeightField();

    void LinkUser(TerrainHeightFieldUser& user);
    void UnlinkUser(TerrainHeightFieldUser& user);
    int GetUserCount() const;

    static const char* GetTypeString() { return "Heightmap"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  private:
    float StoredToWorld(int value) const { return (float)value * (m_Scale.y / kMaxStoredHeight); }

    [[maybe_unused]] TerrainData* m_Owner;
    dynamic_array<int16_t> m_Heights{MemoryLabel::Terrain};
    dynamic_array<float> m_PrecomputedError{MemoryLabel::Terrain};
    dynamic_array<float> m_MinMaxPatchHeights{MemoryLabel::Terrain};
    PhysicMaterialReference m_DefaultPhysicMaterial;
    TerrainHeightFieldUser* m_FirstUser = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    PkHeightField* m_HeightField = nullptr;
};

template <class TransferFunction> void Heightmap::SerializeFields(TransferFunction& transfer)
{
    transfer.Transfer(m_Heights, "m_Heights");
    transfer.Align();
    transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
    transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    transfer.Transfer(m_Scale, "m_Scale");
}
