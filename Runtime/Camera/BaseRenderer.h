#pragma once

// What culling and the render loops need of anything they draw: a world matrix, world and local
// bounds, a renderer type, lightmap data, shadow flags and a few virtual operations. The scene
// holds renderers through this part.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/BatchRenderer.h"

#include <cstdint>

class VertexChannelBindings;
class Material;
class MaterialPropertyBlock;
class Shader;

enum RendererType : uint8_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererCloth = 3,
    kRendererSprite = 4,
    kRendererLegacyParticles = 5,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
    kRendererIntermediate = 9,
};

// Copied into the culling output once per visible object per frame.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int transformType = 0;
};

class BaseRenderer : public IBatchRenderable
{
  public:
    explicit BaseRenderer(RendererType type);
    virtual ~BaseRenderer() = default;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one sub-mesh with the device's current matrix.
    void Render(int subsetIndex, const VertexChannelBindings& channels) override = 0;
    // Mesh, sprite and particle renderers share batches; the others are drawn one by one.
    uint8_t GetBatchRendererType() const override;
    // Each instance with its own matrix.
    void RenderBatch(const BatchInstance* items, size_t count,
                     const VertexChannelBindings& channels) override;
    // What traces call the renderer (its game object's name).
    virtual const char* GetDebugName() const { return ""; }
    // Refreshes the transform information; the dirty flags are cleared by the callers.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    // The material's instance ID (0: none).
    virtual int32_t GetMaterialInstanceID(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchIndex() const { return 0; }
    virtual int GetMeshID() const { return 0; }
    // The scene moved this renderer's node, or dropped it (-1).
    virtual void SetSceneHandle(int handle) { (void)handle; }
    // Sent to the renderer's game object by culling when its node asks for it.
    virtual void SendWillRenderObject() {}

    // Refreshes the transform information when dirty, then the world bounds.
    AABB GetWorldAABB();
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    bool IsTransformDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    void ClearDirtyFlags() { m_TransformDirty = m_BoundsDirty = false; }
    RendererType GetRendererType() const { return m_RendererType; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }

    // 255 (none) reads as -1.
    int GetLightmapIndexInt() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    // -1 stores 255; other values outside 0..255 store 255 with an error.
    void SetLightmapIndex(int index);
    // 254 and 255 both mean not lightmapped.
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    bool HasValidLightmapIndex() const { return m_LightmapIndex != 255; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }
    void SetLightmapTilingOffset(const Vector4f& value) { m_LightmapTilingOffset = value; }
    bool GetCastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool value) { m_CastShadows = value; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetReceiveShadows(bool value) { m_ReceiveShadows = value; }
    uint32_t GetSortKey() const { return m_SortKey; }
    // Sorting order in the upper 16 bits (renderers of a component compute theirs).
    void SetSortKey(uint32_t key) { m_SortKey = key; }
    MaterialPropertyBlock* GetCustomProperties() const { return m_CustomProperties; }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }
    // MurmurHash2A of the block's value words (0 without a block): equal overrides compare equal.
    uint32_t ComputeCustomPropertiesHash();
    // Before a pass is set up: the block's colours, floats and matrices that the sub-shader's
    // passes read go into the material's values, so fixed-function state sees them too. The
    // values of the previous call are put back first; RestoreCustomProperties puts back the last.
    void ApplyCustomProperties(Material& material, const Shader* shader, int subShaderIndex) const;
    // The loops call it when their draws are done, so that the material keeps its own values.
    static void RestoreCustomProperties();

  protected:
    Vector4f m_LightmapTilingOffset{1.0f, 1.0f, 0.0f, 0.0f};
    RendererType m_RendererType;
    uint8_t m_LightmapIndex = 255;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    TransformInfo m_TransformInfo;
    MaterialPropertyBlock* m_CustomProperties = nullptr;
    uint32_t m_CustomPropertiesHash = 0;
    uint32_t m_SortKey = 0;
};
