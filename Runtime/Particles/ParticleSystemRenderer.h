#pragma once

// Draws the particles of the particle system on its game object (and of descendants that have a
// system but no renderer of their own): camera-facing or oriented quads through the device's
// streaming buffer, or one copy of a mesh per particle. It sorts on request, clamps quads to a
// share of the viewport, and gives the render manager the particles' bounds. Main thread; it
// waits for the particle jobs before reading particles.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSorting.h"

#include <cstddef>
#include <cstdint>

class Mesh;
class ParticleArrays;
class ParticleSystem;
struct MinMaxAABB;

class ParticleSystemRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199)
  public:
    static constexpr size_t kMaxQuadsPerChunk = kParticleMaxQuadsPerChunk;

    ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode);

    // Rebuilds the mesh cache.
    void FinishLoading(int mode) override;
    // The largest size not below 0, the normal direction in [0, 1].
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateLocalBounds() override;
    void UpdateRenderer() override;
    // The system on the game object is culled out of sight and brought back in it.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // Several particle renderers in shared chunks (the batched path).
    void RenderBatch(const BatchInstance* items, size_t count,
                     const VertexChannelBindings& channels) override;
    int GetParticleRenderMode() const override { return m_RenderMode; }
    float GetSortingFudge() const override { return m_SortingFudge; }

    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(ParticleSystemRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // The particle system's bounds in this renderer's space; joins the renderer updates.
    void SetLocalBounds(const AABB& bounds);
    const AABB& GetLocalBounds() const { return m_LocalBounds; }
    // The boxes of the system and its renderer-less descendants, merged in this renderer's space.
    void CombineBounds(ParticleSystem& system, MinMaxAABB& out);
    // The system and its renderer-less descendants keep axes of rotation (mesh particles).
    void EnsureAxisOfRotation(ParticleSystem& system);
    // The particles this renderer draws: its system's and its renderer-less descendants'.
    size_t CountDrawnParticles(ParticleSystem& system);
    static void RenderMultiple(const BatchInstance* items, size_t count,
                               const VertexChannelBindings& channels);

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    float GetMaxParticleSize() const { return m_MaxParticleSize; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    float GetCameraVelocityScale() const { return m_CameraVelocityScale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    float GetVelocityScale() const { return m_VelocityScale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    float GetLengthScale() const { return m_LengthScale; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    void SetSortingFudge(float fudge) { m_SortingFudge = fudge; }
    float GetNormalDirection() const { return m_NormalDirection; }
    void SetNormalDirection(float direction) { m_NormalDirection = direction; }
    int GetSortMode() const { return m_SortMode; }
    void SetSortMode(int mode) { m_SortMode = mode; }
    PPtr<Mesh> GetMesh(int slot) const { return m_Meshes[slot]; }
    // Takes effect when the mesh cache is rebuilt (the next load).
    void SetMesh(int slot, PPtr<Mesh> mesh) { m_Meshes[slot] = mesh; }
    // The cache: the usable meshes of the four slots, in order without gaps.
    Mesh* GetCachedMesh(int position) const { return m_CachedMeshes[position]; }
    const dynamic_array<uint16_t>& GetCachedIndices(int position) const { return m_CachedIndices[position]; }
    void RebuildMeshCache();
    ParticleRenderSettings GetRenderSettings() const;

  protected:
    ~ParticleSystemRenderer() override;

  private:
    static void OnMeshDeletedMessage(Object* receiver, int messageID, MessageData& data);
    // Draws one system (and the descendants it gathers) with total particles; into buffer when
    // given (the batched path), else in chunks of its own.
    void Draw(ParticleSystem& system, const VertexChannelBindings& channels, ParticleVertex* buffer,
              size_t total);

    int m_RenderMode = kParticleRenderBillboard;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    int m_SortMode = kParticleSortNone;
    PPtr<Mesh> m_Meshes[kParticleMaxMeshes];

    Mesh* m_CachedMeshes[kParticleMaxMeshes] = {};
    dynamic_array<uint16_t> m_CachedIndices[kParticleMaxMeshes];
    ListNode<Object> m_MeshUserNodes[kParticleMaxMeshes];
    AABB m_LocalBounds;
};
VORNA_DECLARE_CLASS_REGISTRAR(ParticleSystemRenderer)

template <class TransferFunction> void ParticleSystemRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}
