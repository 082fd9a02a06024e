/*
 * Gives a terrain its physics shapes: one height field taken from the heightmap, plus a separate
 * capsule actor for each tree whose prefab has a capsule collider. Create starts with Cleanup,
 * makes the height field, links this collider to the heightmap and then builds the trees if asked
 * to. Trees pass from GatherTreeCapsules, which computes world capsules, to CreateTreeActors,
 * which records the made shapes in m_TreeShapes for ReleaseTreeActors. Losing the terrain data, or
 * a call to drop the height field, leads back to Cleanup.
 */
#include "Runtime/Physics/TerrainCollider.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkHeightField.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TerrainCollider, kConcreteClass,
                                            &TerrainCollider::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(TerrainCollider)

namespace
{
constexpr float kTreeCapsuleMinimumSize = 1e-5f;
// A stored height of 32766 stands for the full terrain height: with size.y = 600, one stored step
// is 600 / 32766, about 0.0183.
constexpr float kMaxStoredHeight = 32766.0f;

Heightmap* ResolveHeightmap(int32_t terrainDataID)
{
    // Looked up from the ID at each use, so the callers here need no stored pointer that could
    // outlive the data.
    return GetTerrainManager().GetHeightmap(DereferenceInstanceID(terrainDataID));
}
} // namespace

TerrainCollider::TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

TerrainCollider::~TerrainCollider()
{
    // Runs while this class's members still exist; the base destructor could no longer reach the
    // tree actors.
    TerrainCollider::Cleanup();
}

void TerrainCollider::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTerrainChanged, &TerrainCollider::HandleTerrainChanged,
                                 kIntParameter);
}

void TerrainCollider::HandleTerrainChanged(Object* receiver, int, MessageData& data)
{
    // Only the data's going away matters here; the heightmap rebuilds shapes on new heights.
    if (data.GetInt() == 256)
        static_cast<TerrainCollider*>(receiver)->Cleanup();
}

void TerrainCollider::SetTerrainData(int32_t instanceID)
{
    m_TerrainData.instanceID = instanceID;
    // A collider that has a shape goes through Create even if the new ID resolves to nothing,
    // because its Cleanup removes the old terrain's shape.
    if (m_Shape != nullptr || MayHaveShape())
        Create();
}

bool TerrainCollider::MakeHeightFieldShapeDesc(PkShapeDesc& desc)
{
    ITerrainManager& terrains = GetTerrainManager();
    Heightmap* heightmap = ResolveHeightmap(m_TerrainData.instanceID);
    if (heightmap == nullptr)
        return false;
    PkHeightField* field = terrains.GetPhysicsHeightField(heightmap);
    if (field == nullptr)
        return false;
    const Vector3f size = terrains.GetTerrainSize(heightmap);
    desc = PkShapeDesc();
    desc.type = kPkShapeHeightField;
    desc.shapeFlags = kPkShapeDefaultFlags;
    desc.density = 1.0f;
    desc.mass = -1.0f;
    desc.skinWidth = -1.0f;
    desc.heightField = field;
    desc.heightScale = size.y / kMaxStoredHeight;
    // n rows have n - 1 gaps: 513 rows over a size.x of 1000 lie 1000 / 512 = 1.953125 apart. Rows
    // run along x and columns along z, and there must be at least two of each.
    desc.rowScale = size.x / (float)(field->getNbRows() - 1);
    desc.columnScale = size.z / (float)(field->getNbColumns() - 1);
    desc.materialIndexHighBits = (uint16_t)(terrains.GetPhysicsMaterialIndex(heightmap) >> 7);
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    m_InverseSize = Vector3f(1.0f / size.x, 1.0f / size.y, 1.0f / size.z);
    return true;
}

void TerrainCollider::Create()
{
    Cleanup();
    PkShapeDesc desc;
    if (!MakeHeightFieldShapeDesc(desc))
        return;
    FinalizeCreate(desc, true);
    if (m_Shape == nullptr)
        return;
    // Linked once the shape exists; Cleanup undoes it. A failed build returns above and stays
    // unlinked.
    GetTerrainManager().LinkHeightFieldUser(ResolveHeightmap(m_TerrainData.instanceID), *this);
    if (m_CreateTreeColliders)
        BuildTreeCapsules();
}

void TerrainCollider::Cleanup()
{
    Collider::Cleanup();
    ReleaseTreeActors();
    UnlinkFromHeightmap();
}

bool TerrainCollider::SetPoseFromTransform()
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return true;
    // The grid stays axis-aligned: rotation and scale do not reach it.
    return ApplyWorldPose(PkPose(Quaternionf::identity, transform->GetPosition()));
}

void TerrainCollider::RecreateHeightFieldShape()
{
    if (MayHaveShape())
        Create();
    else
        Cleanup();
}

void TerrainCollider::DropHeightFieldShape()
{
    Cleanup();
}

TreeColliderCapsule TerrainCollider::MakeTreeCapsule(const Vector3f& worldPosition, float widthScale,
                                                     float heightScale, float colliderRadius,
                                                     float colliderHeight, const Vector3f& colliderCenter)
{
    TreeColliderCapsule capsule;
    // Width scales the radius, height the length, and the two caps are taken off to leave the part
    // between them: radius 0.5 and height 4 under scales 2 and 1.5 give radius 1 and 6 - 2 = 4.
    // When the caps use up all the height, the minimum remains and the result is nearly a sphere.
    const float radius = std::fabs(widthScale) * colliderRadius;
    capsule.radius = std::max(kTreeCapsuleMinimumSize, radius);
    capsule.height =
        std::max(kTreeCapsuleMinimumSize,
                 std::max(kTreeCapsuleMinimumSize, std::fabs(heightScale * colliderHeight)) - 2 * radius);
    capsule.position = Vector3f(worldPosition.x + colliderCenter.x * widthScale,
                                worldPosition.y + colliderCenter.y * heightScale,
                                worldPosition.z + colliderCenter.z * widthScale);
    return capsule;
}

void TerrainCollider::GatherTreeCapsules(std::vector<TreeColliderCapsule>& capsules)
{
    capsules.clear();
    ITerrainManager& terrains = GetTerrainManager();
    Object* data = DereferenceInstanceID(m_TerrainData.instanceID);
    const Vector3f size = terrains.GetTerrainSize(terrains.GetHeightmap(data));
    Transform* transform = GetTransform();
    const Vector3f origin = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    std::vector<TerrainTreeRecord> trees;
    terrains.GetTrees(data, trees);
    capsules.reserve(trees.size());
    // Trees of one prototype follow each other; look the capsule up once for a run of them.
    Object* lastPrefab = nullptr;
    const CapsuleCollider* capsule = nullptr;
    int layer = 0;
    for (const TerrainTreeRecord& tree : trees)
    {
        if (tree.prefab != lastPrefab)
        {
            // Set even when no capsule is found, so the rest of the run is skipped without another
            // lookup.
            lastPrefab = tree.prefab;
            capsule = nullptr;
            if (tree.prefab != nullptr && tree.prefab->IsDerivedFrom(GameObject::kClassID))
            {
                const GameObject* prefab = static_cast<const GameObject*>(tree.prefab);
                capsule = static_cast<const CapsuleCollider*>(
                    prefab->FindComponentDerivedFrom(CapsuleCollider::kClassID));
                layer = (int)prefab->GetLayer();
            }
        }
        if (capsule == nullptr)
            continue;
        // Tree positions are fractions of the terrain size: 0.25 of 1000 with the origin at 50
        // gives x = 300. The terrain's rotation is left out, as in SetPoseFromTransform.
        const Vector3f base(tree.position.x * size.x + origin.x, tree.position.y * size.y + origin.y,
                            tree.position.z * size.z + origin.z);
        TreeColliderCapsule made =
            MakeTreeCapsule(base, tree.widthScale, tree.heightScale, capsule->GetRadius(),
                            capsule->GetHeight(), capsule->GetCenter());
        made.layer = layer;
        capsules.push_back(made);
    }
}

bool TerrainCollider::BuildTreeCapsules()
{
    std::vector<TreeColliderCapsule> capsules;
    GatherTreeCapsules(capsules);
    return CreateTreeActors(capsules);
}

bool TerrainCollider::CreateTreeActors(std::span<const TreeColliderCapsule> capsules)
{
    PkScene* scene = GetPhysicsScene();
    GameObject* gameObject = GetGameObject();
    if (scene == nullptr || gameObject == nullptr)
        return false;
    const uint32_t messages = gameObject->GetSupportedMessages();
    // The first bit wins: messages of 3 give group 2.
    const uint16_t actorGroup = (messages & 1) != 0 ? 2 : ((messages & 2) != 0 ? 1 : 0);
    // A negative index becomes 0; cast to uint16_t, -1 would turn into 65535.
    const int material = std::max(0, GetMaterialIndex());
    for (const TreeColliderCapsule& tree : capsules)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeCapsule;
        shape.shapeFlags = kPkShapeDefaultFlags;
        shape.density = 1.0f;
        shape.mass = -1.0f;
        shape.skinWidth = -1.0f;
        shape.radius = tree.radius;
        shape.height = tree.height;
        shape.capsuleFlags = 0;
        shape.group = (uint16_t)tree.layer;
        shape.materialIndex = (uint16_t)material;
        shape.userData = this;
        PkActorDesc actor;
        actor.globalPose = PkPose(Quaternionf::identity, tree.position);
        actor.group = actorGroup;
        actor.shapes = &shape;
        actor.shapeCount = 1;
        PkActor* made = actor.IsValid() ? scene->createActor(actor) : nullptr;
        if (made == nullptr || made->getNbShapes() == 0)
        {
            // One failure also gives up the trees recorded so far. Create does not use the result
            // of BuildTreeCapsules, so the height field stays.
            ErrorStringObject(
                "Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                GetInstanceID());
            ReleaseTreeActors();
            return false;
        }
        m_TreeShapes.push_back(made->getShapes()[0]);
    }
    return true;
}

void TerrainCollider::ReleaseTreeActors()
{
    // Each actor was made for one tree with one shape, so the shape leads to its actor, and
    // releasing that takes the shape with it. The list is cleared because Cleanup may run again,
    // from Create or the destructor.
    for (PkShape* shape : m_TreeShapes)
    {
        PkActor& actor = shape->getActor();
        actor.getScene().releaseActor(actor);
    }
    m_TreeShapes.clear();
}
