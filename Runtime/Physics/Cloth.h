#pragma once

// The base of the cloth components: turns a mesh into a kit cloth and keeps the simulated
// vertices for drawing. It holds what both kinds share (stiffness, damping, thickness, gravity,
// self-collision, a constant and a random acceleration), prepares the simulation data from the
// mesh, fills the common part of the kit's description and pauses the kit cloth while it is
// disabled or unseen. Main thread only.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Mesh;
class PkCloth;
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

    VORNA_DECLARE_SERIALIZE(Cloth)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    static void InitializeClothClass();
    static void CleanupClothClass();

  protected:
    ~Cloth() override;

    // The simulation data from the mesh: merged positions (in world space when asked), triangles
    // and normals, the buffers sized for capacityFactor times the vertices. False when the mesh
    // cannot be read as triangles.
    bool SetupMeshData(bool worldSpace, int capacityFactor);
    // The shared part of the kit's description: the mesh, the receive buffers and the settings.
    void SetupClothDesc(PkClothDesc& desc);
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
