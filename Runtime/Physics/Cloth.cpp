#include "Runtime/Physics/Cloth.h"

#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/HookList.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ClothRandom.h"
#include "Runtime/Physics/ExtractCollisionData.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <string>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Cloth, kAbstractClass, &Cloth::InitializeClothClass, nullptr,
                                            &Cloth::CleanupClothClass)
VORNA_IMPLEMENT_SERIALIZE(Cloth)

namespace
{
constexpr float kClothWakeCounter = 0.4f;
// Vertex numbers 0 to 0xFFFE: 0xFFFF marks a simulation vertex without a render vertex.
constexpr uint32_t kMaxClothMeshVertices = 0xFFFF;

// The map and every index list are 16-bit: a larger mesh would wrap its vertex numbers.
bool ClothMeshFitsVertexNumbers(const Mesh& mesh)
{
    if (mesh.GetVertexCount() <= kMaxClothMeshVertices)
        return true;
    ErrorStringObject(std::string("Cloth: mesh \"") + mesh.GetName() + "\" has " +
                          std::to_string(mesh.GetVertexCount()) + " vertices; a cloth takes at most " +
                          std::to_string(kMaxClothMeshVertices),
                      mesh.GetInstanceID());
    return false;
}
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
      m_Indices(MemoryLabel::Physics), m_ParentIndices(MemoryLabel::Physics),
      m_RenderPositions(MemoryLabel::Physics), m_RenderNormals(MemoryLabel::Physics),
      m_RenderIndices(MemoryLabel::Physics), m_RenderToSimulation(MemoryLabel::Physics),
      m_SimulationToRender(MemoryLabel::Physics), m_Tangents(MemoryLabel::Physics),
      m_UV0(MemoryLabel::Physics), m_UV1(MemoryLabel::Physics), m_Colors(MemoryLabel::Physics)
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
    if (m_Cloth != nullptr)
    {
        PkClothMesh* mesh = m_Cloth->getClothMesh();
        if (m_ClothScene != nullptr)
            m_ClothScene->releaseCloth(*m_Cloth);
        ReleaseClothMesh(mesh);
    }
    m_Cloth = nullptr;
    m_ClothScene = nullptr;
    m_PausedByCounter = false;
    m_VertexCount = m_WrittenVertices = m_WrittenIndices = m_WrittenParentIndices = 0;
    m_RenderVertexCount = m_ConsumedIndices = m_RenderIndexCount = 0;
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

void Cloth::UseSimulationArraysForRendering()
{
    m_ActivePositions = &m_Positions;
    m_ActiveNormals = &m_Normals;
    m_ActiveIndices = &m_Indices;
    m_RenderPositions.clear();
    m_RenderNormals.clear();
    m_RenderIndices.clear();
}

void Cloth::TransformToWorld()
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->QueryTransform() : nullptr;
    if (transform == nullptr)
        return;
    for (uint32_t i = 0; i < m_VertexCount; ++i)
    {
        m_Positions[i] = transform->TransformPoint(m_Positions[i]);
        m_Normals[i] = transform->TransformDirection(m_Normals[i]);
    }
    for (Vector4f& tangent : m_Tangents)
    {
        Vector3f direction = transform->TransformDirection(Vector3f(tangent.x, tangent.y, tangent.z));
        const float length = Magnitude(direction);
        direction = length > 1e-5f ? direction / length : Vector3f();
        tangent = Vector4f(direction.x, direction.y, direction.z, tangent.w);
    }
}

bool Cloth::SetupMeshData(bool worldSpace, bool skinned, int capacityFactor)
{
    Mesh* mesh = m_Mesh.Dereference();
    dynamic_array<uint16_t>& remap = m_RenderToSimulation;
    remap.clear();
    m_UV0.clear();
    m_UV1.clear();
    m_Colors.clear();
    m_Tangents.clear();
    UseSimulationArraysForRendering();
    if (mesh != nullptr && !ClothMeshFitsVertexNumbers(*mesh))
        mesh = nullptr;
    if (mesh == nullptr || !ExtractCollisionData(*mesh, m_Positions, m_Indices, remap) ||
        remap.size() != mesh->GetVertexCount())
    {
        remap.clear();
        m_Positions.clear();
        m_Indices.clear();
        return false;
    }
    m_VertexCount = (uint32_t)m_Positions.size();
    const uint32_t meshVertexCount = mesh->GetVertexCount();
    const VertexData& vertexData = mesh->GetVertexData();
    const bool hasUV0 = vertexData.HasChannel(kShaderChannelTexCoord0);
    const bool hasUV1 = vertexData.HasChannel(kShaderChannelTexCoord1);
    const bool hasColors = vertexData.HasChannel(kShaderChannelColor);
    const bool hasTangents = vertexData.HasChannel(kShaderChannelTangent);
    dynamic_array<Vector2f> uv0(MemoryLabel::Physics), uv1(MemoryLabel::Physics);
    dynamic_array<ColorRGBA32> colors(MemoryLabel::Physics);
    dynamic_array<Vector4f> tangents(MemoryLabel::Physics);
    if (hasUV0)
    {
        uv0.resize(meshVertexCount);
        mesh->GetUv(0, uv0.data());
    }
    if (hasUV1)
    {
        uv1.resize(meshVertexCount);
        mesh->GetUv(1, uv1.data());
    }
    if (hasColors)
    {
        colors.resize(meshVertexCount);
        mesh->GetColors32(colors.data());
    }
    if (hasTangents)
    {
        tangents.resize(meshVertexCount);
        mesh->GetTangents(tangents.data());
    }

    // The first mesh vertex of each merged group stands for it.
    m_SimulationToRender.clear();
    m_SimulationToRender.resize(m_VertexCount, 0xFFFF);
    for (size_t i = remap.size(); i-- > 0;)
        if (remap[i] < m_VertexCount)
            m_SimulationToRender[remap[i]] = (uint16_t)i;
    bool separateRenderData = skinned;
    for (size_t i = 0; i < remap.size() && !separateRenderData; ++i)
    {
        const size_t first = m_SimulationToRender[remap[i]];
        separateRenderData = (hasUV0 && !(uv0[i] == uv0[first])) || (hasUV1 && !(uv1[i] == uv1[first])) ||
                             (hasColors && !(colors[i] == colors[first]));
    }

    // The channels per render vertex: per mesh vertex with a render copy, else per merged vertex.
    const bool perMeshVertex = separateRenderData;
    const uint32_t renderVertices = perMeshVertex ? meshVertexCount : m_VertexCount;
    // Tearing adds a vertex to both numberings: neither may pass what 16 bits can name.
    const size_t vertexCapacity =
        std::min<size_t>(std::max<size_t>({(size_t)m_VertexCount * capacityFactor, (size_t)m_WrittenVertices,
                                           m_Positions.size()}),
                         kMaxClothMeshVertices - (renderVertices - m_VertexCount));
    const size_t indexCount = m_Indices.size();
    m_Normals.clear();
    m_Normals.resize(m_VertexCount, Vector3f());
    if (!vertexData.HasChannel(kShaderChannelNormal))
        WarningString("Cloth simulation requires normals!");
    else
    {
        // Each merged vertex takes the normal of the last render vertex merged into it.
        dynamic_array<Vector3f> normals(meshVertexCount, MemoryLabel::Physics);
        mesh->GetNormals(normals.data());
        for (size_t i = 0; i < remap.size() && i < normals.size(); ++i)
            if (remap[i] < m_VertexCount)
                m_Normals[remap[i]] = normals[i];
    }

    const size_t renderCapacity =
        perMeshVertex ? renderVertices + (vertexCapacity - m_VertexCount) : vertexCapacity;
    if (!skinned)
    {
        auto source = [&](uint32_t v) -> size_t { return perMeshVertex ? v : m_SimulationToRender[v]; };
        if (hasUV0)
            for (uint32_t v = 0; v < renderVertices; ++v)
                m_UV0.push_back(uv0[source(v)]);
        if (hasUV1)
            for (uint32_t v = 0; v < renderVertices; ++v)
                m_UV1.push_back(uv1[source(v)]);
        if (hasColors)
            for (uint32_t v = 0; v < renderVertices; ++v)
                m_Colors.push_back(colors[source(v)]);
        if (hasTangents)
            for (uint32_t v = 0; v < renderVertices; ++v)
                m_Tangents.push_back(tangents[source(v)]);
    }

    if (worldSpace)
        TransformToWorld();
    m_Positions.resize(vertexCapacity);
    m_Normals.resize(vertexCapacity);
    m_Indices.resize(indexCount * capacityFactor);
    m_ParentIndices.resize(capacityFactor == 2 ? vertexCapacity : 0);
    m_SimulationToRender.resize(vertexCapacity, 0xFFFF);
    m_ConsumedIndices = 0;

    if (separateRenderData && !skinned)
    {
        // Drawn from a copy with every mesh vertex, its positions and normals taken from the
        // simulation vertices; the triangles are the mesh's own.
        std::vector<int> triangles;
        mesh->GetTriangles(triangles);
        m_RenderIndices.resize_uninitialized(std::max(triangles.size(), m_Indices.size()));
        for (size_t i = 0; i < triangles.size(); ++i)
            m_RenderIndices[i] = (uint16_t)triangles[i];
        m_RenderIndexCount = (uint32_t)triangles.size();
        m_RenderPositions.resize(renderCapacity);
        m_RenderNormals.resize(renderCapacity);
        m_RenderVertexCount = meshVertexCount;
        remap.resize(renderCapacity, 0);
        for (uint32_t v = 0; v < m_RenderVertexCount; ++v)
        {
            m_RenderPositions[v] = m_Positions[remap[v]];
            m_RenderNormals[v] = m_Normals[remap[v]];
        }
        m_ActivePositions = &m_RenderPositions;
        m_ActiveNormals = &m_RenderNormals;
        m_ActiveIndices = &m_RenderIndices;
        m_ConsumedIndices = (uint32_t)indexCount;
    }
    else
    {
        // A skinned cloth keeps the map to reach its renderer's vertices; the rest need none.
        if (!skinned)
            remap.clear();
        m_RenderVertexCount = m_VertexCount;
        m_RenderIndexCount = (uint32_t)indexCount;
        m_ConsumedIndices = (uint32_t)indexCount;
    }
    if (worldSpace)
        m_WrittenVertices = m_VertexCount;
    m_WrittenIndices = (uint32_t)indexCount;
    return true;
}

void Cloth::CopyTornVertexChannels(uint32_t firstNew, uint32_t count)
{
    // A vertex made by tearing looks like the vertex it was torn from.
    auto copyFromParent = [&](auto& channel)
    {
        if (channel.empty())
            return;
        for (uint32_t k = 0; k < count; ++k)
        {
            const uint32_t simulationVertex = m_VertexCount + k;
            const uint32_t parent =
                simulationVertex < m_ParentIndices.size() ? m_ParentIndices[simulationVertex] : 0;
            const uint32_t parentRender = HasRenderMap() && parent < m_SimulationToRender.size()
                                              ? m_SimulationToRender[parent]
                                              : parent;
            const uint32_t target = firstNew + k;
            const auto value = parentRender < channel.size() ? channel[parentRender] : channel.back();
            if (target >= channel.size())
                channel.resize(target + 1, value);
            else
                channel[target] = value;
        }
    };
    copyFromParent(m_UV0);
    copyFromParent(m_UV1);
    copyFromParent(m_Colors);
    copyFromParent(m_Tangents);
}

void Cloth::ProcessMeshData()
{
    const uint32_t written = std::min<uint32_t>(m_WrittenVertices, (uint32_t)m_Positions.size());
    const bool torn = written > m_VertexCount;
    if (torn)
    {
        const uint32_t added = written - m_VertexCount;
        if (HasRenderMap())
        {
            const size_t needed = (size_t)m_RenderVertexCount + added;
            if (m_RenderToSimulation.size() < needed)
                m_RenderToSimulation.resize(needed, 0);
            if (m_RenderPositions.size() < needed)
            {
                m_RenderPositions.resize(needed, Vector3f());
                m_RenderNormals.resize(needed, Vector3f());
            }
            for (uint32_t k = 0; k < added; ++k)
            {
                m_RenderToSimulation[m_RenderVertexCount + k] = (uint16_t)(m_VertexCount + k);
                if (m_VertexCount + k < m_SimulationToRender.size())
                    m_SimulationToRender[m_VertexCount + k] = (uint16_t)(m_RenderVertexCount + k);
            }
        }
        CopyTornVertexChannels(m_RenderVertexCount, added);
        m_VertexCount = written;
        m_RenderVertexCount += added;
    }
    const uint32_t writtenIndices = std::min<uint32_t>(m_WrittenIndices, (uint32_t)m_Indices.size());
    if (HasRenderMap() && m_ActivePositions == &m_RenderPositions)
    {
        // Tearing gives a triangle's corner a new vertex in place: the render triangle of the
        // same place takes the render vertex of it.
        if (torn)
            for (uint32_t i = 0;
                 i < std::min(m_RenderIndexCount, std::min(m_ConsumedIndices, writtenIndices)); ++i)
            {
                const uint16_t simulationVertex = m_Indices[i];
                const uint16_t renderVertex = m_RenderIndices[i];
                if (renderVertex < m_RenderToSimulation.size() &&
                    m_RenderToSimulation[renderVertex] != simulationVertex &&
                    simulationVertex < m_SimulationToRender.size() &&
                    m_SimulationToRender[simulationVertex] != 0xFFFF)
                    m_RenderIndices[i] = m_SimulationToRender[simulationVertex];
            }
        for (uint32_t v = 0; v < m_RenderVertexCount; ++v)
        {
            const uint16_t simulationVertex = m_RenderToSimulation[v];
            m_RenderPositions[v] = m_Positions[simulationVertex];
            m_RenderNormals[v] = m_Normals[simulationVertex];
        }
        // The kit's new triangles name simulation vertices: each becomes a render vertex of it.
        if (writtenIndices > m_ConsumedIndices)
        {
            const size_t needed = (size_t)m_RenderIndexCount + (writtenIndices - m_ConsumedIndices);
            if (m_RenderIndices.size() < needed)
                m_RenderIndices.resize(needed, 0);
            for (uint32_t i = m_ConsumedIndices; i < writtenIndices; ++i)
            {
                const uint16_t index = m_Indices[i];
                m_RenderIndices[m_RenderIndexCount++] =
                    index < m_SimulationToRender.size() && m_SimulationToRender[index] != 0xFFFF
                        ? m_SimulationToRender[index]
                        : index;
            }
            m_ConsumedIndices = writtenIndices;
        }
    }
    else if (!HasRenderMap())
    {
        m_ConsumedIndices = m_RenderIndexCount = writtenIndices;
        m_RenderVertexCount = m_VertexCount;
    }
}

void Cloth::ReleaseClothMesh(PkClothMesh* mesh)
{
    PkSdk* sdk = PkGetPhysicsSdk();
    if (mesh != nullptr && sdk != nullptr)
        sdk->releaseClothMesh(*mesh);
}

PkClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PkSdk* sdk = PkGetPhysicsSdk();
    if (sdk == nullptr)
        return nullptr;
    // The mesh's own triangles: the index buffer beyond them is room for tearing.
    PkClothMeshDesc desc;
    desc.numVertices = m_VertexCount;
    desc.numTriangles = std::min<uint32_t>(m_WrittenIndices, (uint32_t)m_Indices.size()) / 3;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_Positions.data();
    desc.triangles = m_Indices.data();
    desc.flags = kPkMesh16BitIndices | (tearable ? kPkClothMeshTearable : 0u);
    MemoryStream stream(nullptr, 0);
    if (!PkCookClothMesh(desc, stream))
    {
        ErrorString("Failed cooking cloth");
        return nullptr;
    }
    return sdk->createClothMesh(stream);
}

void Cloth::SetupClothDesc(PkClothDesc& desc, bool tearable)
{
    desc.clothMesh = CookClothMesh(tearable);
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
