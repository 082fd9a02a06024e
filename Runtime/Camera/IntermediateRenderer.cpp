/*
 * Sets up and tears down a renderer whose transform data is written once, by Initialize, and not
 * refreshed afterwards. Initialize must therefore run before its matrix or bounds are used.
 */
#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/Core/Geometry/AABBTransform.h"

IntermediateRenderer::IntermediateRenderer(RendererType type) : BaseRenderer(type), m_AssetUserNode(this) {}

IntermediateRenderer::~IntermediateRenderer()
{
    m_AssetUserNode.RemoveFromList();
    m_PropertyBlock.Clear();
    // The pointer may refer to this object's own property block, so it is dropped before the base
    // destructor runs.
    m_CustomProperties = nullptr;
    m_IsVisibleInScene = false;
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds,
                                      PPtr<Material> material, int layer, bool castShadows,
                                      bool receiveShadows)
{
    m_Material = material;
    // The unsigned cast sends negative layers to 0 as well.
    m_Layer = static_cast<unsigned>(layer) < 32u ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix = matrix;
    float scale = 1.0f;
    info.transformType = ClassifyMatrixScale(matrix, scale, 0.00001f);
    info.invScale = 1.0f / scale;
    info.localAABB = localBounds;
    TransformAABBByMatrix(localBounds, matrix, info.worldAABB);
    RendererBecameVisible();
    m_TransformDirty = m_BoundsDirty = false;
}
