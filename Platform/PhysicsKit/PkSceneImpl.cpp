// Scenes: the Bullet world, filtering, materials, actors, joints and stepping.
#include "Platform/PhysicsKit/Internal/PkBoxMeshContacts.h"
#include "Platform/PhysicsKit/Internal/PkClothImpl.h"
#include "Platform/PhysicsKit/Internal/PkCollisionDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include <algorithm>
#include <cmath>

namespace
{
// Runs one simulation scene on top of a Bullet world and owns everything placed in it. Broadphase
// pairs are filtered first by actor and group, then compound children by shape group, and contact
// points that survive take friction and restitution from the scene's materials. simulate prepares
// actors, wheels, joints and springs, steps the world and notes broken joints; the reports wait
// for fetchResults, so a caller pairs the two calls. Actors, shapes, joints and remembered
// contacts refer to each other by raw pointer or handle, so releasing one first clears what refers
// to it.
constexpr uint32_t kPkJointSlotBits = 16;
// A joint handle holds slot + 1 in its low 16 bits and the slot's generation above them. Slot 2 at
// generation 1 gives 0x10003; masking yields 3, less one is slot 2, and shifting right by 16
// yields generation 1.
constexpr uint32_t kPkJointSlotMask = (1u << kPkJointSlotBits) - 1;

// The most broadphase pairs a scene keeps. Bodies heaped on one point overlap each other all at
// once, and every pair holds contact memory: two thousand of them would want two million pairs
// and gigabytes. Past the limit new pairs pass through each other, which is reported once.
constexpr int kPkMaxOverlappingPairs = 65536;

// Broadphase pairs that may touch or cross: see the layout note in PkWorld.h.
class PkBroadphaseFilter final : public btOverlapFilterCallback
{
  public:
    explicit PkBroadphaseFilter(btOverlappingPairCache& pairs) : m_Pairs(pairs) {}

    // Bullet asks this when two bounds start to overlap. The group test runs first, so pairs
    // nobody wants neither count against the limit nor set off the report.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        if (!Wanted(proxy0, proxy1))
            return false;
        // With 65535 pairs held one more is accepted, making 65536; the next one is refused.
        if (m_Pairs.getNumOverlappingPairs() < kPkMaxOverlappingPairs)
            return true;
        if (!m_Reported)
        {
            // The flag stays set for the filter's life. It is mutable because Bullet's callback is
            // const.
            m_Reported = true;
            PkReportError(kPkErrorInvalidOperation,
                          "The scene holds 65536 overlapping pairs of shapes, the most it keeps; further "
                          "pairs pass through each other.",
                          __FILE__, __LINE__);
        }
        return false;
    }

  private:
    // Decides a pair by the kind of its objects: cloth, then unowned objects, then triggers, then
    // bodies. The order matters because each test assumes the earlier kinds have been dealt with.
    bool Wanted(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const
    {
        const btCollisionObject* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const btCollisionObject* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const PkClothImpl* c0 = PkClothOfObject(o0);
        const PkClothImpl* c1 = PkClothOfObject(o1);
        if (c0 != nullptr || c1 != nullptr)
        {
            // Cloth meets the solid shapes of the layers its group collides with.
            if (c0 != nullptr && c1 != nullptr)
                return false;
            // From here exactly one side is cloth, so the actor is looked up from the other
            // object.
            const PkClothImpl* cloth = c0 != nullptr ? c0 : c1;
            const PkActorImpl* actor = PkActorOfObject(c0 != nullptr ? o1 : o0);
            if (actor == nullptr || actor->IsCollisionDisabled() || cloth->IsCollisionDisabled())
                return false;
            // Bit n stands for group n in both values. If the cloth's row is 32 (group 5 only) and
            // the actor's layers are 33 (groups 0 and 5), the result is 32 and the pair is kept.
            return (actor->GetSceneImpl().GetGroupRow(cloth->GetGroup()) & actor->GetLayerBits()) != 0;
        }
        const PkActorImpl* a0 = PkOwnerOfObject(o0);
        const PkActorImpl* a1 = PkOwnerOfObject(o1);
        // An object without an owning actor has no groups to test, so it pairs with everything but
        // cloth.
        if (a0 == nullptr || a1 == nullptr)
            return true;
        // The same-actor test also keeps an actor's trigger objects from reporting its own body.
        if (a0 == a1 || a0->IsCollisionDisabled() || a1->IsCollisionDisabled())
            return false;
        const PkShapeImpl* t0 = PkTriggerOfObject(o0);
        const PkShapeImpl* t1 = PkTriggerOfObject(o1);
        if (t0 != nullptr && t1 != nullptr)
            return false;
        const PkSceneImpl& scene = a0->GetSceneImpl();
        if (t0 != nullptr || t1 != nullptr)
        {
            // Triggers ask for isDynamic while bodies below ask for IsSimulated, so a dynamic
            // actor that is not being simulated can still set off a trigger.
            if (!a0->isDynamic() && !a1->isDynamic())
                return false;
            const PkShapeImpl* trigger = t0 != nullptr ? t0 : t1;
            const PkActorImpl* other = t0 != nullptr ? a1 : a0;
            return (scene.GetGroupRow(trigger->getGroup()) & other->GetLayerBits()) != 0;
        }
        // Two bodies the solver moves neither of have no contact to resolve, so they cost no pair.
        if (!a0->IsSimulated() && !a1->IsSimulated())
            return false;
        // One direction is enough because setGroupCollisionFlag writes the group matrix
        // symmetrically. This is a coarse test: one matching group lets the whole bodies pair, and
        // PkChildShapesMayCollide sorts out the children of compounds.
        return (a0->GetLayerBits() & a1->GetCollideMask()) != 0;
    }

    btOverlappingPairCache& m_Pairs;
    mutable bool m_Reported = false;
};

// Bullet calls this for child shapes of compounds inside a pair the broadphase accepted. Without
// it, a body with shapes in groups 0 and 3 would collide with all of them as soon as one group
// matched.
bool PkChildShapesMayCollide(const btCollisionShape* shape0, const btCollisionShape* shape1)
{
    // Cloth is tested before the shape lookup and always passed first, so the arguments swap when
    // it is the second shape.
    if (shape0->getShapeType() == SOFTBODY_SHAPE_PROXYTYPE)
        return PkClothMayMeetShape(shape0, shape1);
    if (shape1->getShapeType() == SOFTBODY_SHAPE_PROXYTYPE)
        return PkClothMayMeetShape(shape1, shape0);
    const PkShapeImpl* a = PkShapeOfBtShape(shape0);
    const PkShapeImpl* b = PkShapeOfBtShape(shape1);
    if (a == nullptr || b == nullptr)
        return true;
    return a->GetActorImpl().GetSceneImpl().LayersCollide(a->getGroup(), b->getGroup());
}

// Finds the kit's shape behind a contact. A wrapper for a part, such as one triangle of a mesh,
// may have no shape of its own, so the search climbs through the parents to the first that has
// one; null means none was found.
const PkShapeImpl* PkShapeOfWrapper(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (const PkShapeImpl* shape = PkShapeOfBtShape(wrapper->getCollisionShape()))
            return shape;
    return nullptr;
}

// The combined friction and restitution of the two shapes' materials. A point on a triangle
// mesh (always the pair's second object) takes its face's normal where it lies on an inner edge,
// so a body sliding or landing across triangles is not pushed by their seams.
bool PkContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                    const btCollisionObjectWrapper* wrapper1, int partId1, int index1)
{
    // Box and mesh pairs adjust their points as they gather them (PkBoxMeshContacts.h) and add
    // them for the whole mesh.
    if (wrapper1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, wrapper1, wrapper0, partId1, index1);
    const PkShapeImpl* s0 = PkShapeOfWrapper(wrapper0);
    const PkShapeImpl* s1 = PkShapeOfWrapper(wrapper1);
    // Without two known shapes there are no materials to combine, and the point keeps the values
    // Bullet gave it.
    if (s0 == nullptr || s1 == nullptr)
        return true;
    const PkSceneImpl& scene = s0->GetActorImpl().GetSceneImpl();
    const PkMaterialDesc& m0 = scene.GetMaterialDesc(s0->getMaterial());
    const PkMaterialDesc& m1 = scene.GetMaterialDesc(s1->getMaterial());
    // The flag on either material is enough to remove friction, whatever the combine modes say.
    if (((m0.flags | m1.flags) & kPkMaterialDisableFriction) != 0)
        point.m_combinedFriction = 0.0f;
    else
        point.m_combinedFriction = PkCombineMaterialValues(m0.dynamicFriction, m1.dynamicFriction,
                                                           m0.frictionCombineMode, m1.frictionCombineMode);
    point.m_combinedRestitution = PkCombineMaterialValues(
        m0.restitution, m1.restitution, m0.restitutionCombineMode, m1.restitutionCombineMode);
    return true;
}
} // namespace

// These are Bullet globals shared by every scene in the process, which is why the callbacks find
// their scene through the shapes. Bullet calls the contact one only where at least one object
// carries CF_CUSTOM_MATERIAL_CALLBACK.
void PkInstallCollisionCallbacks()
{
    gCompoundChildShapePairCallback = &PkChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &PkChildShapesMayCollide;
    gContactAddedCallback = &PkContactAdded;
}

// Takes the callbacks away from all scenes at once, so shape filtering and material values stop
// working in any scene still stepping.
void PkRemoveCollisionCallbacks()
{
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gContactAddedCallback = nullptr;
}

// An invalid description leaves the old values in force. Contacts look the material up when a
// point is added or replaced, so a change reaches them from then on.
bool PkMaterialImpl::loadFromDesc(const PkMaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("loadFromDesc: the material description is invalid.");
        return false;
    }
    m_Desc = desc;
    return true;
}

// Builds the Bullet objects in dependency order, since each keeps plain pointers to those made
// before it. The filter comes after the world because it needs the world's pair cache.
PkSceneImpl::PkSceneImpl(PkSdkImpl& sdk, const PkSceneDesc& desc)
    : m_Sdk(&sdk), m_Gravity(desc.gravity), m_MaxTimestep(desc.maxTimestep), m_MaxIter(desc.maxIter),
      m_TimeStepMethod(desc.timeStepMethod)
{
    m_Configuration.reset(PkMakeCollisionConfiguration());
    m_Dispatcher = std::make_unique<PkCollisionDispatcher>(m_Configuration.get());
    PkRegisterBoxMeshContacts(*m_Dispatcher);
    m_Broadphase = std::make_unique<btDbvtBroadphase>();
    m_Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_World.reset(PkMakeDynamicsWorld(*this, m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                      m_Configuration.get()));
    m_Filter = std::make_unique<PkBroadphaseFilter>(*m_World->getPairCache());
    // Once a callback is set, the pair cache no longer applies Bullet's own group and mask test,
    // so the filter decides alone there.
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    m_World->setGravity(PkToBt(m_Gravity));
    // PrepareStep replaces this count and the bounce threshold below before each step of nonzero
    // length.
    m_World->getSolverInfo().m_numIterations = 4;
    m_World->getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
    // Shapes with faces (boxes) are clipped against each other and against mesh triangles.
    m_World->getDispatchInfo().m_enableSatConvex = true;
    for (uint32_t i = 0; i < 32; ++i)
    {
        // Every group starts out colliding with every group, itself included, and no pair has
        // contact flags.
        m_GroupMatrix[i] = 0xFFFFFFFF;
        for (uint32_t j = 0; j < 32; ++j)
            m_PairFlags[i][j] = 0;
    }
    // Material 0 always exists: createMaterial never reuses its slot, releaseMaterial refuses it
    // and GetMaterialDesc falls back to it.
    PkMaterialDesc defaults;
    defaults.dynamicFriction = 0.5f;
    defaults.staticFriction = 0.5f;
    m_Materials.push_back(PkNew<PkMaterialImpl>(0, defaults));
}

PkSceneImpl::~PkSceneImpl()
{
    // Cloth holds the actors' bodies by its attachments.
    DestroyCloths();
    // The remembered triggers and contacts point at shapes and actors, so they are dropped before
    // those are deleted.
    m_PreviousTriggers.clear();
    m_PreviousContacts.clear();
    // Releasing a joint touches both its actors and the world, so this must run while they still
    // exist.
    for (uint32_t slot = 0; slot < m_Joints.size(); ++slot)
        if (m_Joints[slot].constraint != nullptr)
            ReleaseJointRecord(slot);
    for (PkActorImpl* actor : m_Actors)
        PkDelete(actor);
    m_Actors.clear();
    for (PkMaterialImpl* material : m_Materials)
        PkDelete(material);
    // The world's destructor uses the broadphase and dispatcher to clean up its proxies, so it
    // goes first. The configuration goes last because the dispatcher draws its pools from it.
    m_World.reset();
    m_Filter.reset();
    m_Solver.reset();
    m_Broadphase.reset();
    m_Dispatcher.reset();
    m_Configuration.reset();
}

void PkSceneImpl::setGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    m_World->setGravity(PkToBt(gravity));
}

void PkSceneImpl::setTiming(float maxTimestep, uint32_t maxIter, uint32_t method)
{
    m_MaxTimestep = maxTimestep;
    m_MaxIter = maxIter;
    m_TimeStepMethod = method;
}

// Group numbers wrap at 32, so group 33 means group 1. Both orders are written, so a lookup need
// not care which actor comes first.
void PkSceneImpl::setActorGroupPairFlags(uint16_t group0, uint16_t group1, uint32_t flags)
{
    m_PairFlags[group0 & 31][group1 & 31] = flags;
    m_PairFlags[group1 & 31][group0 & 31] = flags;
}

uint32_t PkSceneImpl::getActorGroupPairFlags(uint16_t group0, uint16_t group1) const
{
    return m_PairFlags[group0 & 31][group1 & 31];
}

// Changes both halves of the symmetric matrix. Turning off 1 against 3 clears bit 3 (value 8) in
// row 1 and bit 1 (value 2) in row 3.
void PkSceneImpl::setGroupCollisionFlag(uint16_t group0, uint16_t group1, bool collide)
{
    const uint32_t a = group0 & 31, b = group1 & 31;
    const uint32_t before = m_GroupMatrix[a];
    if (collide)
    {
        m_GroupMatrix[a] |= 1u << b;
        m_GroupMatrix[b] |= 1u << a;
    }
    else
    {
        m_GroupMatrix[a] &= ~(1u << b);
        m_GroupMatrix[b] &= ~(1u << a);
    }
    // Symmetry makes row a enough to detect a change, and stopping here saves rebuilding pairs for
    // nothing.
    if (m_GroupMatrix[a] == before)
        return;
    // Everything on these groups re-filters its pairs.
    for (PkActorImpl* actor : m_Actors)
    {
        const uint32_t layers = actor->GetLayerBits();
        bool touched = (layers & ((1u << a) | (1u << b))) != 0;
        // The mask must be current before this actor's pairs form again. A later actor may still
        // hold its old mask at that point, but if the change concerns the pair it is touched too,
        // and its own refilter settles it.
        actor->UpdateLayerMasks();
        if (touched)
            RefilterObject(actor->GetBody());
        // Trigger objects have their own proxies, so refiltering the body does not renew their
        // pairs.
        for (PkShapeImpl* shape : actor->GetShapeImpls())
            if (shape->GetTriggerObject() != nullptr && (shape->getGroup() == a || shape->getGroup() == b))
                RefilterObject(*shape->GetTriggerObject());
    }
    // All cloths are renewed, without checking their groups.
    for (PkClothImpl* cloth : m_Cloths)
        RefilterObject(cloth->GetBody());
}

bool PkSceneImpl::getGroupCollisionFlag(uint16_t group0, uint16_t group1) const
{
    return LayersCollide(group0, group1);
}

// Takes an object out of the world and puts it back so that its pairs are decided again. An object
// without a proxy is not in the broadphase and has no pairs to renew.
void PkSceneImpl::RefilterObject(btCollisionObject& object)
{
    // Pairs are filtered when they form; a new proxy forms them again at once.
    if (object.getBroadphaseHandle() == nullptr)
        return;
    if (btRigidBody* body = btRigidBody::upcast(&object))
    {
        m_World->removeRigidBody(body);
        m_World->addRigidBody(body);
        // addRigidBody gives a movable body the world's gravity again, which would undo the
        // actor's disabled gravity.
        if (PkActorImpl* actor = PkActorOfObject(body))
            if (actor->readBodyFlag(kPkBodyDisableGravity))
                body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        m_World->removeCollisionObject(&object);
        m_World->addCollisionObject(&object);
    }
}

PkMaterial* PkSceneImpl::createMaterial(const PkMaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("createMaterial: the material description is invalid.");
        return nullptr;
    }
    // The lowest free slot is reused. The search starts at 1 because slot 0 is the default
    // material.
    for (size_t i = 1; i < m_Materials.size(); ++i)
        if (m_Materials[i] == nullptr)
        {
            m_Materials[i] = PkNew<PkMaterialImpl>((uint16_t)i, desc);
            return m_Materials[i];
        }
    // Indices are 16 bits wide. The table stops at 65535 entries, so the highest index is 65534.
    if (m_Materials.size() >= 0xFFFF)
    {
        PkReportError(kPkErrorOutOfMemory, "createMaterial: the material table is full.", __FILE__, __LINE__);
        return nullptr;
    }
    m_Materials.push_back(PkNew<PkMaterialImpl>((uint16_t)m_Materials.size(), desc));
    return m_Materials.back();
}

// Returns null for a free or out-of-range index, unlike GetMaterialDesc, which falls back to the
// default.
PkMaterial* PkSceneImpl::getMaterialFromIndex(uint16_t index)
{
    return index < m_Materials.size() ? m_Materials[index] : nullptr;
}

void PkSceneImpl::releaseMaterial(PkMaterial& material)
{
    const uint16_t index = material.getMaterialIndex();
    // The pointer comparison rejects a material that belongs to another scene but has the same
    // index.
    if (index == 0 || index >= m_Materials.size() || m_Materials[index] != &material)
        return;
    PkDelete(m_Materials[index]);
    // The slot is emptied rather than erased, so the other materials keep their indices.
    m_Materials[index] = nullptr;
}

uint32_t PkSceneImpl::getNbMaterials() const
{
    uint32_t count = 0;
    for (const PkMaterialImpl* material : m_Materials)
        count += material != nullptr ? 1 : 0;
    return count;
}

// Never fails: a shape whose material was released gets the default's values while the slot stays
// empty.
const PkMaterialDesc& PkSceneImpl::GetMaterialDesc(uint16_t index) const
{
    const PkMaterialImpl* material = index < m_Materials.size() ? m_Materials[index] : nullptr;
    return material != nullptr ? material->GetDesc() : m_Materials[0]->GetDesc();
}

PkActor* PkSceneImpl::createActor(const PkActorDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("createActor: the actor description is invalid.");
        return nullptr;
    }
    PkActorImpl* actor = PkNew<PkActorImpl>(*this, desc, ++m_LastActorID);
    m_Actors.push_back(actor);
    return actor;
}

void PkSceneImpl::releaseActor(PkActor& actor)
{
    PkActorImpl* impl = static_cast<PkActorImpl*>(&actor);
    auto it = std::find(m_Actors.begin(), m_Actors.end(), impl);
    if (it == m_Actors.end())
    {
        PK_REPORT_INVALID("releaseActor: the actor is not in this scene.");
        return;
    }
    // Its joints go first, so no handle of them stays live.
    const PkVector<PkJointHandle> joints = impl->GetJoints();
    // The loop walks a copy because each releaseJoint removes its handle from the actor's own
    // list.
    for (PkJointHandle joint : joints)
        releaseJoint(joint);
    // The remembered triggers, contacts and cloth attachments must let go before the delete, or
    // later reports would follow dead pointers.
    ForgetActor(*impl);
    for (const PkShapeImpl* shape : impl->GetShapeImpls())
        ReleaseClothAttachments(*shape);
    m_Actors.erase(it);
    PkDelete(impl);
}

uint32_t PkSceneImpl::getNbStaticShapes() const
{
    uint32_t count = 0;
    for (const PkActorImpl* actor : m_Actors)
        if (!actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

uint32_t PkSceneImpl::getNbDynamicShapes() const
{
    uint32_t count = 0;
    for (const PkActorImpl* actor : m_Actors)
        if (actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

// Drops the shape from the remembered triggers, whether it was the trigger or the visitor. erase
// returns the next entry, so the walk goes on without using a removed iterator.
void PkSceneImpl::ForgetShape(const PkShapeImpl& shape)
{
    for (auto it = m_PreviousTriggers.begin(); it != m_PreviousTriggers.end();)
        it = (it->second.trigger == &shape || it->second.other == &shape) ? m_PreviousTriggers.erase(it)
                                                                          : ++it;
}

void PkSceneImpl::ForgetActor(const PkActorImpl& actor)
{
    for (const PkShapeImpl* shape : actor.GetShapeImpls())
        ForgetShape(*shape);
    for (auto it = m_PreviousContacts.begin(); it != m_PreviousContacts.end();)
        it = (it->second.actors[0] == &actor || it->second.actors[1] == &actor) ? m_PreviousContacts.erase(it)
                                                                                : ++it;
}

// ---- Joints ------------------------------------------------------------------------------------

PkJointRecord* PkSceneImpl::FindJoint(PkJointHandle joint)
{
    // A handle with zero low bits wraps to the largest uint32_t here and fails the range test.
    const uint32_t slot = (joint & kPkJointSlotMask) - 1;
    if (joint == kPkNoJoint || slot >= m_Joints.size())
        return nullptr;
    PkJointRecord& record = m_Joints[slot];
    // A slot is free when its constraint is null. The generation test turns away a handle whose
    // joint was released and whose slot now holds another.
    return record.constraint != nullptr && record.generation == (joint >> kPkJointSlotBits) ? &record
                                                                                            : nullptr;
}

const PkJointRecord* PkSceneImpl::FindJoint(PkJointHandle joint) const
{
    return const_cast<PkSceneImpl*>(this)->FindJoint(joint);
}

// Joins actor 0 to actor 1, or to the world when actor 1 is null, in the pose they have now. Both
// actors must belong to this scene.
PkJointHandle PkSceneImpl::createFixedJoint(const PkFixedJointDesc& desc)
{
    PkActorImpl* a0 = static_cast<PkActorImpl*>(desc.actors[0]);
    PkActorImpl* a1 = static_cast<PkActorImpl*>(desc.actors[1]);
    // Writing the limits as not greater than zero also rejects NaN, which a plain "<= 0" test
    // would let through.
    if (a0 == nullptr || a0 == a1 || &a0->GetSceneImpl() != this ||
        (a1 != nullptr && &a1->GetSceneImpl() != this) || !(desc.maxForce > 0.0f) || !(desc.maxTorque > 0.0f))
    {
        PK_REPORT_INVALID("createFixedJoint: the joint description is invalid.");
        return kPkNoJoint;
    }
    uint32_t slot = 0;
    while (slot < m_Joints.size() && m_Joints[slot].constraint != nullptr)
        ++slot;
    // Slot 65535 would need 65536 in the low bits, which does not fit, so 65534 is the last slot.
    if (slot >= kPkJointSlotMask)
    {
        PkReportError(kPkErrorOutOfMemory, "createFixedJoint: too many joints.", __FILE__, __LINE__);
        return kPkNoJoint;
    }
    if (slot == m_Joints.size())
        m_Joints.emplace_back();
    // The reference is taken after the table may have grown, since growth moves the records.
    PkJointRecord& record = m_Joints[slot];
    btRigidBody& b0 = a0->GetBody();
    btFixedConstraint* constraint;
    if (a1 != nullptr)
    {
        btRigidBody& b1 = a1->GetBody();
        // The frames meet at body 0's centre of mass, where the joint holds the current pose.
        const btTransform frameB = b1.getWorldTransform().inverse() * b0.getWorldTransform();
        constraint = new btFixedConstraint(b0, b1, btTransform::getIdentity(), frameB);
    }
    else
        constraint = new btFixedConstraint(b0, btTypedConstraint::getFixedBody(), btTransform::getIdentity(),
                                           b0.getWorldTransform());
    // A Bullet constraint has one breaking threshold for all its rows, so the smaller limit stands
    // for both: force 500 and torque 200 give 200.
    record.breakBound = std::min(desc.maxForce, desc.maxTorque);
    constraint->enableFeedback(true);
    record.feedback = new btJointFeedback();
    constraint->setJointFeedback(record.feedback);
    // Bullet's second argument turns collision between the joined bodies off, hence the negation.
    m_World->addConstraint(constraint, !desc.collisionEnabled);
    record.constraint = constraint;
    record.actors[0] = a0;
    record.actors[1] = a1;
    record.userData = desc.userData;
    record.state = kPkJointSimulating;
    record.breakPending = false;
    record.collisionEnabled = desc.collisionEnabled;
    const PkJointHandle handle = (record.generation << kPkJointSlotBits) | (slot + 1);
    // Both actors keep the handle, so releasing either one releases the joint.
    a0->AddJoint(handle);
    if (a1 != nullptr)
        a1->AddJoint(handle);
    ++m_JointCount;
    b0.activate(true);
    return handle;
}

// Frees a joint by slot, which must hold a live constraint; the callers check that.
void PkSceneImpl::ReleaseJointRecord(uint32_t slot)
{
    PkJointRecord& record = m_Joints[slot];
    // Built before the generation changes, as the actors stored the handle with the old one.
    const PkJointHandle handle = (record.generation << kPkJointSlotBits) | (slot + 1);
    m_World->removeConstraint(record.constraint);
    delete record.constraint;
    delete record.feedback;
    // What the joint held starts moving again.
    for (PkActorImpl* actor : record.actors)
        if (actor != nullptr)
        {
            actor->RemoveJoint(handle);
            if (actor->IsSimulated())
                actor->GetBody().activate(true);
        }
    // The new generation makes old handles to this slot stale before it can be used again.
    const uint32_t generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
    // The reset clears the constraint pointer, which marks the slot as free.
    record = PkJointRecord();
    record.generation = generation;
    --m_JointCount;
}

// A stale or empty handle does nothing, so releasing a joint twice is harmless.
void PkSceneImpl::releaseJoint(PkJointHandle joint)
{
    if (FindJoint(joint) == nullptr)
        return;
    ReleaseJointRecord((joint & kPkJointSlotMask) - 1);
}

// A joint that broke but was kept by the callback still reads as broken; a handle that finds no
// record reads as released.
PkJointState PkSceneImpl::getJointState(PkJointHandle joint) const
{
    const PkJointRecord* record = FindJoint(joint);
    return record != nullptr ? record->state : kPkJointReleased;
}

void* PkSceneImpl::getJointUserData(PkJointHandle joint) const
{
    const PkJointRecord* record = FindJoint(joint);
    return record != nullptr ? record->userData : nullptr;
}

// ---- Stepping ----------------------------------------------------------------------------------

float PkSceneImpl::StepTimeOrDefault() const
{
    // Before the first step of nonzero length there is no step time, so the maximum timestep
    // stands in.
    return m_StepTime > 0.0f ? m_StepTime : m_MaxTimestep;
}

// Runs once per simulate call, before Bullet steps, even when that call is split into several
// substeps.
void PkSceneImpl::PrepareStep(float dt)
{
    // Bullet has one iteration count for the whole world, so the most demanding simulated actor
    // sets it, with 4 as the floor.
    uint32_t iterations = 4;
    for (PkActorImpl* actor : m_Actors)
    {
        actor->PrepareStep(dt);
        PkStepWheels(*actor, dt);
        if (actor->IsSimulated())
            iterations = std::max(iterations, actor->GetSolverIterations());
    }
    m_World->getSolverInfo().m_numIterations = (int)iterations;
    // Breaking is by force: the impulse bound follows the solver's step.
    const float solverStep = m_TimeStepMethod == kPkTimeStepVariable ? dt : m_MaxTimestep;
    for (PkJointRecord& record : m_Joints)
        if (record.constraint != nullptr)
        {
            *record.feedback = btJointFeedback();
            // A bound of 200 at a step of 0.02 gives an impulse of 4. Comparing by division keeps
            // the product from overflowing: at a step of 2, any bound from FLT_MAX / 2 up becomes
            // FLT_MAX.
            record.constraint->setBreakingImpulseThreshold(
                record.breakBound >= FLT_MAX / solverStep ? FLT_MAX : record.breakBound * solverStep);
        }
    ApplyDistanceSprings();
    // The parameter is the negative of the speed Bullet expects: -2 becomes 2, while zero or a
    // positive value becomes 0.
    const float bounce = -m_Sdk->getParameter(kPkBounceThreshold);
    m_World->getSolverInfo().m_restitutionVelocityThreshold = bounce > 0.0f ? bounce : 0.0f;
}

void PkSceneImpl::simulate(float elapsedTime)
{
    m_Simulated = true;
    // NaN also takes this path. Nothing moves, and the last step time is kept.
    if (!(elapsedTime > 0.0f))
    {
        // A zero step only finds contacts, so crossings are still reported.
        m_World->performDiscreteCollisionDetection();
        return;
    }
    m_StepTime = elapsedTime;
    PrepareStep(elapsedTime);
    // Zero substeps make Bullet take one step of exactly the elapsed time.
    if (m_TimeStepMethod == kPkTimeStepVariable)
        m_World->stepSimulation(elapsedTime, 0, elapsedTime);
    else
        m_World->stepSimulation(elapsedTime, (int)m_MaxIter, m_MaxTimestep);
    AfterStep();
}

// Only records breaks; the joints are released later, in ReportJointBreaks, so the user's callback
// runs outside the step.
void PkSceneImpl::AfterStep()
{
    for (PkActorImpl* actor : m_Actors)
        actor->SyncTriggerObjects();
    // Joints the solver disabled broke this step.
    for (PkJointRecord& record : m_Joints)
        if (record.constraint != nullptr && record.state == kPkJointSimulating &&
            !record.constraint->isEnabled())
        {
            record.state = kPkJointBroken;
            record.breakPending = true;
            // The largest push or turn the solver applied through the joint in the step.
            const btJointFeedback& fb = *record.feedback;
            const float largest =
                std::max({fb.m_appliedForceBodyA.length(), fb.m_appliedForceBodyB.length(),
                          fb.m_appliedTorqueBodyA.length(), fb.m_appliedTorqueBodyB.length()});
            // Feedback is a force, the solver's impulse divided by its step, so multiplying by
            // that step gives the impulse back: 300 at 0.02 is 6.
            record.breakingImpulse =
                largest * (m_TimeStepMethod == kPkTimeStepVariable ? StepTimeOrDefault() : m_MaxTimestep);
        }
}

// Returns false when nothing was simulated since the last fetch, so each result is reported once.
bool PkSceneImpl::fetchResults(bool)
{
    if (!m_Simulated)
        return false;
    // Cleared before the callbacks run, so a simulate call made from one of them is not forgotten.
    m_Simulated = false;
    // The kit writes the cloth's receive buffers while it fetches the step's results.
    for (PkClothImpl* cloth : m_Cloths)
        cloth->WriteResults();
    ReportTriggers();
    ReportContacts();
    ReportJointBreaks();
    return true;
}

void PkSceneImpl::ReportJointBreaks()
{
    for (uint32_t slot = 0; slot < m_Joints.size(); ++slot)
    {
        PkJointRecord& record = m_Joints[slot];
        if (record.constraint == nullptr || !record.breakPending)
            continue;
        // Cleared before the callback, so a joint that is kept is not reported again.
        record.breakPending = false;
        const PkJointHandle handle = (record.generation << kPkJointSlotBits) | (slot + 1);
        // Without a listener the joint is released. A listener returning false keeps the broken
        // record and its handle. After this call only the handle and slot are used, because a
        // callback that creates a joint may move the records.
        const bool release =
            m_Notify == nullptr || m_Notify->onJointBreak(record.breakingImpulse, handle, record.userData);
        // The callback may have released it already.
        if (release && FindJoint(handle) != nullptr)
            ReleaseJointRecord(slot);
    }
}
