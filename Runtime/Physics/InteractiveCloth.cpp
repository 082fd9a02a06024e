/*
 * Keeps the settings of a free cloth and carries them to a kit cloth. Create drops the old cloth,
 * prepares the mesh data, fills a description, makes the new cloth and hangs it on the stored
 * colliders. The setters store a limited value and update the living cloth, or call Create where
 * the kit fixes the property at creation. CheckTear notices a tear by the grown vertex count, and
 * m_Torn then keeps the pressure off until the next Create.
 */
#include "Runtime/Physics/InteractiveCloth.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(InteractiveCloth, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(InteractiveCloth)

InteractiveCloth::InteractiveCloth(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_FixedUpdateNode(this)
{
}

// Out of line: both need the mesh's class, which the header leaves out.
Mesh* InteractiveCloth::GetMesh() const
{
    return m_Mesh.Dereference();
}

void InteractiveCloth::SetMesh(Mesh* mesh)
{
    // Only stores the reference: a living cloth keeps its old mesh until Create runs.
    // FinishLoading finds the difference by comparing with m_CreationMesh.
    m_Mesh = mesh;
}

InteractiveCloth::~InteractiveCloth()
{
    // The node must be off the manager's list before this object's memory goes.
    m_FixedUpdateNode.Unlink();
}

void InteractiveCloth::Reset()
{
    Super::Reset();
    // These repeat the initial values in the class, so a changed default has to be changed in both
    // places.
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_TearFactor = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
}

void InteractiveCloth::RegisterWithManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void InteractiveCloth::UnregisterFromManager()
{
    m_FixedUpdateNode.Unlink();
}

void InteractiveCloth::FinishLoading(int mode)
{
    // Loading may have replaced the mesh under a living cloth, which still has the shape of
    // m_CreationMesh.
    if (m_Cloth != nullptr && m_Mesh != m_CreationMesh)
        Create();
    // Loaded values went straight into the members. Passing each through its setter applies the
    // limits and brings a living cloth in line; the tear factor and the density may rebuild it on
    // the way.
    SetFriction(m_Friction);
    SetPressure(m_Pressure);
    SetCollisionResponse(m_CollisionResponse);
    SetAttachmentTearFactor(m_AttachmentTearFactor);
    SetAttachmentResponse(m_AttachmentResponse);
    SetTearFactor(m_TearFactor);
    SetDensity(m_Density);
    Super::FinishLoading(mode);
}

void InteractiveCloth::FillClothDesc(PkClothDesc& desc) const
{
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    // The kit gets the stored factor plus 1, so 0.5 becomes 1.5. Zero means not tearable and
    // leaves the description's own value alone.
    if (m_TearFactor > 0.0f)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    // A feature is on when its value is above zero. The setters use the same tests on a living
    // cloth, so both places have to change together.
    desc.flags = WithFlag(desc.flags, kPkClothPressure, m_Pressure > 0.0f);
    desc.flags = WithFlag(desc.flags, kPkClothTwoWay, m_CollisionResponse > 0.0f);
    desc.flags = WithFlag(desc.flags, kPkClothTearable, m_TearFactor > 0.0f);
}

void InteractiveCloth::Create()
{
    // Runs before any of the early returns, so a Create that fails does not keep the old cloth.
    Cleanup();
    m_CreationMesh = m_Mesh;
    if (m_Mesh.Dereference() == nullptr)
        return;
    // A new cloth starts whole, which lets SetPressure inflate it again.
    m_Torn = false;
    if (!SetupMeshData(true, false, m_TearFactor > 0.0f ? 2 : 1))
        return;
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    PkClothDesc desc;
    // Interactive cloth meshes are always cooked tearable, so tearing can be switched on later.
    SetupClothDesc(desc, true);
    // SetupClothDesc hands over the cloth mesh in the description; with none there is nothing to
    // release yet.
    if (desc.clothMesh == nullptr)
        return;
    FillClothDesc(desc);
    // A refused description leaves the component without a kit cloth (the kit says why).
    m_Cloth = scene->createCloth(desc);
    if (m_Cloth == nullptr)
    {
        // No cloth took over the mesh, so it has to be released here or it would leak.
        ReleaseClothMesh(desc.clothMesh);
        return;
    }
    m_ClothScene = scene;
    // Has to follow the creation, since AttachToCollider does nothing without m_Cloth. Its result
    // is not used: a collider without a shape is passed over and the others still attach.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider.Dereference(), attachment.m_Tearable,
                         attachment.m_TwoWayInteraction);
}

bool InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay)
{
    // An empty entry in the list counts as done, not as a failure.
    if (collider == nullptr)
        return true;
    PkShape* shape = collider->GetShape();
    if (m_Cloth == nullptr || shape == nullptr)
        return false;
    // Bit 0 asks for two-way interaction and bit 1 for a tearable attachment; both together give
    // 3.
    m_Cloth->attachToShape(*shape, (twoWay ? 1u : 0u) | (tearable ? 2u : 0u));
    m_WakeUp = true;
    return true;
}

void InteractiveCloth::CheckTear()
{
    // Tearing splits vertices, so the kit then writes more than the mesh had: with 100 to begin
    // with, 100 written is whole and 101 is torn.
    if (m_Cloth == nullptr || m_WrittenVertices <= m_VertexCount)
        return;
    // A torn cloth is open: it loses its pressure for good.
    m_Torn = true;
    m_Cloth->setFlags(m_Cloth->getFlags() & ~(uint32_t)kPkClothPressure);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    CheckTear();
    // Culling keeps the bounds of the last upload: a cloth that moves while unseen (or kept
    // simulating off screen) tells its renderer, which would otherwise never see it come back.
    if (m_WrittenVertices > 0)
        if (GameObject* gameObject = GetGameObject())
            if (ClothRenderer* renderer = static_cast<ClothRenderer*>(
                    gameObject->FindComponentDerivedFrom(ClothRenderer::kClassID)))
                renderer->ClothMoved();
}

void InteractiveCloth::ProcessMeshData()
{
    // Checked here as well as in FixedUpdate, so m_Torn is up to date before the base handles the
    // data.
    CheckTear();
    Super::ProcessMeshData();
}

void InteractiveCloth::PauseSimulation()
{
    Super::PauseSimulation();
    // Adds two flags and keeps the rest. ResumeSimulation clears the same two, so the pair must
    // stay matched.
    if (m_Cloth != nullptr)
        m_Cloth->setFlags(m_Cloth->getFlags() | kPkClothStatic | kPkClothDisableCollision);
}

void InteractiveCloth::ResumeSimulation()
{
    Super::ResumeSimulation();
    if (m_Cloth != nullptr)
        m_Cloth->setFlags(m_Cloth->getFlags() & ~(uint32_t)(kPkClothStatic | kPkClothDisableCollision));
}

void InteractiveCloth::SetFriction(float value)
{
    // The stored value is what goes to the kit below, so the cloth and the getter agree after
    // limiting.
    StoreSetting(m_Friction, ClampUnit(value, true));
    if (m_Cloth != nullptr)
        m_Cloth->setFriction(m_Friction);
}

void InteractiveCloth::SetDensity(float value)
{
    if (value <= 0.0f)
    {
        SettingError("value must be greater than 0");
        value = 0.0f;
    }
    // The comparison below spares a rebuild when the cloth already has this density, as when
    // FinishLoading passes an unchanged value.
    StoreSetting(m_Density, value);
    // The kit fixes the density when it makes the cloth.
    if (m_Cloth != nullptr && m_Cloth->getDensity() != m_Density)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    StoreSetting(m_Pressure, ClampNotNegative(value));
    if (m_Cloth == nullptr)
        return;
    // A torn cloth still stores the new pressure but stays without it; the value takes effect
    // after the next Create.
    const bool pressurised = m_Pressure > 0.0f && !m_Torn;
    if (pressurised)
        m_Cloth->setPressure(m_Pressure);
    m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothPressure, pressurised));
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    StoreSetting(m_CollisionResponse, ClampNotNegative(value));
    if (m_Cloth == nullptr)
        return;
    // At zero the coefficient is left as it was, since clearing the flag already turns the effect
    // off.
    if (m_CollisionResponse > 0.0f)
        m_Cloth->setCollisionResponseCoefficient(m_CollisionResponse);
    m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothTwoWay, m_CollisionResponse > 0.0f));
}

void InteractiveCloth::SetTearFactor(float value)
{
    // Going from 0 to 0.5 or back rebuilds the cloth, while 0.5 to 0.8 only sends 1.8 to the
    // living one.
    StoreSetting(m_TearFactor, ClampNotNegative(value));
    if (m_Cloth == nullptr)
        return;
    // Tearable or not is fixed when the kit makes the cloth.
    if (((m_Cloth->getFlags() & kPkClothTearable) != 0) != (m_TearFactor > 0.0f))
        Create();
    else if (m_TearFactor > 0.0f)
        m_Cloth->setTearFactor(m_TearFactor + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    StoreSetting(m_AttachmentTearFactor, ClampNotNegative(value));
    if (m_Cloth != nullptr && m_AttachmentTearFactor > 0.0f)
        m_Cloth->setAttachmentTearFactor(m_AttachmentTearFactor + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    StoreSetting(m_AttachmentResponse, ClampUnit(value, true));
    if (m_Cloth != nullptr)
        m_Cloth->setAttachmentResponseCoefficient(m_AttachmentResponse);
}
