// Actors: the body, its collision shape, mass properties, flags, poses and forces.
#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPkDefaultStepTime = 1.0f / 60.0f;

bool PkFiniteVector3(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool PkPoseInRange(const PkPose& pose)
{
    const Vector3f& p = pose.position;
    const Quaternionf& q = pose.rotation;
    return PkFiniteVector3(p) && std::fabs(p.x) <= kPkMaxCoordinate && std::fabs(p.y) <= kPkMaxCoordinate &&
           std::fabs(p.z) <= kPkMaxCoordinate && std::isfinite(q.x) && std::isfinite(q.y) &&
           std::isfinite(q.z) && std::isfinite(q.w) && SqrMagnitude(q) > 0.0f;
}

Vector3f PkSafeInertia(const Vector3f& inertia)
{
    return SqrMagnitude(inertia) > 0.0f ? inertia : Vector3f(1.0f, 1.0f, 1.0f);
}

// World inertia tensor times a vector: R * diag(I) * R^T * v, R the mass frame's rotation.
Vector3f PkApplyWorldInertia(const btRigidBody& body, const Vector3f& inertia, const Vector3f& v)
{
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    const btVector3 local = r.transpose() * PkToBt(v);
    const btVector3 scaled(local.x() * inertia.x, local.y() * inertia.y, local.z() * inertia.z);
    return PkFromBt(r * scaled);
}

// A stand-in for a shape when mass properties are computed (Bullet's shapes give the inertia;
// meshes count as their box).
btCollisionShape* PkMassProxy(const PkShapeImpl& shape, btTransform& transform)
{
    transform = PkToBt(shape.getLocalPose());
    switch (shape.getType())
    {
    case kPkShapeBox:
        return new btBoxShape(PkToBt(shape.getDimensions()));
    case kPkShapeSphere:
        return new btSphereShape(shape.getRadius());
    case kPkShapeCapsule:
        return new btCapsuleShape(shape.getRadius(), shape.getHeight());
    case kPkShapeConvex:
    case kPkShapeTriangleMesh:
    case kPkShapeHeightField:
    {
        const PkBounds b = shape.GetLocalBounds();
        transform.setOrigin(transform * PkToBt(0.5f * (b.min + b.max)));
        return new btBoxShape(PkToBt(0.5f * (b.max - b.min)));
    }
    case kPkShapeWheel:
        break;
    }
    return nullptr;
}
} // namespace

PkActorImpl* PkOwnerOfObject(const btCollisionObject* object)
{
    if (PkActorImpl* actor = PkActorOfObject(object))
        return actor;
    if (PkShapeImpl* trigger = PkTriggerOfObject(object))
        return &trigger->GetActorImpl();
    return nullptr;
}

PkActorImpl::PkActorImpl(PkSceneImpl& scene, const PkActorDesc& desc, uint32_t id)
    : m_Scene(&scene), m_ID(id), m_Dynamic(desc.body != nullptr), m_Group(desc.group),
      m_UserData(desc.userData)
{
    m_EmptyShape = new btCompoundShape();
    float mass = 0.0f;
    if (m_Dynamic)
    {
        const PkBodyDesc& body = *desc.body;
        m_MassLocalPose = PkPose(Normalize(body.massLocalPose.rotation), body.massLocalPose.position);
        m_Inertia = PkSafeInertia(body.massSpaceInertia);
        m_Mass = body.mass;
        m_BodyFlags = body.flags;
        m_LinearDamping = body.linearDamping;
        m_AngularDamping = body.angularDamping;
        m_MaxAngularVelocity = body.maxAngularVelocity;
        m_SleepLinear = body.sleepLinearVelocity;
        m_SleepAngular = body.sleepAngularVelocity;
        m_SolverIterations = body.solverIterationCount;
        mass = (m_BodyFlags & kPkBodyKinematic) != 0 ? 0.0f : m_Mass;
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, m_EmptyShape,
                                                  mass > 0.0f ? PkToBt(m_Inertia) : btVector3(0, 0, 0));
    info.m_friction = 0.5f;
    m_Body = new btRigidBody(info);
    m_Body->setUserIndex(kPkObjectActorBody);
    m_Body->setUserPointer(this);
    m_Body->setDamping(0.0f, 0.0f);
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (!m_Dynamic)
        m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    m_StaticPose = PkPose(Normalize(desc.globalPose.rotation), desc.globalPose.position);
    SetBodyTransformFromPose(m_StaticPose);
    if (m_Dynamic)
    {
        if ((m_BodyFlags & kPkBodyKinematic) != 0)
        {
            m_BodyFlags &= ~kPkBodyKinematic;
            raiseBodyFlag(kPkBodyKinematic);
        }
        if ((m_BodyFlags & kPkBodyDisableGravity) != 0)
            m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        ApplyFactors();
        UpdateSleepThresholds();
    }
    for (uint32_t i = 0; i < desc.shapeCount; ++i)
    {
        PkShapeImpl* shape = PkNew<PkShapeImpl>(*this, desc.shapes[i], scene.NextShapeID());
        m_Shapes.push_back(shape);
        m_ShapeList.push_back(shape);
        shape->MarkAttached();
    }
    RebuildCollision();
    if (m_Dynamic)
    {
        m_Body->setLinearVelocity(PkToBt(desc.body->linearVelocity));
        m_Body->setAngularVelocity(PkToBt(desc.body->angularVelocity));
        if ((m_BodyFlags & kPkBodyDisableGravity) != 0)
            m_Body->setGravity(btVector3(0, 0, 0));
        if (!IsKinematic() && desc.body->wakeUpCounter <= 0.0f)
            putToSleep();
    }
    SyncTriggerObjects();
}

PkActorImpl::~PkActorImpl()
{
    btDiscreteDynamicsWorld& world = m_Scene->GetWorld();
    if (m_InWorld)
        world.removeRigidBody(m_Body);
    m_InWorld = false;
    m_Body->setCollisionShape(m_EmptyShape);
    for (PkShapeImpl* shape : m_Shapes)
        PkDelete(shape);
    m_Shapes.clear();
    delete m_Body;
    delete m_Compound;
    delete m_EmptyShape;
    delete m_Motion;
}

PkScene& PkActorImpl::getScene() const
{
    return *m_Scene;
}

PkShape* PkActorImpl::createShape(const PkShapeDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("createShape: the shape description is invalid.");
        return nullptr;
    }
    if (desc.type == kPkShapeHeightField && isDynamic() && !readBodyFlag(kPkBodyKinematic))
    {
        PK_REPORT_INVALID("createShape: a height field cannot move with a dynamic body.");
        return nullptr;
    }
    PkShapeImpl* shape = PkNew<PkShapeImpl>(*this, desc, m_Scene->NextShapeID());
    m_Shapes.push_back(shape);
    m_ShapeList.push_back(shape);
    shape->MarkAttached();
    RebuildCollision();
    shape->SyncTriggerObject();
    return shape;
}

void PkActorImpl::releaseShape(PkShape& shape)
{
    auto it = std::find(m_Shapes.begin(), m_Shapes.end(), static_cast<PkShapeImpl*>(&shape));
    if (it == m_Shapes.end())
    {
        PK_REPORT_INVALID("releaseShape: the shape is not one of the actor's.");
        return;
    }
    PkShapeImpl* impl = *it;
    m_Scene->ForgetShape(*impl);
    m_Scene->ReleaseClothAttachments(*impl);
    m_Shapes.erase(it);
    m_ShapeList.erase(std::find(m_ShapeList.begin(), m_ShapeList.end(), &shape));
    // The body lets go of the shape before it goes.
    RebuildCollision();
    PkDelete(impl);
}

PkShapeImpl* PkActorImpl::ShapeForContactIndex(int index) const
{
    if (m_SolidCount == 1 || m_DirectShape)
    {
        for (PkShapeImpl* shape : m_Shapes)
            if (shape->IsSolid())
                return shape;
    }
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->IsSolid() && shape->GetChildIndex() == index)
            return shape;
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->IsSolid())
            return shape;
    return nullptr;
}

void PkActorImpl::UpdateLayerMasks()
{
    m_LayerBits = 0;
    m_CollideMask = 0;
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->IsSolid())
        {
            m_LayerBits |= 1u << (shape->getGroup() & 31);
            m_CollideMask |= m_Scene->GetGroupRow(shape->getGroup());
        }
}

void PkActorImpl::RebuildCollision()
{
    const PkPose pose = getGlobalPose();
    m_SolidCount = 0;
    PkShapeImpl* single = nullptr;
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->IsSolid() && shape->GetBtShape() != nullptr)
        {
            ++m_SolidCount;
            single = shape;
        }
    UpdateLayerMasks();
    btDiscreteDynamicsWorld& world = m_Scene->GetWorld();
    if (m_InWorld)
        world.removeRigidBody(m_Body);
    m_InWorld = false;
    btCompoundShape* previous = m_Compound;
    m_Compound = nullptr;
    m_DirectShape = !m_Dynamic && m_SolidCount == 1;
    if (m_DirectShape)
    {
        single->SetChildIndex(-1);
        m_DirectOffset = single->getLocalPose();
        m_Body->setCollisionShape(single->GetBtShape());
    }
    else if (m_SolidCount > 0)
    {
        m_Compound = new btCompoundShape(true, m_SolidCount);
        const PkPose toBody = m_Dynamic ? Inverse(m_MassLocalPose) : PkPose();
        for (PkShapeImpl* shape : m_Shapes)
            if (shape->IsSolid() && shape->GetBtShape() != nullptr)
            {
                shape->SetChildIndex(m_Compound->getNumChildShapes());
                m_Compound->addChildShape(PkToBt(toBody * shape->getLocalPose()), shape->GetBtShape());
            }
        m_Body->setCollisionShape(m_Compound);
    }
    else
        m_Body->setCollisionShape(m_EmptyShape);
    delete previous;
    if (m_Dynamic && !IsKinematic())
    {
        // A body keeps its inertia when its shapes change; only updateMassFromShapes recomputes.
        m_Body->setMassProps(m_Mass, PkToBt(m_Inertia));
        m_Body->updateInertiaTensor();
    }
    SetBodyTransformFromPose(pose);
    if (m_SolidCount > 0 || m_Dynamic)
    {
        world.addRigidBody(m_Body);
        m_InWorld = true;
        if ((m_BodyFlags & kPkBodyDisableGravity) != 0)
            m_Body->setGravity(btVector3(0, 0, 0));
    }
}

void PkActorImpl::SetBodyTransformFromPose(const PkPose& pose)
{
    if (!m_Dynamic)
    {
        m_StaticPose = pose;
        m_Body->setWorldTransform(PkToBt(m_DirectShape ? pose * m_DirectOffset : pose));
    }
    else
        m_Body->setWorldTransform(PkToBt(pose * m_MassLocalPose));
    m_Body->setInterpolationWorldTransform(m_Body->getWorldTransform());
    if (m_Motion != nullptr)
        m_Motion->setWorldTransform(m_Body->getWorldTransform());
    if (m_InWorld)
        m_Scene->GetWorld().updateSingleAabb(m_Body);
}

PkPose PkActorImpl::getGlobalPose() const
{
    if (!m_Dynamic)
        return m_StaticPose;
    return PkFromBt(m_Body->getWorldTransform()) * Inverse(m_MassLocalPose);
}

void PkActorImpl::setGlobalPose(const PkPose& pose)
{
    if (!PkPoseInRange(pose))
    {
        PK_REPORT_INVALID("setGlobalPose: the pose is not finite or lies too far out.");
        return;
    }
    SetBodyTransformFromPose(PkPose(Normalize(pose.rotation), pose.position));
    if (IsSimulated())
        m_Body->activate(true);
    SyncTriggerObjects();
}

void PkActorImpl::setGlobalPosition(const Vector3f& position)
{
    PkPose pose = getGlobalPose();
    pose.position = position;
    setGlobalPose(pose);
}

void PkActorImpl::setGlobalOrientationQuat(const Quaternionf& rotation)
{
    PkPose pose = getGlobalPose();
    pose.rotation = rotation;
    setGlobalPose(pose);
}

void PkActorImpl::moveGlobalPose(const PkPose& pose)
{
    if (!PkPoseInRange(pose))
    {
        PK_REPORT_INVALID("moveGlobalPose: the pose is not finite or lies too far out.");
        return;
    }
    if (!IsKinematic() || m_Motion == nullptr)
    {
        setGlobalPose(pose);
        return;
    }
    m_Motion->setWorldTransform(PkToBt(PkPose(Normalize(pose.rotation), pose.position) * m_MassLocalPose));
}

void PkActorImpl::moveGlobalPosition(const Vector3f& position)
{
    PkPose target = m_Motion != nullptr ? PkFromBt(m_Motion->m_graphicsWorldTrans) * Inverse(m_MassLocalPose)
                                        : getGlobalPose();
    target.position = position;
    moveGlobalPose(target);
}

void PkActorImpl::moveGlobalOrientationQuat(const Quaternionf& rotation)
{
    PkPose target = m_Motion != nullptr ? PkFromBt(m_Motion->m_graphicsWorldTrans) * Inverse(m_MassLocalPose)
                                        : getGlobalPose();
    target.rotation = rotation;
    moveGlobalPose(target);
}

bool PkActorImpl::isSleeping() const
{
    return IsSimulated() && m_Body->getActivationState() == ISLAND_SLEEPING;
}

void PkActorImpl::wakeUp(float wakeCounter)
{
    if (!IsSimulated())
        return;
    if (wakeCounter <= 0.0f)
    {
        putToSleep();
        return;
    }
    m_Body->activate(true);
    SyncTriggerObjects();
}

void PkActorImpl::putToSleep()
{
    if (!IsSimulated())
        return;
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
    SyncTriggerObjects();
}

void PkActorImpl::setLinearVelocity(const Vector3f& velocity)
{
    if (!PkFiniteVector3(velocity))
    {
        PK_REPORT_INVALID("setLinearVelocity: the velocity is not finite.");
        return;
    }
    if (!IsSimulated())
        return;
    m_Body->setLinearVelocity(PkToBt(velocity));
    if (SqrMagnitude(velocity) > 0.0f)
        m_Body->activate(true);
}

Vector3f PkActorImpl::getLinearVelocity() const
{
    return m_Dynamic ? PkFromBt(m_Body->getLinearVelocity()) : Vector3f();
}

void PkActorImpl::setAngularVelocity(const Vector3f& velocity)
{
    if (!PkFiniteVector3(velocity))
    {
        PK_REPORT_INVALID("setAngularVelocity: the velocity is not finite.");
        return;
    }
    if (!IsSimulated())
        return;
    m_Body->setAngularVelocity(PkToBt(velocity));
    if (SqrMagnitude(velocity) > 0.0f)
        m_Body->activate(true);
}

Vector3f PkActorImpl::getAngularVelocity() const
{
    return m_Dynamic ? PkFromBt(m_Body->getAngularVelocity()) : Vector3f();
}

void PkActorImpl::ApplyMassProperties()
{
    if (!m_Dynamic)
        return;
    if (IsKinematic())
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        m_Body->setMassProps(m_Mass, PkToBt(m_Inertia));
    m_Body->updateInertiaTensor();
}

void PkActorImpl::setMass(float mass)
{
    if (!m_Dynamic || !(mass > 0.0f) || !std::isfinite(mass))
    {
        PK_REPORT_INVALID("setMass: the mass must be positive and finite.");
        return;
    }
    m_Mass = mass;
    ApplyMassProperties();
}

void PkActorImpl::setCMassOffsetLocalPosition(const Vector3f& position)
{
    if (!PkFiniteVector3(position))
    {
        PK_REPORT_INVALID("setCMassOffsetLocalPosition: the position is not finite.");
        return;
    }
    if (!m_Dynamic)
        return;
    const PkPose pose = getGlobalPose();
    m_MassLocalPose.position = position;
    SetBodyTransformFromPose(pose);
    RebuildCollision();
}

void PkActorImpl::setMassSpaceInertiaTensor(const Vector3f& inertia)
{
    if (!PkFiniteVector3(inertia))
    {
        PK_REPORT_INVALID("setMassSpaceInertiaTensor: the inertia is not finite.");
        return;
    }
    if (!m_Dynamic)
        return;
    m_Inertia = PkSafeInertia(inertia);
    ApplyMassProperties();
}

bool PkActorImpl::updateMassFromShapes(float density, float totalMass)
{
    if (!m_Dynamic)
        return false;
    PkVector<PkShapeImpl*> counted;
    float volume = 0.0f;
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->CountsForMass())
        {
            counted.push_back(shape);
            volume += shape->GetVolume();
        }
    if (counted.empty() || (!(totalMass > 0.0f) && !(density > 0.0f)))
        return false;
    btCompoundShape compound(false, (int)counted.size());
    PkVector<btScalar> masses;
    PkVector<btCollisionShape*> proxies;
    for (PkShapeImpl* shape : counted)
    {
        btTransform transform;
        btCollisionShape* proxy = PkMassProxy(*shape, transform);
        proxies.push_back(proxy);
        compound.addChildShape(transform, proxy);
        const float shapeVolume = shape->GetVolume();
        float mass;
        if (totalMass > 0.0f)
            mass = volume > 0.0f ? totalMass * shapeVolume / volume : totalMass / (float)counted.size();
        else
            mass = density * shapeVolume;
        masses.push_back(mass > 0.0f ? mass : 1e-7f);
    }
    btTransform principal;
    btVector3 inertia;
    compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    for (btCollisionShape* proxy : proxies)
        delete proxy;
    float sum = 0.0f;
    for (btScalar mass : masses)
        sum += mass;
    const PkPose pose = getGlobalPose();
    m_Mass = sum;
    m_MassLocalPose = PkFromBt(principal);
    m_MassLocalPose.rotation = Normalize(m_MassLocalPose.rotation);
    m_Inertia =
        PkSafeInertia(Vector3f(std::fabs(inertia.x()), std::fabs(inertia.y()), std::fabs(inertia.z())));
    SetBodyTransformFromPose(pose);
    RebuildCollision();
    ApplyMassProperties();
    return true;
}

void PkActorImpl::ApplyFactors()
{
    const auto free = [this](uint32_t flag) { return (m_BodyFlags & flag) != 0 ? 0.0f : 1.0f; };
    m_Body->setLinearFactor(
        btVector3(free(kPkBodyFrozenPosX), free(kPkBodyFrozenPosY), free(kPkBodyFrozenPosZ)));
    m_Body->setAngularFactor(
        btVector3(free(kPkBodyFrozenRotX), free(kPkBodyFrozenRotY), free(kPkBodyFrozenRotZ)));
}

void PkActorImpl::raiseBodyFlag(uint32_t flag)
{
    if (!m_Dynamic)
        return;
    const uint32_t before = m_BodyFlags;
    m_BodyFlags |= flag;
    if ((flag & kPkBodyDisableGravity) != 0)
    {
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0, 0, 0));
    }
    if ((flag & kPkBodyFrozen) != 0)
        ApplyFactors();
    if ((flag & kPkBodyKinematic) != 0 && (before & kPkBodyKinematic) == 0)
    {
        m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Body->setLinearVelocity(btVector3(0, 0, 0));
        m_Body->setAngularVelocity(btVector3(0, 0, 0));
        if (m_Motion == nullptr)
            m_Motion = new btDefaultMotionState(m_Body->getWorldTransform());
        m_Body->setMotionState(m_Motion);
        m_Motion->setWorldTransform(m_Body->getWorldTransform());
        ApplyMassProperties();
        m_Body->forceActivationState(DISABLE_DEACTIVATION);
        RebuildCollision();
        SyncTriggerObjects();
    }
}

void PkActorImpl::clearBodyFlag(uint32_t flag)
{
    if (!m_Dynamic)
        return;
    const uint32_t before = m_BodyFlags;
    m_BodyFlags &= ~flag;
    if ((flag & kPkBodyDisableGravity) != 0 && (before & kPkBodyDisableGravity) != 0)
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(PkToBt(m_Scene->getGravity()));
    }
    if ((flag & kPkBodyFrozen) != 0)
        ApplyFactors();
    if ((flag & kPkBodyKinematic) != 0 && (before & kPkBodyKinematic) != 0)
    {
        m_Body->setCollisionFlags(m_Body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        m_Body->setMotionState(nullptr);
        delete m_Motion;
        m_Motion = nullptr;
        ApplyMassProperties();
        m_Body->forceActivationState(ACTIVE_TAG);
        m_Body->setDeactivationTime(0.0f);
        RebuildCollision();
        if ((m_BodyFlags & kPkBodyDisableGravity) == 0)
            m_Body->setGravity(PkToBt(m_Scene->getGravity()));
        SyncTriggerObjects();
    }
}

void PkActorImpl::setCCDMotionThreshold(float threshold)
{
    m_Body->setCcdMotionThreshold(threshold);
    float radius = 0.0f;
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->IsSolid())
        {
            const PkBounds b = shape->GetLocalBounds();
            const Vector3f size = b.max - b.min;
            const float smallest = std::min(size.x, std::min(size.y, size.z));
            radius = radius == 0.0f ? 0.5f * smallest : std::min(radius, 0.5f * smallest);
        }
    m_Body->setCcdSweptSphereRadius(0.5f * radius);
}

void PkActorImpl::UpdateSleepThresholds()
{
    if (!m_Dynamic)
        return;
    const PkSdkImpl& sdk = m_Scene->GetSdk();
    const float linear =
        m_SleepLinear >= 0.0f ? m_SleepLinear : std::sqrt(sdk.getParameter(kPkDefaultSleepLinVelSquared));
    const float angular =
        m_SleepAngular >= 0.0f ? m_SleepAngular : std::sqrt(sdk.getParameter(kPkDefaultSleepAngVelSquared));
    m_Body->setSleepingThresholds(linear, angular);
}

float PkActorImpl::StepTime() const
{
    const float dt = m_Scene->GetStepTime();
    return dt > 0.0f ? dt : kPkDefaultStepTime;
}

void PkActorImpl::addForce(const Vector3f& force, int mode, bool wake)
{
    if (!PkFiniteVector3(force))
    {
        PK_REPORT_INVALID("addForce: the force is not finite.");
        return;
    }
    if (!IsSimulated())
        return;
    const float dt = StepTime();
    switch (mode)
    {
    case kPkForce:
        m_Body->applyCentralForce(PkToBt(force));
        break;
    case kPkImpulse:
        m_Body->applyCentralImpulse(PkToBt(force));
        break;
    case kPkVelocityChange:
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + PkToBt(force) * m_Body->getLinearFactor());
        break;
    case kPkSmoothImpulse:
        m_Body->applyCentralForce(PkToBt(force / dt));
        break;
    case kPkSmoothVelocityChange:
        m_Body->applyCentralForce(PkToBt(force * (m_Mass / dt)));
        break;
    case kPkAcceleration:
        m_Body->applyCentralForce(PkToBt(force * m_Mass));
        break;
    default:
        PK_REPORT_INVALID("addForce: unknown force mode.");
        return;
    }
    if (wake)
        wakeUp(0.4f);
}

void PkActorImpl::addLocalForce(const Vector3f& force, int mode, bool wake)
{
    addForce(getGlobalPose().TransformDirection(force), mode, wake);
}

void PkActorImpl::addTorque(const Vector3f& torque, int mode, bool wake)
{
    if (!PkFiniteVector3(torque))
    {
        PK_REPORT_INVALID("addTorque: the torque is not finite.");
        return;
    }
    if (!IsSimulated())
        return;
    const float dt = StepTime();
    switch (mode)
    {
    case kPkForce:
        m_Body->applyTorque(PkToBt(torque));
        break;
    case kPkImpulse:
        m_Body->applyTorqueImpulse(PkToBt(torque));
        break;
    case kPkVelocityChange:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() +
                                   PkToBt(torque) * m_Body->getAngularFactor());
        break;
    case kPkSmoothImpulse:
        m_Body->applyTorque(PkToBt(torque / dt));
        break;
    case kPkSmoothVelocityChange:
        m_Body->applyTorque(PkToBt(PkApplyWorldInertia(*m_Body, m_Inertia, torque) / dt));
        break;
    case kPkAcceleration:
        m_Body->applyTorque(PkToBt(PkApplyWorldInertia(*m_Body, m_Inertia, torque)));
        break;
    default:
        PK_REPORT_INVALID("addTorque: unknown force mode.");
        return;
    }
    if (wake)
        wakeUp(0.4f);
}

void PkActorImpl::addLocalTorque(const Vector3f& torque, int mode, bool wake)
{
    addTorque(getGlobalPose().TransformDirection(torque), mode, wake);
}

void PkActorImpl::addForceAtPosition(const Vector3f& force, const Vector3f& position, int mode, bool wake)
{
    if (!PkFiniteVector3(position))
    {
        PK_REPORT_INVALID("addForceAtPosition: the position is not finite.");
        return;
    }
    if (!IsSimulated())
        return;
    const Vector3f arm = position - PkFromBt(m_Body->getCenterOfMassPosition());
    addForce(force, mode, wake);
    addTorque(Cross(arm, force), mode, wake);
}

bool PkActorImpl::saveBodyToDesc(PkBodyDesc& desc) const
{
    if (!m_Dynamic)
        return false;
    desc = PkBodyDesc();
    desc.massLocalPose = m_MassLocalPose;
    desc.massSpaceInertia = m_Inertia;
    desc.mass = m_Mass;
    desc.linearVelocity = getLinearVelocity();
    desc.angularVelocity = getAngularVelocity();
    desc.wakeUpCounter = isSleeping() ? 0.0f : 0.4f;
    desc.linearDamping = m_LinearDamping;
    desc.angularDamping = m_AngularDamping;
    desc.maxAngularVelocity = m_MaxAngularVelocity;
    desc.ccdMotionThreshold = m_Body->getCcdMotionThreshold();
    desc.flags = m_BodyFlags;
    desc.sleepLinearVelocity = m_SleepLinear;
    desc.sleepAngularVelocity = m_SleepAngular;
    return true;
}

void PkActorImpl::RemoveJoint(PkJointHandle joint)
{
    auto it = std::find(m_Joints.begin(), m_Joints.end(), joint);
    if (it != m_Joints.end())
        m_Joints.erase(it);
}

void PkActorImpl::SetCollisionDisabled(bool disabled)
{
    if (m_CollisionDisabled == disabled)
        return;
    m_CollisionDisabled = disabled;
    if (m_InWorld)
        m_Scene->RefilterObject(*m_Body);
}

void PkActorImpl::PrepareStep(float dt)
{
    if (!IsSimulated() || isSleeping())
        return;
    const btVector3 linear = m_Body->getLinearVelocity() * std::max(0.0f, 1.0f - m_LinearDamping * dt);
    btVector3 angular = m_Body->getAngularVelocity() * std::max(0.0f, 1.0f - m_AngularDamping * dt);
    const float limit = m_MaxAngularVelocity >= 0.0f ? m_MaxAngularVelocity
                                                     : m_Scene->GetSdk().getParameter(kPkMaxAngularVelocity);
    const float speed = angular.length();
    if (limit >= 0.0f && speed > limit && speed > 0.0f)
        angular *= limit / speed;
    m_Body->setLinearVelocity(linear);
    m_Body->setAngularVelocity(angular);
}

void PkActorImpl::SyncTriggerObjects()
{
    for (PkShapeImpl* shape : m_Shapes)
        if (shape->GetTriggerObject() != nullptr)
            shape->SyncTriggerObject();
}
