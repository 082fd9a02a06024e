#pragma once

// Makes the mesh of the skinned mesh renderer on the same game object behave like cloth around
// its animated shape: each vertex is pulled towards its skinned position and may stray from it
// only within its coefficients' maximum distance (faded in over a short time when enabled), and
// the cloth answers the root bone's movement. It is simulated in one of the cloth scenes, once a
// frame on a worker; the skinned vertices come in before the step and the simulated ones go back
// into the renderer's output after it. Main thread except WriteSkinnedOutput.

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothConstrainCoefficients.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class SkinnedMeshRenderer;

class SkinnedCloth : public Cloth
{
    VORNA_DECLARE_OBJECT_CLASS(SkinnedCloth, Cloth, 163)
  public:
    SkinnedCloth(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void Create() override;
    void Cleanup() override;
    void SetEnabled(bool enabled) override;
    void LateUpdate() override;

    // The renderer's skinned vertices of this frame (normals and tangents may be null), stride in
    // bytes; the simulated ones are written back into the same buffers after the step.
    void SetSkinnedInput(Vector3f* positions, Vector3f* normals, Vector4f* tangents, int stride);
    // In the cloth-scene job, after the scene's results were fetched.
    void WriteSkinnedOutput();
    // Hands the coefficients, scaled by the fade, to the kit cloth.
    void ApplyCoefficients();
    // The acceleration LateUpdate asked for this frame, before the cloth scene's time scale.
    const Vector3f& GetRequestedAcceleration() const { return m_RequestedAcceleration; }
    // Its scene was released with the kit cloth in it.
    void ForgetKitCloth();

    dynamic_array<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetWorldVelocityScale() const { return m_WorldVelocityScale; }
    void SetWorldVelocityScale(float value) { m_WorldVelocityScale = value; }
    float GetWorldAccelerationScale() const { return m_WorldAccelerationScale; }
    void SetWorldAccelerationScale(float value) { m_WorldAccelerationScale = value; }
    float GetFade() const { return m_Fade; }
    float GetFadeTarget() const { return m_FadeTarget; }

    VORNA_DECLARE_SERIALIZE(SkinnedCloth)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~SkinnedCloth() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    SkinnedMeshRenderer* GetRenderer() const;
    // The root bone's world position, or the origin without a renderer.
    Vector3f GetRootPosition() const;
    void RestartFollowing();

    float m_Fade = 0.0f;
    float m_FadeTarget = 1.0f;
    float m_FadeTime = 0.1f;
    bool m_Teleport = true;
    Vector3f* m_OutputPositions = nullptr;
    Vector3f* m_OutputNormals = nullptr;
    Vector4f* m_OutputTangents = nullptr;
    Matrix3x3f m_InverseRootRotation;
    int m_OutputStride = 0;
    uint32_t m_CreatedVertexCount = 0;
    Vector3f m_PreviousRootPosition;
    Vector3f m_PreviousRootMotion;
    Vector3f m_RequestedAcceleration;
    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1.0f;
    BehaviourListNode m_LateUpdateNode;
    dynamic_array<ClothConstrainCoefficients> m_Coefficients{MemoryLabel::Physics};
    dynamic_array<ClothConstrainCoefficients> m_FadedCoefficients{MemoryLabel::Physics};
};
VORNA_DECLARE_CLASS_REGISTRAR(SkinnedCloth)

template <class TransferFunction> void SkinnedCloth::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_WorldVelocityScale, "m_WorldVelocityScale");
    transfer.Transfer(m_WorldAccelerationScale, "m_WorldAccelerationScale");
    transfer.Transfer(m_Coefficients, "m_Coefficients");
}
