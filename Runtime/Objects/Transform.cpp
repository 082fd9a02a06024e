/*
 * Places an object relative to its parent through a local position, rotation and scale, and
 * derives world values by walking up the parents. Most setters store local values and then notify,
 * which clears the cached world matrix of this transform and everything below it; the silent ones
 * clear the caches without sending a message. ComposeLocalToWorldMatrix refills those caches on
 * demand, so a write to a local value has to be followed by clearing them. The scale kind recorded
 * beside the scale lets the matrix code skip scaling and must be refreshed with it.
 */
#include "Runtime/Objects/Transform.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/TransformWalk.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cmath>

namespace
{
const float kRotationEpsilon = 1e-5f;
const float kDegToRad = 0.017453294f;
const float kRadToDeg = 57.295776f;
// Entries the cached composition keeps on its stack before handing the rest to an ancestor.
const int kComposeStackSize = 31;

// Gives 0 for a scale within 1e-5 of zero, so undoing a flattened axis yields 0 instead of
// infinity; 4 gives 0.25.
float SafeInverse(float s)
{
    return std::fabs(s) > kRotationEpsilon ? 1.0f / s : 0.0f;
}

Vector3f SafeInverseScale(const Vector3f& s)
{
    return Vector3f(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z));
}

Matrix3x3f RotationAndScaleMatrix(const Quaternionf& rotation, const Vector3f& scale)
{
    Matrix3x3f m;
    QuaternionToMatrix(rotation, m);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= scale[column];
    return m;
}

// The angle is in radians, and the axis must have unit length for the result to be a unit
// quaternion.
Quaternionf AxisAngleHalf(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

} // namespace

VORNA_IMPLEMENT_OBJECT_CLASS(Transform, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Transform)

Quaternionf Transform::NormalizeRotation(const Quaternionf& q)
{
    // A quaternion shorter than 1e-5 has no usable direction, so it becomes the identity; this
    // includes the all-zero one the constructor stores.
    const float length = Magnitude(q);
    if (kRotationEpsilon > length)
        return Quaternionf::identity;
    return q / length;
}

// A new transform has an all-zero rotation and a zero scale, not a neutral placement; Reset or
// loaded data has to supply real values before it is used.
Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_LocalRotation(0.0f, 0.0f, 0.0f, 0.0f), m_LocalPosition(Vector3f::zero),
      m_LocalScale(Vector3f::zero), m_CachedScaleKind(0), m_HasCachedMatrix(0), m_HasChanged(0),
      m_LocalScaleKind(0), m_SupportsTransformChanged(0), m_Children(MemoryLabel::DynamicArray)
{
    m_CachedLocalToWorld.SetZero();
}

Transform::~Transform() = default;

// --- Local placement -------------------------------------------------------------------------

void Transform::UpdateScaleFlags()
{
    m_LocalScaleKind = static_cast<uint8_t>(ComputeScaleKind(m_LocalScale));
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    // A refused value leaves the transform untouched and sends nothing; the other setters with
    // this check work the same way.
    if (!AcceptFiniteValue(*this, "localPosition", position))
        return;
    m_LocalPosition = position;
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "localRotation", rotation))
        return;
    m_LocalRotation = NormalizeRotation(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    if (!AcceptFiniteValue(*this, "localEulerAngles", degrees))
        return;
    SetLocalRotation(EulerToQuaternion(degrees * kDegToRad));
}

Vector3f Transform::GetLocalEulerAngles() const
{
    Vector3f euler;
    // SetRotationRaw can leave the stored rotation off unit length, hence the normalizing before
    // the conversion.
    QuaternionToEuler(euler, NormalizeRotation(m_LocalRotation));
    return euler * kRadToDeg;
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    if (!AcceptFiniteValue(*this, "localScale", scale))
        return;
    m_LocalScale = scale;
    // Must come before the notification: GetLocalMatrix leaves the scale out when the recorded
    // kind is ScaleKindNone, so a message handler composing a matrix with a stale kind could miss
    // the new scale.
    UpdateScaleFlags();
    NotifyTransformChanged(kRotationAndScaleChanged);
}

// --- World queries ---------------------------------------------------------------------------

Vector3f Transform::GetPosition() const
{
    // Climbs from the parent to the root, applying scale, rotation and translation at each level.
    // A local (1, 0, 0) under an unrotated root at (5, 0, 0) with scale 2 becomes (2, 0, 0), then
    // (7, 0, 0).
    Vector3f position = m_LocalPosition;
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        position = RotateVectorByQuat(parent->m_LocalRotation, Scale(parent->m_LocalScale, position)) +
                   parent->m_LocalPosition;
    return position;
}

Quaternionf Transform::GetRotation() const
{
    Quaternionf rotation = m_LocalRotation;
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
        rotation = parent->m_LocalRotation * rotation;
    return rotation;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    GetPositionRotationAndScaleKind(position, rotation);
}

ScaleKind Transform::GetPositionRotationAndScaleKind(Vector3f& position, Quaternionf& rotation) const
{
    position = m_LocalPosition;
    rotation = m_LocalRotation;
    ScaleKind kind = GetLocalScaleKind();
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        position = RotateVectorByQuat(parent->m_LocalRotation, Scale(parent->m_LocalScale, position)) +
                   parent->m_LocalPosition;
        rotation = parent->m_LocalRotation * rotation;
        kind = CombineScaleKind(kind, parent->GetLocalScaleKind());
    }
    return kind;
}

Matrix3x3f Transform::GetWorldRotationAndScale() const
{
    Matrix3x3f local = RotationAndScaleMatrix(m_LocalRotation, m_LocalScale);
    if (const Transform* parent = GetParent())
    {
        Matrix3x3f world = parent->GetWorldRotationAndScale();
        world *= local;
        return world;
    }
    return local;
}

Vector3f Transform::GetLossyScale() const
{
    // Taking the world rotation off the world rotation-and-scale matrix leaves the scale, plus
    // shear when a rotated child sits under non-uniform scale. Only the diagonal is returned, so
    // with shear the three numbers describe the matrix only in part.
    Matrix3x3f inverseRotation;
    QuaternionToMatrix(Conjugate(GetRotation()), inverseRotation);
    inverseRotation *= GetWorldRotationAndScale();
    return Vector3f(inverseRotation[0], inverseRotation[4], inverseRotation[8]);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    Vector3f result = point;
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        result = RotateVectorByQuat(t->m_LocalRotation, Scale(t->m_LocalScale, result)) + t->m_LocalPosition;
    return result;
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // The recursion reaches the root first, then each level undoes translation, rotation and
    // scale, the reverse of TransformPoint. For an unrotated root at (5, 0, 0) with scale 2, (7,
    // 0, 0) becomes (2, 0, 0), then (1, 0, 0).
    Vector3f result = point;
    if (const Transform* parent = GetParent())
        result = parent->InverseTransformPoint(result);
    result -= m_LocalPosition;
    result = RotateVectorByQuat(Conjugate(m_LocalRotation), result);
    if (m_LocalScaleKind != ScaleKindNone)
        result = Scale(result, SafeInverseScale(m_LocalScale));
    return result;
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    Matrix4x4f m;
    ComposeLocalToWorldMatrix(m);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    Matrix4x4f m;
    // The inverse scale goes on the left and the parent's inverse on the right, so a world point
    // passes through the root's inverse first. The products write into m while reading it, which
    // relies on MultiplyMatrices4x4 accepting an output that is also an input.
    m.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_LocalScaleKind != ScaleKindNone)
    {
        Matrix4x4f inverseScale;
        inverseScale.SetScale(SafeInverseScale(m_LocalScale));
        MultiplyMatrices4x4(&inverseScale, &m, &m);
    }
    if (const Transform* parent = GetParent())
    {
        const Matrix4x4f parentWorldToLocal = parent->GetWorldToLocalMatrix();
        MultiplyMatrices4x4(&m, &parentWorldToLocal, &m);
    }
    return m;
}

Matrix4x4f Transform::GetRigidMatrix() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTR(position, rotation);
    return m;
}

Matrix4x4f Transform::GetInverseRigidMatrix() const
{
    Vector3f position;
    Quaternionf rotation;
    GetPositionAndRotation(position, rotation);
    Matrix4x4f m;
    m.SetTRInverse(position, rotation);
    return m;
}

ScaleKind Transform::GetWorldScaleOnlyMatrix(Matrix4x4f& out) const
{
    Matrix4x4f localToWorld;
    const ScaleKind kind = ComposeLocalToWorldMatrix(localToWorld);
    if (kind & (ScaleKindUniform | ScaleKindNonUniform))
    {
        const Matrix4x4f inverseRigid = GetInverseRigidMatrix();
        MultiplyMatrices4x4(&inverseRigid, &localToWorld, &out);
        // Removing the rigid part cancels the translation except for rounding, so these elements
        // are set to exactly 0.
        out[12] = out[13] = out[14] = 0.0f;
    }
    else
    {
        out.SetIdentity();
    }
    return kind;
}

// --- World setters ---------------------------------------------------------------------------

void Transform::StoreWorldPosition(const Vector3f& position)
{
    const Transform* parent = GetParent();
    // The parent does the conversion, not this transform, because the local position lives in the
    // parent's space. This only stores; the caller must notify or clear the caches.
    m_LocalPosition = parent != nullptr ? parent->InverseTransformPoint(position) : position;
}

void Transform::StoreWorldRotation(const Quaternionf& rotation)
{
    const Transform* parent = GetParent();
    // From world = parent * local follows local = conjugate(parent) * world, where the conjugate
    // equals the inverse only for unit rotations. The product is not normalized here; callers that
    // need that do it afterwards.
    m_LocalRotation = parent != nullptr ? Conjugate(parent->GetRotation()) * rotation : rotation;
}

void Transform::SetPosition(const Vector3f& position)
{
    if (!AcceptFiniteValue(*this, "position", position))
        return;
    StoreWorldPosition(position);
    NotifyTransformChanged(kPositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "rotation", rotation))
        return;
    StoreWorldRotation(rotation);
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    // Both inputs are checked before anything is written, so a refusal cannot leave half a change.
    // The two stores below do not read this transform's own local values, so their order does not
    // matter, and one notification covers both.
    if (!AcceptFiniteValue(*this, "position", position) || !AcceptFiniteValue(*this, "rotation", rotation))
        return;
    StoreWorldPosition(position);
    StoreWorldRotation(rotation);
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    NotifyTransformChanged(kPositionAndRotationChanged);
}

// The silent setters send nothing, but a cached matrix must not outlive the change.
void Transform::SetPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "position", position) || !AcceptFiniteValue(*this, "rotation", rotation))
        return;
    StoreWorldPosition(position);
    StoreWorldRotation(rotation);
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
    InvalidateCacheRecursive();
}

void Transform::SetPositionSilently(const Vector3f& position)
{
    if (!AcceptFiniteValue(*this, "position", position))
        return;
    StoreWorldPosition(position);
    InvalidateCacheRecursive();
}

void Transform::SetRotationSilently(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "rotation", rotation))
        return;
    StoreWorldRotation(rotation);
    InvalidateCacheRecursive();
}

void Transform::SetRotationRaw(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "rotation", rotation))
        return;
    // Unlike SetRotation, this keeps the product as computed, without normalizing it.
    StoreWorldRotation(rotation);
    NotifyTransformChanged(kRotationChanged);
}

void Transform::SetWorldRotationAndScale(const Matrix3x3f& m)
{
    // Solves for the local scale while keeping the local rotation. The scale must be one before
    // the world matrix is read, so that the matrix holds the parents and this rotation only; its
    // inverse times m is then what the local scale has to supply. Just the diagonal is kept, so
    // any leftover rotation or shear is dropped.
    m_LocalScale = Vector3f::one;
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    inverse *= m;
    m_LocalScale = Vector3f(inverse[0], inverse[4], inverse[8]);
    UpdateScaleFlags();
    NotifyTransformChanged(kRotationAndScaleChanged);
}

Vector3f Transform::ComputePositionForLocalPoint(const Vector3f& localPoint,
                                                 const Vector3f& worldTarget) const
{
    // Shifts the position by the gap between where the point is and where it should be: with the
    // transform at x = 10, the point at 12 and the target at 20, the result is 18.
    return worldTarget - TransformPoint(localPoint) + GetPosition();
}

void Transform::MoveLocalPointTo(const Vector3f& localPoint, const Vector3f& worldTarget)
{
    SetPosition(ComputePositionForLocalPoint(localPoint, worldTarget));
}

void Transform::RotateAroundWorldAxis(const Vector3f& axis, float angle)
{
    if (!AcceptFiniteValue(*this, "rotation axis", axis) ||
        !AcceptFiniteValue(*this, "rotation angle", angle))
        return;
    // The axis is brought into this transform's own space, so the new rotation multiplies on the
    // right. The test below uses the squared length: a limit of 1e-5 means axes shorter than about
    // 0.0032 do nothing.
    Vector3f localAxis = InverseTransformDirection(axis);
    if (SqrMagnitude(localAxis) <= kRotationEpsilon)
        return;
    localAxis = Normalize(localAxis);
    m_LocalRotation = NormalizeRotation(m_LocalRotation * AxisAngleHalf(localAxis, angle));
    NotifyTransformChanged(kRotationChanged);
}

void Transform::RotateAroundLocal(const Vector3f& axis, float angle)
{
    if (SqrMagnitude(axis) > kRotationEpsilon)
        RotateAroundLocalAxis(Normalize(axis), angle);
}

void Transform::RotateAroundLocalAxis(const Vector3f& normalizedAxis, float angle)
{
    if (!AcceptFiniteValue(*this, "rotation axis", normalizedAxis) ||
        !AcceptFiniteValue(*this, "rotation angle", angle))
        return;
    // The axis is in the parent's space, hence the rotation goes on the left.
    m_LocalRotation = NormalizeRotation(AxisAngleHalf(normalizedAxis, angle) * m_LocalRotation);
    NotifyTransformChanged(kRotationChanged);
}

// --- Matrices --------------------------------------------------------------------------------

Matrix4x4f Transform::GetLocalMatrix() const
{
    Matrix4x4f local;
    if (m_LocalScaleKind != ScaleKindNone)
        local.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        local.SetTR(m_LocalPosition, m_LocalRotation);
    return local;
}

// Though const, this writes the cached matrix, kind and flag of each uncached transform on the way
// up, so it counts as a write when threads share the hierarchy.
ScaleKind Transform::ComposeLocalToWorldMatrix(Matrix4x4f& out) const
{
    if (m_HasCachedMatrix)
    {
        out = m_CachedLocalToWorld;
        return static_cast<ScaleKind>(m_CachedScaleKind);
    }

    const Transform* chain[kComposeStackSize];
    int count = 0;
    const Transform* top = this;
    // Collects uncached transforms from this one upward and stops at a cached ancestor, past the
    // root or at a full stack. In an uncached chain of 40 the stack takes 31, the recursive call
    // below composes the other 9, and the loop then works down through the 31.
    while (top != nullptr && !top->m_HasCachedMatrix && count < kComposeStackSize)
    {
        chain[count++] = top;
        top = top->GetParent();
    }
    // A deeper chain: the ancestor above the stack composes (and caches) its own matrix first.
    if (top != nullptr && !top->m_HasCachedMatrix)
    {
        Matrix4x4f unused;
        top->ComposeLocalToWorldMatrix(unused);
    }

    const Matrix4x4f* parentMatrix = top != nullptr ? &top->m_CachedLocalToWorld : nullptr;
    ScaleKind parentKind = top != nullptr ? static_cast<ScaleKind>(top->m_CachedScaleKind) : ScaleKindNone;
    for (int i = count - 1; i >= 0; --i)
    {
        const Transform& t = *chain[i];
        const Matrix4x4f local = t.GetLocalMatrix();
        if (parentMatrix != nullptr)
            MultiplyMatrices4x4(parentMatrix, &local, &t.m_CachedLocalToWorld);
        else
            t.m_CachedLocalToWorld = local;
        parentKind = CombineScaleKind(parentKind, t.GetLocalScaleKind());
        t.m_CachedScaleKind = static_cast<uint8_t>(parentKind);
        t.m_HasCachedMatrix = 1;
        parentMatrix = &t.m_CachedLocalToWorld;
    }
    out = m_CachedLocalToWorld;
    return static_cast<ScaleKind>(m_CachedScaleKind);
}

// Works from the local matrices without using the caches. Without non-uniform scale, matrix keeps
// the full transform, scaleMatrix is the identity and uniformScale is the product of the x scales:
// 2 under a parent of 3 gives 6. When the combined kind is non-uniform, matrix holds only position
// and rotation, scaleMatrix carries the rest and uniformScale is 1.
ScaleKind Transform::ComposeLocalToWorldMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                       float& uniformScale) const
{
    matrix = GetLocalMatrix();
    uniformScale = m_LocalScale.x;
    ScaleKind kind = CombineScaleKind(ScaleKindNone, GetLocalScaleKind());
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        kind = CombineScaleKind(kind, parent->GetLocalScaleKind());
        const Matrix4x4f parentLocal = parent->GetLocalMatrix();
        MultiplyMatrices4x4(&parentLocal, &matrix, &matrix);
        uniformScale *= parent->m_LocalScale.x;
    }
    if (kind & ScaleKindNonUniform)
    {
        Vector3f position;
        Quaternionf rotation;
        GetPositionAndRotation(position, rotation);
        Matrix4x4f inverseRigid;
        inverseRigid.SetTRInverse(position, rotation);
        MultiplyMatrices4x4(&inverseRigid, &matrix, &scaleMatrix);
        scaleMatrix[12] = scaleMatrix[13] = scaleMatrix[14] = 0.0f;
        matrix.SetTR(position, rotation);
        uniformScale = 1.0f;
    }
    else
    {
        scaleMatrix.SetIdentity();
    }
    return kind;
}

// --- Notification ----------------------------------------------------------------------------

void Transform::NotifyTransformChanged(int mask)
{
    // Below this transform every placement moved as well.
    WalkTransformTree(*this,
                      [this, mask](Transform& transform)
                      {
                          // The caller's mask goes out unchanged for this transform; a rotation
                          // change, for example, reaches its descendants as rotation plus
                          // position.
                          const int changed = &transform == this ? mask : mask | kPositionChanged;
                          // Cleared before the message goes out, so a handler asking for the
                          // matrix does not get this transform's outdated copy.
                          transform.m_HasCachedMatrix = 0;
                          transform.m_HasChanged = 1;
                          if (transform.m_SupportsTransformChanged)
                          {
                              MessageData data = MessageData::FromInt(changed);
                              transform.SendEngineMessage(kOnTransformChanged, data);
                          }
                          // Descendants keep the parent bit from the mask, so moving a subtree to
                          // another parent refreshes the activation of each game object in it.
                          if (changed & kParentChanged)
                          {
                              if (GameObject* gameObject = transform.GetGameObject())
                                  gameObject->RefreshActivation();
                          }
                          return 0;
                      });
}

void Transform::InvalidateCacheRecursive()
{
    WalkTransformTree(*this,
                      [](Transform& transform)
                      {
                          transform.m_HasCachedMatrix = 0;
                          transform.m_HasChanged = 1;
                          return 0;
                      });
}

// --- Object and component slots --------------------------------------------------------------

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity;
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    UpdateScaleFlags();
    // Set by hand because the notification, which does the same, is sent only when there is a game
    // object.
    m_HasCachedMatrix = 0;
    m_HasChanged = 1;
    if (GetGameObject() != nullptr)
        NotifyTransformChanged(kAllTransformChanged);
}

void Transform::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (m_RepairedOnLoad != 0)
        LogRepairedLoadedValues();
    InvalidateCacheRecursive();
    if ((mode & 1) == 0)
    {
        UpdateScaleFlags();
        NotifyTransformChanged(kRotationAndScaleChanged);
    }
}

// Data can hold what no setter lets through.
void Transform::RepairNonFiniteLoadedValues()
{
    // Each repair sets its own bit, 1, 2 or 4, matching the index of its text in
    // LogRepairedLoadedValues; a value of 5 there logs the position and scale lines.
    if (!IsFiniteValue(m_LocalPosition))
    {
        m_LocalPosition = Vector3f::zero;
        m_RepairedOnLoad |= 1;
    }
    if (!IsFiniteValue(m_LocalRotation))
    {
        m_LocalRotation = Quaternionf::identity;
        m_RepairedOnLoad |= 2;
    }
    if (!IsFiniteValue(m_LocalScale))
    {
        m_LocalScale = Vector3f::one;
        m_RepairedOnLoad |= 4;
    }
}

void Transform::LogRepairedLoadedValues()
{
    static const char* const kRepairs[] = {"m_LocalPosition was not finite; (0, 0, 0) is used",
                                           "m_LocalRotation was not finite; the identity is used",
                                           "m_LocalScale was not finite; (1, 1, 1) is used"};
    for (int i = 0; i < 3; ++i)
        if ((m_RepairedOnLoad & (1 << i)) != 0)
            ErrorStringObject(NameObjectForLog(*this) + ": " + kRepairs[i], GetInstanceID());
    m_RepairedOnLoad = 0;
}

uint32_t Transform::GetHandledMessageMask() const
{
    // The answer depends on the class IDs of the components on the game object, so it can change
    // when one is added or removed. One class with a callback is enough.
    const GameObject* gameObject = GetGameObject();
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (gameObject == nullptr || table == nullptr)
        return 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (table->HasMessageCallback(gameObject->GetComponentClassIDAtIndex(i), kOnTransformChanged))
            return kTransformChangedMessageMask;
    }
    return 0;
}

void Transform::HandledMessageMaskChanged(uint32_t mask)
{
    m_SupportsTransformChanged = mask & kTransformChangedMessageMask;
}
