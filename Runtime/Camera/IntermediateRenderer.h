#pragma once

// A renderer that lives for one frame, without a component or game object: drawn at a fixed
// matrix with one material, culled with the scene's nodes, deleted when its list is emptied.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Meshes/AssetUsers.h"
#include "Runtime/Objects/PPtr.h"

class Material;

class IntermediateRenderer : public BaseRenderer, public AssetUser
{
  public:
    explicit IntermediateRenderer(RendererType type);
    ~IntermediateRenderer() override;

    // Nothing to refresh: the matrix and bounds never change.
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    int32_t GetMaterialInstanceID(int) const override { return m_Material.GetInstanceID(); }
    int GetSubsetIndex(int materialIndex) const override { return materialIndex; }
    uint32_t GetLayerMask() const { return m_Layer < 32 ? 1u << m_Layer : 0u; }
    void OnAssetChanged() override {}
    // Destroys the renderer and returns its memory where it came from.
    virtual void DeleteRenderer() = 0;

    // A layer of 32 or more becomes 0.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material, int layer,
                    bool castShadows, bool receiveShadows);
    PPtr<Material> GetMaterial() const { return m_Material; }
    // The creator may fill it and make it the renderer's custom block.
    MaterialPropertyBlock& GetPropertyBlock() { return m_PropertyBlock; }
    void UsePropertyBlock()
    {
        m_CustomProperties = &m_PropertyBlock;
        ComputeCustomPropertiesHash();
    }

  protected:
    ListNode<AssetUser> m_AssetUserNode;
    PPtr<Material> m_Material;
    MaterialPropertyBlock m_PropertyBlock;
    int m_Layer = 0;
};
