#pragma once

// The base of the cloth components: turns a mesh into a kit cloth and keeps the simulated
// vertices for drawing. It holds what both kinds share (stiffness, damping, thickness, gravity,
// self-collision, a constant and a random acceleration), prepares the simulation data and the
// render data from the mesh, fills the common part of the kit's description, turns what the kit
// wrote into render data and pauses the kit cloth while it is disabled or unseen.
//
// The simulation data has one vertex per distinct position. When the mesh's vertices that share
// a position differ in texture coordinates or colour, the render data is a separate copy with one
// vertex per mesh vertex, mapped to its simulation vertex; otherwise the simulation arrays are
// drawn directly. Main thread only.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Mesh;
class PkCloth;
class PkClothMesh;
class PkScene;
struct PkClothDesc;

class Cloth : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183)
  public:
    Cloth(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;

    // Turns the kit's latest output into render data.
    virtual void ProcessMeshData();
    // Builds the kit cloth of the kind.
    virtual void Create() = 0;
    // Releases the kit cloth.
    virtual void Cleanup();
    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    // One more (suspend) or one fewer pause request; the kit cloth runs only at none.
    void SetSuspended(bool suspend);
    int GetPauseCount() const { return m_PauseCount; }

    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetBendingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetStretchingStiffness(float value);
    float GetDamping() const { return m_Damping; }
    void SetDamping(float value);
    float GetThickness() const { return m_Thickness; }
    void SetThickness(float value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetSelfCollision(bool value);
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    // The constant acceleration plus a random one within the amplitude on each axis.
    Vector3f DrawAcceleration() const;

    PkCloth* GetKitCloth() const { return m_Cloth; }
    bool GetWakeUp() const { return m_WakeUp; }
    const dynamic_array<Vector3f>& GetSimulationPositions() const { return m_Positions; }
    const dynamic_array<Vector3f>& GetSimulationNormals() const { return m_Normals; }
    const dynamic_array<uint16_t>& GetSimulationIndices() const { return m_Indices; }
    uint32_t GetSimulationVertexCount() const { return m_VertexCount; }
    // Vertices the kit wrote since the output was last consumed (set to 0 by the drawing side).
    uint32_t GetWrittenVertexCount() const { return m_WrittenVertices; }
    void ConsumeWrittenVertices() { m_WrittenVertices = 0; }

    // What is drawn: positions, normals and triangles in the render vertices' numbering.
    const Vector3f* GetRenderPositions() const { return m_ActivePositions->data(); }
    const Vector3f* GetRenderNormals() const { return m_ActiveNormals->data(); }
    const uint16_t* GetRenderIndices() const { return m_ActiveIndices->data(); }
    uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    bool HasRenderMap() const { return !m_RenderToSimulation.empty(); }
    const dynamic_array<uint16_t>& GetRenderToSimulation() const { return m_RenderToSimulation; }
    // One entry per render vertex when the mesh has the channel, else empty.
    const dynamic_array<Vector2f>& GetUV0() const { return m_UV0; }
    const dynamic_array<Vector2f>& GetUV1() const { return m_UV1; }
    const dynamic_array<Vector4f>& GetTangents() const { return m_Tangents; }
    // Also resized by the renderer (opaque white) when the mesh has none.
    dynamic_array<ColorRGBA32>& GetColors() { return m_Colors; }

    VORNA_DECLARE_SERIALIZE(Cloth)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    static void InitializeClothClass();
    static void CleanupClothClass();

  protected:
    ~Cloth() override;

    // The simulation data from the mesh: merged positions (in world space when asked), triangles
    // and normals, the buffers sized for capacityFactor times the vertices, and the render data
    // (for skinned cloth only the map: its drawn vertices belong to the skinned renderer). False
    // when the mesh cannot be read as triangles.
    bool SetupMeshData(bool worldSpace, bool skinned, int capacityFactor);
    // The kit's cloth mesh of the simulation data; null (logged) when cooking fails.
    PkClothMesh* CookClothMesh(bool tearable);
    // The shared part of the kit's description: the cooked mesh, the receive buffers and the
    // settings. The mesh is null when cooking failed.
    void SetupClothDesc(PkClothDesc& desc, bool tearable);
    // After a refused description: the cooked mesh goes too.
    static void ReleaseClothMesh(PkClothMesh* mesh);
    // Out-of-range settings are clamped, each with its error.
    static void SettingError(const char* message);
    // Into [0, 1]; zeroAllowed says whether 0 itself is in range.
    static float ClampUnit(float value, bool zeroAllowed);
    static float ClampNotNegative(float value);
    static uint32_t WithFlag(uint32_t flags, uint32_t flag, bool on);
    // Records a settings change, so the next fixed step wakes the kit cloth.
    template <class T> void StoreSetting(T& field, T value);

    PPtr<Mesh> m_Mesh;
    PkCloth* m_Cloth = nullptr;
    PkScene* m_ClothScene = nullptr;
    int m_PauseCount = 0;
    bool m_PausedByCounter = false;
    bool m_WakeUp = false;

    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    // What the kit writes after each step, and how much of it.
    dynamic_array<Vector3f> m_Positions;
    dynamic_array<Vector3f> m_Normals;
    dynamic_array<uint16_t> m_Indices;
    dynamic_array<uint16_t> m_ParentIndices;
    uint32_t m_VertexCount = 0;
    uint32_t m_WrittenVertices = 0;
    uint32_t m_WrittenIndices = 0;
    uint32_t m_WrittenParentIndices = 0;

    // The render copy; the active pointers name it, or the simulation arrays without one.
    dynamic_array<Vector3f> m_RenderPositions;
    dynamic_array<Vector3f> m_RenderNormals;
    dynamic_array<uint16_t> m_RenderIndices;
    dynamic_array<uint16_t> m_RenderToSimulation;
    // A render vertex of each simulation vertex, for the channels of vertices made by tearing.
    dynamic_array<uint16_t> m_SimulationToRender;
    dynamic_array<Vector4f> m_Tangents;
    dynamic_array<Vector2f> m_UV0;
    dynamic_array<Vector2f> m_UV1;
    dynamic_array<ColorRGBA32> m_Colors;
    const dynamic_array<Vector3f>* m_ActivePositions = &m_Positions;
    const dynamic_array<Vector3f>* m_ActiveNormals = &m_Normals;
    const dynamic_array<uint16_t>* m_ActiveIndices = &m_Indices;
    uint32_t m_RenderVertexCount = 0;
    uint32_t m_ConsumedIndices = 0;
    uint32_t m_RenderIndexCount = 0;

  private:
    void UseSimulationArraysForRendering();
    // The simulation positions and normals, and the tangents, into world space.
    void TransformToWorld();
    void CopyTornVertexChannels(uint32_t firstNew, uint32_t count);
};

VORNA_DECLARE_CLASS_REGISTRAR(Cloth)

template <class TransferFunction> void Cloth::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

template <class T> void Cloth::StoreSetting(T& field, T value)
{
    if (field != value)
        m_WakeUp = true;
    field = value;
}
