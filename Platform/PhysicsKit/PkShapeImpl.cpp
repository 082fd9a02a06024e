// Shapes: their Bullet shapes, trigger objects, bounds and exact ray tests.
#include "Platform/PhysicsKit/Internal/PkCollisionDispatcher.h"
#include "Platform/PhysicsKit/Internal/PkHeightFieldImpl.h"
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace
{
// Upper limit for a box's collision margin. RebuildBtShape lowers it for thin boxes, so it is not
// the margin of every box.
constexpr float kPkBoxMargin = 0.04f;
constexpr float kPkHullMargin = 0.005f;
// A direction component smaller than this counts as parallel to that pair of box faces, which
// keeps PkRaycastBox from dividing by zero or nearly zero.
constexpr float kPkRayParallel = 1e-12f;

// The faces and edges of the boxes worked out last, by their exact half extents and margin:
// working them out takes a hull and a containment search, and a scaled object rebuilds all its
// boxes, mostly of the same size, at every change of scale. Copies of a computed result give the same
// bits as computing it again. One cache for the process, emptied with the SDK: its arrays live in
// the engine's heap, which is gone when statics are destroyed.
struct PkBoxFeatures
{
    // Half extents without margin in the first three places, the margin in the fourth. The
    // comparison is by bytes, so sizes that differ in the last bit get separate entries. A slot
    // whose polyhedron is null is empty and its key means nothing.
    btScalar key[4] = {};
    std::unique_ptr<btConvexPolyhedron> polyhedron;
};
constexpr int kPkBoxFeatureSlots = 4;
// Guards both the slots and the index of the next slot to overwrite.
std::mutex g_BoxFeaturesLock;
PkBoxFeatures g_BoxFeatures[kPkBoxFeatureSlots];
// Slots are reused in turn, whatever their last use: after four different sizes, the fifth
// replaces the first.
int g_NextBoxFeatureSlot = 0;

// Gives the box its faces and edges, copied from a slot with the same key or worked out and then
// stored. The lock is held during the computation too, so a second thread asking for the same size
// waits and then finds the finished entry.
void InitializeBoxFeatures(btBoxShape& box)
{
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btScalar key[4] = {half.x(), half.y(), half.z(), box.getMargin()};
    std::lock_guard<std::mutex> hold(g_BoxFeaturesLock);
    for (PkBoxFeatures& slot : g_BoxFeatures)
        if (slot.polyhedron != nullptr && std::memcmp(slot.key, key, sizeof(key)) == 0)
        {
            // Bullet copies the polyhedron into the box, so the slot may later be overwritten or
            // cleared without touching boxes served from it.
            box.setPolyhedralFeatures(*slot.polyhedron);
            return;
        }
    box.initializePolyhedralFeatures();
    const btConvexPolyhedron* made = box.getConvexPolyhedron();
    if (made == nullptr)
        return;
    // The slot gets its own copy of the result, because the one in the box is freed with the box.
    PkBoxFeatures& slot = g_BoxFeatures[g_NextBoxFeatureSlot];
    g_NextBoxFeatureSlot = (g_NextBoxFeatureSlot + 1) % kPkBoxFeatureSlots;
    std::memcpy(slot.key, key, sizeof(key));
    slot.polyhedron = std::make_unique<btConvexPolyhedron>(*made);
}
} // namespace

// Completes a box that RebuildBtShape left marked as pending. Null, other shape types and boxes
// already done return at once, so it can be called for any shape of a pair.
void PkEnsureBoxFeatures(const btCollisionShape* shape)
{
    if (shape == nullptr || shape->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        shape->getUserIndex() != kPkBoxFeaturesPending)
        return;
    // The dispatcher hands shapes over as const; the features are what the box's size implies,
    // worked out once, as building the box did before.
    btBoxShape* box = const_cast<btBoxShape*>(static_cast<const btBoxShape*>(shape));
    // Back to Bullet's default index, which takes the pending mark off: later calls for this box
    // stop at the test above.
    box->setUserIndex(-1);
    InitializeBoxFeatures(*box);
}

// Frees the cached polyhedra while the engine's heap still exists. The cache stays usable: emptied
// slots never match and are filled again from the first.
void PkClearBoxFeatures()
{
    std::lock_guard<std::mutex> hold(g_BoxFeaturesLock);
    for (PkBoxFeatures& slot : g_BoxFeatures)
        slot.polyhedron.reset();
    g_NextBoxFeatureSlot = 0;
}

// Ray against a box centred on the origin, in the box's own frame. For each axis the ray is inside
// the slab between t0 and t1; the hit is the latest entry, provided it comes before the earliest
// exit. With half extents 1, origin (-3, 0, 0) and direction +x, x gives t0 = 2 and t1 = 4, y and
// z are parallel and inside, so the distance is 2 and the normal -x.
bool PkRaycastBox(const Vector3f& halfExtents, const Vector3f& origin, const Vector3f& direction,
                  float maxDistance, float& distance, Vector3f& normal)
{
    // A start inside or on the surface is a hit at distance 0. No face was crossed, so the normal
    // simply faces back along the ray.
    if (std::fabs(origin.x) <= halfExtents.x && std::fabs(origin.y) <= halfExtents.y &&
        std::fabs(origin.z) <= halfExtents.z)
    {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    float enter = -FLT_MAX, leave = FLT_MAX;
    Vector3f enterNormal;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(direction[axis]) < kPkRayParallel)
        {
            // A parallel ray never enters or leaves this slab: outside it there can be no hit,
            // inside it the axis sets no limit.
            if (std::fabs(origin[axis]) > halfExtents[axis])
                return false;
            continue;
        }
        float t0 = (-halfExtents[axis] - origin[axis]) / direction[axis];
        float t1 = (halfExtents[axis] - origin[axis]) / direction[axis];
        // The sign of the face the ray enters through: the negative face when it travels in the
        // positive direction, the positive one after the swap below.
        float side = -1.0f;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            side = 1.0f;
        }
        // The comparison is strict, so a ray that meets an edge or corner exactly keeps the normal
        // of the axis tested first.
        if (t0 > enter)
        {
            enter = t0;
            enterNormal = Vector3f();
            enterNormal[axis] = side;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    // A negative entry means the box lies behind the start, since starts inside were answered
    // above. From (3, 0, 0) along +x with half extents 1, the entry is at -4.
    if (enter < 0.0f || enter > maxDistance)
        return false;
    distance = enter;
    normal = enterNormal;
    return true;
}

// Ray against a sphere centred on the origin: the smaller root of t^2 + 2bt + c = 0, which needs a
// unit direction. With radius 1, origin (0, 0, -5) and direction +z, b = -5 and c = 24, the
// discriminant is 1 and t = 4. The terms are kept in double because c subtracts squares that can
// be large and close to each other.
bool PkRaycastSphere(float radius, const Vector3f& origin, const Vector3f& direction, float maxDistance,
                     float& distance, Vector3f& normal)
{
    const double b = Dot(origin, direction);
    const double c = (double)SqrMagnitude(origin) - (double)radius * radius;
    // c is the squared distance to the centre less the squared radius, so zero or below means the
    // ray starts inside or on the sphere.
    if (c <= 0.0)
    {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    const double discriminant = b * b - c;
    // From outside, a positive b means the ray moves away from the centre; a negative discriminant
    // means its line passes the sphere by.
    if (b > 0.0 || discriminant < 0.0)
        return false;
    const double t = -b - std::sqrt(discriminant);
    if (t < 0.0 || t > maxDistance)
        return false;
    distance = (float)t;
    normal = Normalize(origin + direction * distance);
    return true;
}

// Ray against a capsule along y, with cap centres at -halfHeight and +halfHeight. The side and
// both cap spheres are tested and the nearest hit wins. With radius 1, halfHeight 1, origin (0, 5,
// 0) and direction -y, the side is skipped, the lower sphere gives 5 and the upper one 3, so the
// distance is 3.
bool PkRaycastCapsule(float radius, float halfHeight, const Vector3f& origin, const Vector3f& direction,
                      float maxDistance, float& distance, Vector3f& normal)
{
    // The point of the axis segment nearest to the start; the start is inside if it is within the
    // radius of that point.
    const float clampedY = std::clamp(origin.y, -halfHeight, halfHeight);
    if (SqrMagnitude(origin - Vector3f(0.0f, clampedY, 0.0f)) <= radius * radius)
    {
        distance = 0.0f;
        normal = -direction;
        return true;
    }
    bool found = false;
    // Shrinks with each hit, so a later candidate counts only if it is no farther than the one
    // already found.
    float best = maxDistance;
    // The side: x^2 + z^2 = r^2 with |y| <= halfHeight.
    const double a = (double)direction.x * direction.x + (double)direction.z * direction.z;
    // a is the squared length of the direction seen along the axis. Near zero the ray runs along
    // the axis, the division by a would fail, and only the caps can be hit.
    if (a > 1e-12)
    {
        const double b = (double)origin.x * direction.x + (double)origin.z * direction.z;
        const double c = (double)origin.x * origin.x + (double)origin.z * origin.z - (double)radius * radius;
        const double discriminant = b * b - a * c;
        if (discriminant >= 0.0)
        {
            const double t = (-b - std::sqrt(discriminant)) / a;
            const double y = origin.y + t * direction.y;
            if (t >= 0.0 && t <= best && std::fabs(y) <= halfHeight)
            {
                best = (float)t;
                const Vector3f p = origin + direction * best;
                normal = Normalize(Vector3f(p.x, 0.0f, p.z));
                found = true;
            }
        }
    }
    // Whole spheres are tested, not half ones. Their inner halves lie within the capsule, so they
    // can't be entered before the capsule's real surface and need no check of their own.
    for (float capY : {-halfHeight, halfHeight})
    {
        const Vector3f centre(0.0f, capY, 0.0f);
        float t;
        Vector3f capNormal;
        if (PkRaycastSphere(radius, origin - centre, direction, best, t, capNormal) && t <= best)
        {
            best = t;
            normal = capNormal;
            found = true;
        }
    }
    if (found)
        distance = best;
    return found;
}

// Copies the description, registers as a user of the mesh or height field it refers to, then
// builds the Bullet side. A description of type convex, triangle mesh or height field must carry
// that object: it is used without a null test.
PkShapeImpl::PkShapeImpl(PkActorImpl& actor, const PkShapeDesc& desc, uint32_t id)
    : m_Actor(&actor), m_ID(id), m_Type(desc.type), m_LocalPose(desc.localPose), m_Flags(desc.shapeFlags),
      m_Group(desc.group), m_Material(desc.materialIndex), m_UserData(desc.userData), m_Ccd(desc.ccdSkeleton),
      m_Dimensions(desc.dimensions), m_Radius(desc.radius), m_Height(desc.height),
      m_CapsuleFlags(desc.capsuleFlags), m_ConvexMesh(static_cast<PkConvexMeshImpl*>(desc.convexMesh)),
      m_TriangleMesh(static_cast<PkTriangleMeshImpl*>(desc.triangleMesh)), m_MeshFlags(desc.meshFlags)
{
    // The inverse transforms of PkPose use the conjugate, which is the inverse only for a unit
    // quaternion.
    m_LocalPose.rotation = Normalize(m_LocalPose.rotation);
    m_Wheel.suspensionTravel = desc.suspensionTravel;
    m_Wheel.suspension = desc.suspension;
    m_Wheel.inverseWheelMass = desc.inverseWheelMass;
    m_Wheel.wheelFlags = desc.wheelFlags;
    m_Wheel.longitudinal = desc.longitudinalTireForceFunction;
    m_Wheel.lateral = desc.lateralTireForceFunction;
    // Mesh pointers that don't belong to the type are dropped before users are counted, so each
    // AddUser here has its matching release in the destructor.
    if (m_Type != kPkShapeConvex)
        m_ConvexMesh = nullptr;
    if (m_Type != kPkShapeTriangleMesh)
        m_TriangleMesh = nullptr;
    if (m_ConvexMesh)
        m_ConvexMesh->AddUser();
    if (m_TriangleMesh)
        m_TriangleMesh->AddUser();
    if (m_Type == kPkShapeHeightField)
    {
        m_HeightField = static_cast<PkHeightFieldImpl*>(desc.heightField);
        m_HeightScale = desc.heightScale;
        m_RowScale = desc.rowScale;
        m_ColumnScale = desc.columnScale;
        m_HeightField->AddUser();
    }
    // The Bullet shape must exist first, because UpdateTriggerObject makes no trigger object
    // without one.
    RebuildBtShape();
    UpdateTriggerObject();
}

// Takes things down from user to used: the trigger object leaves the world, the scene forgets the
// Bullet shapes, the shapes are deleted, and the meshes and height field are released last because
// Bullet shapes refer to their data.
PkShapeImpl::~PkShapeImpl()
{
    if (m_TriggerObject != nullptr)
    {
        m_Actor->GetSceneImpl().GetWorld().removeCollisionObject(m_TriggerObject);
        delete m_TriggerObject;
    }
    m_Actor->GetSceneImpl().ForgetBtShape(m_BtShape);
    m_Actor->GetSceneImpl().ForgetBtShape(m_InnerShape);
    delete m_BtShape;
    delete m_InnerShape;
    if (m_HeightField)
        m_HeightField->ReleaseUser();
    // Meshes are released through the SDK object; when that no longer exists, this step is
    // skipped.
    if (PkSdkImpl* sdk = PkGetSdkImpl())
    {
        if (m_ConvexMesh)
            sdk->ReleaseMeshUser(m_ConvexMesh);
        if (m_TriangleMesh)
            sdk->ReleaseMeshUser(m_TriangleMesh);
    }
}

PkActor& PkShapeImpl::getActor() const
{
    return *m_Actor;
}

// Builds the Bullet shape for the present type and sizes and puts it in place of the old one. The
// old shape is deleted at the very end, once the trigger object and the body have been moved to
// the new one; freeing it earlier would leave them with a dangling pointer.
void PkShapeImpl::RebuildBtShape()
{
    btCollisionShape* shape = nullptr;
    // Kept aside because MakeHeightFieldShape writes the new grid to m_InnerShape.
    btCollisionShape* previousInner = m_InnerShape;
    m_InnerShape = nullptr;
    switch (m_Type)
    {
    case kPkShapeBox:
    {
        btBoxShape* box = new btBoxShape(PkToBt(m_Dimensions));
        const float smallest = std::min(m_Dimensions.x, std::min(m_Dimensions.y, m_Dimensions.z));
        // The margin lies inside the box, so it must stay below the smallest half extent or
        // nothing is left of the core. Half extents (0.05, 1, 1) give 0.025; a unit box gets the
        // full 0.04.
        box->setMargin(std::min(kPkBoxMargin, 0.5f * smallest));
        // Faces and edges let a box meet a triangle face to face (several contacts at once);
        // with a single closest point a box landing on a mesh tipped over that point. They are
        // worked out when a pair first needs them (PkCollisionDispatcher).
        box->setUserIndex(kPkBoxFeaturesPending);
        shape = box;
        break;
    }
    case kPkShapeSphere:
        shape = new btSphereShape(m_Radius);
        break;
    case kPkShapeCapsule:
        shape = new btCapsuleShape(m_Radius, m_Height);
        break;
    case kPkShapeConvex:
    {
        // Bullet copies the vertices into the hull; the stride lets it step through the mesh's
        // Vector3f array.
        btConvexHullShape* hull = new btConvexHullShape(
            &m_ConvexMesh->getVertices()[0].x, (int)m_ConvexMesh->getVertexCount(), sizeof(Vector3f));
        hull->setMargin(kPkHullMargin);
        shape = hull;
        break;
    }
    case kPkShapeTriangleMesh:
        // A thin wrapper at scale 1: the tree stays in the mesh and can be shared, while this
        // shape has a Bullet object of its own to carry its user pointer and to delete.
        shape = new btScaledBvhTriangleMeshShape(&m_TriangleMesh->GetBvhShape(), btVector3(1, 1, 1));
        break;
    case kPkShapeHeightField:
        shape = MakeHeightFieldShape();
        break;
    // Wheels have no Bullet shape; m_BtShape stays null for them, which also keeps
    // UpdateTriggerObject from making an object.
    case kPkShapeWheel:
        break;
    }
    if (shape != nullptr)
        shape->setUserPointer(this);
    btCollisionShape* previous = m_BtShape;
    m_BtShape = shape;
    if (m_TriggerObject != nullptr)
    {
        btCollisionWorld& world = m_Actor->GetSceneImpl().GetWorld();
        // Taking the object out and adding it again gives it a broadphase box of the new size and
        // drops pairs found with the old shape.
        world.removeCollisionObject(m_TriggerObject);
        m_TriggerObject->setCollisionShape(m_BtShape);
        world.addCollisionObject(m_TriggerObject);
    }
    // The body lets go of the old shape before it is freed.
    if (m_Attached)
        m_Actor->RebuildCollision();
    m_Actor->GetSceneImpl().ForgetBtShape(previous);
    m_Actor->GetSceneImpl().ForgetBtShape(previousInner);
    delete previous;
    delete previousInner;
}

// Casts through Bullet, in the shape's own frame. The end point is computed from maxDistance, so
// it must be finite and above zero: an infinite one times a zero direction component would be NaN.
// A zero length, which raycast lets through, therefore finds nothing here.
bool PkShapeImpl::RaycastHeightField(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                     float& distance, Vector3f& normal) const
{
    if (m_BtShape == nullptr || !(maxDistance > 0.0f) || !std::isfinite(maxDistance))
        return false;
    btTransform identity;
    identity.setIdentity();
    btTransform from = identity, to = identity;
    from.setOrigin(PkToBt(origin));
    to.setOrigin(PkToBt(origin + direction * maxDistance));
    // A temporary object at the identity pose, never added to a world. It makes Bullet's world
    // results come out in the shape's frame, which is what raycast expects.
    btCollisionObject probe;
    probe.setCollisionShape(m_BtShape);
    probe.setWorldTransform(identity);
    btCollisionWorld::ClosestRayResultCallback result(from.getOrigin(), to.getOrigin());
    btCollisionWorld::rayTestSingle(from, to, &probe, m_BtShape, identity, result);
    if (!result.hasHit())
        return false;
    // Bullet reports a fraction of the segment: 0.25 of a maxDistance of 40 is 10.
    distance = result.m_closestHitFraction * maxDistance;
    normal = PkFromBt(result.m_hitNormalWorld);
    return true;
}

PkHeightField* PkShapeImpl::getHeightField() const
{
    return m_HeightField;
}

// Returns a compound that shifts the grid so that its first sample lies at the shape's origin in x
// and z. The grid reads the field's height array in place, so the field must outlive it.
btCollisionShape* PkShapeImpl::MakeHeightFieldShape()
{
    const PkHeightFieldImpl& field = *m_HeightField;
    const float low = field.GetMinHeight() * m_HeightScale, high = field.GetMaxHeight() * m_HeightScale;
    // Rows are Bullet's width (x), columns its length (z); the flipped quad edges split each cell
    // from (x, z) to (x + 1, z + 1), as the terrain's own heights between samples do.
    btHeightfieldTerrainShape* grid =
        new btHeightfieldTerrainShape((int)field.getNbRows(), (int)field.getNbColumns(),
                                      field.GetBulletHeights(), m_HeightScale, low, high, 1, true);
    // Only the spacing is scaled here; the height scale was already given to the constructor, and
    // low and high include it.
    grid->setLocalScaling(btVector3(m_RowScale, 1.0f, m_ColumnScale));
    grid->setUserPointer(this);
    // A compound doesn't delete its children, so the grid is kept here for RebuildBtShape and the
    // destructor to free.
    m_InnerShape = grid;
    // Bullet centres the grid on its box; the shape's origin is the grid's first sample.
    btCompoundShape* placed = new btCompoundShape(false, 1);
    btTransform offset;
    offset.setIdentity();
    // Half the grid's extent on each axis. With 3 rows 2 apart, Bullet places the samples at x =
    // -2, 0, 2; the shift of 2 moves them to 0, 2, 4. Heights from 0 to 10 are shifted by 5 in the
    // same way.
    offset.setOrigin(btVector3(0.5f * (float)(field.getNbRows() - 1) * m_RowScale, 0.5f * (low + high),
                               0.5f * (float)(field.getNbColumns() - 1) * m_ColumnScale));
    placed->addChildShape(offset, grid);
    return placed;
}

// Makes the separate collision object exist exactly while the shape is a trigger with a Bullet
// shape. Calling it again with nothing changed does nothing.
void PkShapeImpl::UpdateTriggerObject()
{
    const bool wanted = IsTrigger() && m_BtShape != nullptr;
    btCollisionWorld& world = m_Actor->GetSceneImpl().GetWorld();
    if (wanted && m_TriggerObject == nullptr)
    {
        m_TriggerObject = new btCollisionObject();
        m_TriggerObject->setCollisionShape(m_BtShape);
        m_TriggerObject->setUserIndex(kPkObjectTrigger);
        m_TriggerObject->setUserPointer(this);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger on a dynamic actor follows its body from pose to pose, which Bullet expects of
        // a kinematic object, not of a static one.
        flags |= m_Actor->isDynamic() ? btCollisionObject::CF_KINEMATIC_OBJECT
                                      : btCollisionObject::CF_STATIC_OBJECT;
        m_TriggerObject->setCollisionFlags(flags);
        m_TriggerObject->setWorldTransform(PkToBt(getGlobalPose()));
        world.addCollisionObject(m_TriggerObject);
        SyncTriggerObject();
    }
    else if (!wanted && m_TriggerObject != nullptr)
    {
        world.removeCollisionObject(m_TriggerObject);
        delete m_TriggerObject;
        m_TriggerObject = nullptr;
    }
}

// Brings the trigger object to the actor's present pose and sleep state. It does nothing for
// shapes without one, so callers needn't check.
void PkShapeImpl::SyncTriggerObject()
{
    if (m_TriggerObject == nullptr)
        return;
    m_TriggerObject->setWorldTransform(PkToBt(getGlobalPose()));
    // A trigger wakes and sleeps with its body; a static one is never active by itself.
    const bool active = m_Actor->isDynamic() && !m_Actor->isSleeping();
    m_TriggerObject->forceActivationState(active ? ACTIVE_TAG : ISLAND_SLEEPING);
    // The broadphase still holds the box of the previous pose; it is refreshed here at once, for
    // sleeping objects too.
    m_Actor->GetSceneImpl().GetWorld().updateSingleAabb(m_TriggerObject);
}

void PkShapeImpl::setGroup(uint16_t group)
{
    if (group == m_Group)
        return;
    m_Group = group;
    // The layer masks are updated before the objects are filtered again.
    m_Actor->UpdateLayerMasks();
    // A trigger has a collision object of its own to refilter; a solid shape is part of the
    // actor's body, so the whole body is refiltered.
    if (m_TriggerObject != nullptr)
        m_Actor->GetSceneImpl().RefilterObject(*m_TriggerObject);
    else if (IsSolid())
        m_Actor->GetSceneImpl().RefilterObject(m_Actor->GetBody());
}

void PkShapeImpl::setFlag(uint32_t flags, bool value)
{
    const bool wasTrigger = IsTrigger();
    // With flags 0x8 and mask 0x7, setting gives 0xF and clearing gives 0x8 again.
    m_Flags = value ? (m_Flags | flags) : (m_Flags & ~flags);
    // Becoming a trigger, or ceasing to be one, moves the shape between the actor's body and an
    // object of its own, so both sides are rebuilt. Other flag changes are just stored.
    if (wasTrigger != IsTrigger())
    {
        m_Actor->GetSceneImpl().ForgetShape(*this);
        UpdateTriggerObject();
        m_Actor->RebuildCollision();
        m_Actor->UpdateLayerMasks();
    }
}

void PkShapeImpl::setLocalPose(const PkPose& pose)
{
    m_LocalPose = PkPose(Normalize(pose.rotation), pose.position);
    if (IsSolid())
        m_Actor->RebuildCollision();
    SyncTriggerObject();
}

void PkShapeImpl::setGlobalPose(const PkPose& pose)
{
    // From global = actor * local follows local = inverse(actor) * global. With an unrotated actor
    // at (10, 0, 0), a global position of (12, 0, 0) is stored as (2, 0, 0).
    setLocalPose(Inverse(m_Actor->getGlobalPose()) * pose);
}

PkPose PkShapeImpl::getGlobalPose() const
{
    return m_Actor->getGlobalPose() * m_LocalPose;
}

// The object that stands for this shape in the Bullet world. Without a trigger object it is the
// actor's body, which other shapes of the actor may share.
btCollisionObject* PkShapeImpl::GetCollisionObject() const
{
    return m_TriggerObject != nullptr ? m_TriggerObject : &m_Actor->GetBody();
}

btTransform PkShapeImpl::GetBtWorldTransform() const
{
    return PkToBt(getGlobalPose());
}

// The box in the shape's own frame, without collision margins. A wheel is bounded as a sphere of
// its radius, leaving out the suspension travel.
PkBounds PkShapeImpl::GetLocalBounds() const
{
    PkBounds bounds;
    switch (m_Type)
    {
    case kPkShapeBox:
        bounds.min = -m_Dimensions;
        bounds.max = m_Dimensions;
        break;
    case kPkShapeSphere:
    case kPkShapeWheel:
        bounds.min = -Vector3f(m_Radius, m_Radius, m_Radius);
        bounds.max = Vector3f(m_Radius, m_Radius, m_Radius);
        break;
    case kPkShapeCapsule:
        // m_Height runs between the cap centres, so each end adds a radius: radius 0.5 and height
        // 1 reach from -1 to 1 in y.
        bounds.min = -Vector3f(m_Radius, m_Radius + 0.5f * m_Height, m_Radius);
        bounds.max = Vector3f(m_Radius, m_Radius + 0.5f * m_Height, m_Radius);
        break;
    case kPkShapeConvex:
        bounds = m_ConvexMesh->GetLocalBounds();
        break;
    case kPkShapeTriangleMesh:
        bounds = m_TriangleMesh->GetLocalBounds();
        break;
    case kPkShapeHeightField:
        // Starts at 0 in x and z, in line with the offset in MakeHeightFieldShape.
        bounds.min = Vector3f(0.0f, m_HeightField->GetMinHeight() * m_HeightScale, 0.0f);
        bounds.max = Vector3f((float)(m_HeightField->getNbRows() - 1) * m_RowScale,
                              m_HeightField->GetMaxHeight() * m_HeightScale,
                              (float)(m_HeightField->getNbColumns() - 1) * m_ColumnScale);
        break;
    }
    return bounds;
}

PkBounds PkShapeImpl::getWorldBounds() const
{
    const PkPose pose = getGlobalPose();
    const PkBounds local = GetLocalBounds();
    PkBounds world;
    // The eight corners of the local box; exact for boxes, a tight box for the rest.
    if (m_Type == kPkShapeSphere)
    {
        world.min = pose.position - local.max;
        world.max = pose.position + local.max;
        return world;
    }
    for (int corner = 0; corner < 8; ++corner)
        world.Include(pose.TransformPoint(Vector3f((corner & 1) ? local.max.x : local.min.x,
                                                   (corner & 2) ? local.max.y : local.min.y,
                                                   (corner & 4) ? local.max.z : local.min.z)));
    return world;
}

float PkShapeImpl::GetVolume() const
{
    constexpr float kPi = 3.14159265358979f;
    switch (m_Type)
    {
    case kPkShapeBox:
        return 8.0f * m_Dimensions.x * m_Dimensions.y * m_Dimensions.z;
    case kPkShapeSphere:
        return 4.0f / 3.0f * kPi * m_Radius * m_Radius * m_Radius;
    case kPkShapeCapsule:
        // A cylinder plus the two caps, which make one sphere: radius 1 and height 2 give pi * (2
        // + 4/3), about 10.47.
        return kPi * m_Radius * m_Radius * (m_Height + 4.0f / 3.0f * m_Radius);
    case kPkShapeConvex:
        return m_ConvexMesh->GetVolume();
    case kPkShapeTriangleMesh:
    case kPkShapeHeightField:
    {
        const PkBounds b = GetLocalBounds();
        const Vector3f size = b.max - b.min;
        return size.x * size.y * size.z;
    }
    case kPkShapeWheel:
        return 0.0f;
    }
    return 0.0f;
}

// Moves the ray into the shape's frame, runs the test for the type and turns the result back. The
// pose is rigid, so distances are the same in both frames. On a miss, hit is left untouched.
bool PkShapeImpl::raycast(const PkRay& ray, float maxDistance, PkRaycastHit& hit) const
{
    // Written as a negation so that NaN is refused as well as negative lengths.
    if (m_Type == kPkShapeWheel || !(maxDistance >= 0.0f))
        return false;
    const PkPose pose = getGlobalPose();
    const Vector3f origin = pose.InverseTransformPoint(ray.origin);
    const Vector3f direction = pose.InverseTransformDirection(ray.direction);
    float distance = 0.0f;
    Vector3f normal;
    bool found = false;
    PkRaycastHit meshHit;
    switch (m_Type)
    {
    case kPkShapeBox:
        found = PkRaycastBox(m_Dimensions, origin, direction, maxDistance, distance, normal);
        break;
    case kPkShapeSphere:
        found = PkRaycastSphere(m_Radius, origin, direction, maxDistance, distance, normal);
        break;
    case kPkShapeCapsule:
        found = PkRaycastCapsule(m_Radius, 0.5f * m_Height, origin, direction, maxDistance, distance, normal);
        break;
    case kPkShapeConvex:
        found = PkRaycastHull(m_ConvexMesh->GetPlanes(), origin, direction, maxDistance, distance, normal);
        break;
    case kPkShapeTriangleMesh:
        found = m_TriangleMesh->Raycast(origin, direction, maxDistance, meshHit);
        distance = meshHit.distance;
        // The mesh was given a local ray, so this normal is still in the shape's frame, like those
        // of the other cases; it is turned to the world below.
        normal = meshHit.worldNormal;
        break;
    case kPkShapeHeightField:
        found = RaycastHeightField(origin, direction, maxDistance, distance, normal);
        break;
    case kPkShapeWheel:
        break;
    }
    if (!found)
        return false;
    hit = PkRaycastHit();
    hit.shape = const_cast<PkShapeImpl*>(this);
    hit.distance = distance;
    hit.worldImpact = ray.origin + ray.direction * distance;
    hit.worldNormal = Normalize(pose.TransformDirection(normal));
    if (m_Type == kPkShapeTriangleMesh)
    {
        hit.faceID = meshHit.faceID;
        hit.u = meshHit.u;
        hit.v = meshHit.v;
    }
    return true;
}

void PkShapeImpl::setDimensions(const Vector3f& halfExtents)
{
    if (m_Type != kPkShapeBox)
        return;
    m_Dimensions = halfExtents;
    RebuildBtShape();
}

void PkShapeImpl::setRadius(float radius)
{
    if (m_Type != kPkShapeSphere && m_Type != kPkShapeCapsule && m_Type != kPkShapeWheel)
        return;
    m_Radius = radius;
    // For a wheel the radius is just stored, as there is no Bullet shape to rebuild.
    if (m_Type != kPkShapeWheel)
        RebuildBtShape();
}

void PkShapeImpl::setHeight(float height)
{
    if (m_Type != kPkShapeCapsule)
        return;
    m_Height = height;
    RebuildBtShape();
}
