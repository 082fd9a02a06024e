#pragma once

// A one-frame renderer of one drawn patch: before it draws, the patch's buffer gets the vertices
// and strip its flags ask for (PatchQuadTree::PrepareNodeGeometry), then the buffer draws the
// strip. Blocks come from the "QuadTreeNodeRenderer" pool.

#include "Runtime/Camera/IntermediateRenderer.h"

class Camera;
class PatchQuadTree;
struct PatchNode;

class QuadTreeNodeRenderer : public IntermediateRenderer
{
  public:
    QuadTreeNodeRenderer();
    ~QuadTreeNodeRenderer() override;

    // Appended to the camera's one-frame renderers (the scene's without a camera); null when the
    // pool has no room.
    static QuadTreeNodeRenderer* Create(PatchQuadTree& tree, PatchNode& node, PPtr<Material> material,
                                        int layer, bool castShadows, Camera* camera);
    static void Delete(QuadTreeNodeRenderer* renderer);
    void DeleteRenderer() override { Delete(this); }
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // No asset is used (the patch's buffer belongs to its tree).
    void OnAssetDeleted() override {}

  private:
    PatchQuadTree* m_Tree = nullptr;
    PatchNode* m_Node = nullptr;
};
