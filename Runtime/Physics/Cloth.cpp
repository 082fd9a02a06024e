#include "Runtime/Physics/Cloth.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ClothRandom.h"
#include "Runtime/Physics/ExtractCollisionData.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Cloth, kAbstractClass, &Cloth::InitializeClothClass, nullptr,
                                            &Cloth::CleanupClothClass)
VORNA_IMPLEMENT_SERIALIZE(Cloth)

namespace
{
constexpr float kClothWakeCounter = 0.4f;

} // namespace

void Cloth::SettingError(const char* message)
{
    // The settings' messages carry no source position.
    ReportLogMessage(message, 0, "", 0, kLogModeError);
}

float Cloth::ClampUnit(float value, bool zeroAllowed)
{
    if (zeroAllowed ? value < 0.0f : value <= 0.0f)
    {
        SettingError(zeroAllowed ? "value must be greater than or equal to 0"
                                 : "value must be greater than 0");
        return 0.0f;
    }
    if (value > 1.0f)
    {
        SettingError("value must be smaller than or equal to 1");
        return 1.0f;
    }
    return value;
}

float Cloth::ClampNotNegative(float value)
{
    if (value >= 0.0f)
        return value;
    SettingError("value must be greater than or equal to 0");
    return 0.0f;
}

uint32_t Cloth::WithFlag(uint32_t flags, uint32_t flag, bool on)
{
    return on ? (flags | flag) : (flags & ~flag);
}

Cloth::Cloth(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Positions(MemoryLabel::Physics), m_Normals(MemoryLabel::Physics),
      m_Indices(MemoryLabel::Physics), m_ParentIndices(MemoryLabel::Physics)
{
}

Cloth::~Cloth()
{
    Cleanup();
}

void Cloth::InitializeClothClass()
{
    ClothRandom::Reseed();
    GetGlobalHookTable()[kDidLoadLevelHook].Register(&ClothRandom::Reseed);
}

void Cloth::CleanupClothClass()
{
    GetGlobalHookTable()[kDidLoadLevelHook].Unregister(&ClothRandom::Reseed);
}

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = Vector3f();
    m_RandomAcceleration = Vector3f();
}

void Cloth::FinishLoading(int mode)
{
    if (m_Cloth != nullptr)
    {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Super::FinishLoading(mode);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        Cleanup();
    else if (m_Cloth != nullptr)
        m_WakeUp = true;
    else
        Create();
    if (!GetEnabled() || m_PauseCount != 0)
        PauseSimulation();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Cloth::Cleanup()
{
    if (m_Cloth != nullptr && m_ClothScene != nullptr)
        m_ClothScene->releaseCloth(*m_Cloth);
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
    m_PausedByCounter = false;
    m_VertexCount = m_WrittenVertices = m_WrittenIndices = m_WrittenParentIndices = 0;
}

Vector3f Cloth::DrawAcceleration() const
{
    const float u1 = ClothRandom::NextFloat();
    const float u2 = ClothRandom::NextFloat();
    const float u3 = ClothRandom::NextFloat();
    return m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * (1.0f - 2.0f * u1),
                                             m_RandomAcceleration.y * (1.0f - 2.0f * u2),
                                             m_RandomAcceleration.z * (1.0f - 2.0f * u3));
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        m_Cloth->setExternalAcceleration(DrawAcceleration());
        if (m_WakeUp && !m_PausedByCounter)
            m_Cloth->wakeUp(kClothWakeCounter);
    }
    m_WakeUp = false;
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    SetSuspended(!enabled);
}

void Cloth::SetSuspended(bool suspend)
{
    m_PauseCount += suspend ? 1 : -1;
    if (m_Cloth == nullptr)
        return;
    if (m_PauseCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    if (m_Cloth == nullptr || m_Cloth->isSleeping())
        return;
    m_PausedByCounter = true;
    m_Cloth->putToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_PausedByCounter)
        return;
    m_PausedByCounter = false;
    if (m_Cloth != nullptr)
        m_Cloth->wakeUp(kClothWakeCounter);
}

void Cloth::SetThickness(float value)
{
    if (value <= 0.0f)
    {
        SettingError("value must be greater than 0");
        value = 0.0f;
    }
    StoreSetting(m_Thickness, value);
    if (m_Cloth != nullptr)
    {
        m_Cloth->setThickness(value);
        m_Cloth->setSelfCollisionThickness(value);
    }
}

void Cloth::SetBendingStiffness(float value)
{
    StoreSetting(m_BendingStiffness, ClampUnit(value, true));
    if (m_Cloth == nullptr)
        return;
    if (m_BendingStiffness > 0.0f)
        m_Cloth->setBendingStiffness(m_BendingStiffness);
    m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothBending, m_BendingStiffness > 0.0f));
}

void Cloth::SetStretchingStiffness(float value)
{
    StoreSetting(m_StretchingStiffness, ClampUnit(value, false));
    if (m_Cloth != nullptr)
        m_Cloth->setStretchingStiffness(m_StretchingStiffness);
}

void Cloth::SetDamping(float value)
{
    StoreSetting(m_Damping, ClampUnit(value, true));
    if (m_Cloth == nullptr)
        return;
    if (m_Damping > 0.0f)
        m_Cloth->setDampingCoefficient(m_Damping);
    m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothDamping, m_Damping > 0.0f));
}

void Cloth::SetUseGravity(bool value)
{
    StoreSetting(m_UseGravity, value);
    if (m_Cloth != nullptr)
        m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothGravity, value));
}

void Cloth::SetSelfCollision(bool value)
{
    StoreSetting(m_SelfCollision, value);
    if (m_Cloth != nullptr)
        m_Cloth->setFlags(WithFlag(m_Cloth->getFlags(), kPkClothSelfCollision, value));
}

bool Cloth::SetupMeshData(bool worldSpace, int capacityFactor)
{
    Mesh* mesh = m_Mesh.Dereference();
    dynamic_array<uint16_t> remap(MemoryLabel::Physics);
    if (mesh == nullptr || !ExtractCollisionData(*mesh, m_Positions, m_Indices, remap))
        return false;
    m_VertexCount = (uint32_t)m_Positions.size();
    const size_t vertexCapacity = std::max<size_t>(
        {(size_t)m_VertexCount * capacityFactor, (size_t)m_WrittenVertices, m_Positions.size()});
    const size_t indexCount = m_Indices.size();
    m_Normals.clear();
    m_Normals.resize(m_VertexCount, Vector3f());
    if (!mesh->GetVertexData().HasChannel(kShaderChannelNormal))
        WarningString("Cloth simulation requires normals!");
    else
    {
        // Each merged vertex takes the normal of the last render vertex merged into it.
        dynamic_array<Vector3f> normals(mesh->GetVertexCount(), MemoryLabel::Physics);
        mesh->GetNormals(normals.data());
        for (size_t i = 0; i < remap.size() && i < normals.size(); ++i)
            if (remap[i] < m_VertexCount)
                m_Normals[remap[i]] = normals[i];
    }
    if (worldSpace)
        if (Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr)
            for (uint32_t i = 0; i < m_VertexCount; ++i)
            {
                m_Positions[i] = transform->TransformPoint(m_Positions[i]);
                m_Normals[i] = transform->TransformDirection(m_Normals[i]);
            }
    m_Positions.resize(vertexCapacity);
    m_Normals.resize(vertexCapacity);
    m_Indices.resize(indexCount * capacityFactor);
    m_ParentIndices.resize(capacityFactor == 2 ? vertexCapacity : 0);
    m_WrittenVertices = m_VertexCount;
    return true;
}

void Cloth::SetupClothDesc(PkClothDesc& desc)
{
    desc.points = m_Positions.data();
    desc.numVertices = m_VertexCount;
    desc.triangles = m_Indices.data();
    desc.numTriangles = (uint32_t)(m_Indices.size() / 3);
    PkClothMeshData& data = desc.meshData;
    data.positions = m_Positions.data();
    data.normals = m_Normals.data();
    data.maxVertices = (uint32_t)m_Positions.size();
    data.numVertices = &m_WrittenVertices;
    data.indices = m_Indices.data();
    data.maxIndices = (uint32_t)m_Indices.size();
    data.numIndices = &m_WrittenIndices;
    if (!m_ParentIndices.empty())
    {
        data.parentIndices = m_ParentIndices.data();
        data.maxParentIndices = (uint32_t)m_ParentIndices.size();
        data.numParentIndices = &m_WrittenParentIndices;
    }
    GameObject* gameObject = GetGameObject();
    desc.collisionGroup = gameObject != nullptr ? (uint16_t)gameObject->GetLayer() : 0;
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    desc.flags = WithFlag(desc.flags, kPkClothBending, m_BendingStiffness > 0.0f);
    desc.flags = WithFlag(desc.flags, kPkClothDamping, m_Damping > 0.0f);
    desc.flags = WithFlag(desc.flags, kPkClothGravity, m_UseGravity);
    desc.flags = WithFlag(desc.flags, kPkClothSelfCollision, m_SelfCollision);
}
