#pragma once

// The collider of a terrain: one height-field shape over its terrain data's heightmap, at the
// transform's position without its rotation or scale, and static capsules for trees. It reaches
// the terrain through the terrain manager's interface and stays in the heightmap's list of users
// while it has a shape, so new heights rebuild it and the height field never goes under it.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Modules/ITerrainManager.h"
#include "Runtime/Physics/Collider.h"

#include <span>
#include <vector>

// A reference to terrain data, kept bare so physics needs no terrain headers.
struct TerrainDataReference
{
    static constexpr bool kSerializeAsReference = true;
    int32_t instanceID = 0;
    int32_t GetInstanceID() const { return instanceID; }
    void SetInstanceID(int32_t id) { instanceID = id; }
    static const char* GetTypeString() { return "PPtr<TerrainData>"; }
};

// One tree's capsule in world space: its cap centres stand height apart along y.
struct TreeColliderCapsule
{
    Vector3f position;
    float radius = 1.0f;
    float height = 1.0f;
    int layer = 0;
};

class TerrainCollider : public Collider, public TerrainHeightFieldUser
{
    VORNA_DECLARE_OBJECT_CLASS(TerrainCollider, Collider, 154)
  public:
    TerrainCollider(MemoryLabel label, ObjectCreationMode mode);

    bool SupportsMaterial() const override { return false; }
    void Create() override;
    // The transform's scale does not reach a terrain.
    void ScaleChanged() override {}
    void Cleanup() override;
    bool SetPoseFromTransform() override;

    int32_t GetTerrainDataID() const { return m_TerrainData.instanceID; }
    void SetTerrainData(int32_t instanceID);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    // 1 / size of the terrain, from the last shape made.
    const Vector3f& GetInverseSize() const { return m_InverseSize; }
    // The height field's shape description (before the collider base adds its part); false
    // when the terrain data or its height field is missing.
    bool MakeHeightFieldShapeDesc(PkShapeDesc& desc);

    // The capsules of the terrain data's trees whose prefab carries a capsule collider, scaled
    // by each tree and standing upright whatever the collider's direction, in tree order.
    void GatherTreeCapsules(std::vector<TreeColliderCapsule>& capsules);
    // A static actor for each gathered capsule; false when the scene could not make them all.
    bool BuildTreeCapsules();
    // One static actor per capsule. When the scene cannot make one, logs the failure, releases
    // every tree actor of this collider and returns false.
    bool CreateTreeActors(std::span<const TreeColliderCapsule> capsules);
    size_t GetTreeShapeCount() const { return m_TreeShapes.size(); }
    // The kit capsule of a tree: radius and height between the caps, each at least 1e-5.
    static TreeColliderCapsule MakeTreeCapsule(const Vector3f& worldPosition, float widthScale,
                                               float heightScale, float colliderRadius, float colliderHeight,
                                               const Vector3f& colliderCenter);

    void RecreateHeightFieldShape() override;
    void DropHeightFieldShape() override;

    static void InitializeClass();
    static void HandleTerrainChanged(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(TerrainCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~TerrainCollider() override;

  private:
    void ReleaseTreeActors();

    TerrainDataReference m_TerrainData;
    bool m_CreateTreeColliders = true;
    std::vector<PkShape*> m_TreeShapes;
    Vector3f m_InverseSize{1.0f, 1.0f, 1.0f};
};
VORNA_DECLARE_CLASS_REGISTRAR(TerrainCollider)

template <class TransferFunction> void TerrainCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}
