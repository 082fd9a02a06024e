#pragma once

// The base of the 2D colliders: the Box2D fixtures built from the collider's shape, on the body
// of the nearest active Rigidbody2D on the game object or above it, or on the static ground
// body. The shape is expressed in that body's frame, so the fixtures are rebuilt whenever the
// transform, the settings or the owning body change.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

struct AABB;
class Rigidbody2D;
class Transform;
class b2Body;
class b2Fixture;
class b2Shape;
struct MessageData;

// Transform change flags the 2D components read.
enum Transform2DChange : uint32_t
{
    kTransform2DPositionChanged = 0x1,
    kTransform2DRotationChanged = 0x2,
    kTransform2DScaleChanged = 0x8,
    kTransform2DParentChanged = 0x20,
};

class Collider2D : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53)
  public:
    Collider2D(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    PhysicsMaterial2D* GetMaterial() const { return m_Material.Dereference(); }
    // Takes effect at the next rebuild.
    void SetMaterial(PhysicsMaterial2D* material) { m_Material = material; }
    int32_t GetMaterialInstanceID() const { return m_Material.GetInstanceID(); }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);

    const dynamic_array<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    // The body of the fixtures when it is not static, else null.
    Rigidbody2D* GetAttachedRigidbody() const;
    // The point lies inside one of the fixtures.
    bool OverlapPoint(const Vector2f& point) const;

    void Recreate(bool keepContacts, const Rigidbody2D* skip = nullptr);
    void DestroyFixtures(bool keepContacts);
    virtual void CreateFixtures(const Rigidbody2D* skip) = 0;

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnLayersChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Collider2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Collider2D() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    Transform* GetTransform() const;
    // The local bounds of the game object's renderer or mesh, which a new collider fits itself
    // to; false without any.
    bool GetFitBounds(AABB& bounds) const;
    // The body that carries the fixtures and the matrix from the collider's space to its frame.
    b2Body* FindAttachedBody(const Rigidbody2D* skip, Matrix4x4f& toBody) const;
    // The same for building fixtures: null while the collider is not active in the hierarchy.
    b2Body* FindFixtureBody(const Rigidbody2D* skip, Matrix4x4f& toBody) const;
    // One fixture per shape on the body, with the material and trigger setting.
    void CreateFixturesFromDefinition(b2Body* body, const b2Shape* const* shapes, int count);

  private:
    void TransformChanged(uint32_t flags);
    // The fixtures' filter follows the game object's layer.
    void LayersChanged();

    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    dynamic_array<b2Fixture*> m_Fixtures;
};
VORNA_DECLARE_CLASS_REGISTRAR(Collider2D)

// x and y of the matrix times (p.x, p.y, 0, 1).
Vector2f MapPoint2D(const Matrix4x4f& matrix, const Vector2f& point);

template <class TransferFunction> void Collider2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}
