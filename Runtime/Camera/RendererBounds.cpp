/*
 * Measures a game object for code that needs its extent, either as a world box or as a box in the
 * object's own space. Both functions prefer what the renderer reports and fall back to the mesh
 * filter's mesh; the world version also tries the sprite. When nothing is found they return false
 * with a zero box.
 */
#include "Runtime/Camera/RendererBounds.h"

#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Textures/Sprite.h"

namespace
{
// Gives null for a renderer that is inactive or has nothing to draw, which sends the callers to
// their fallbacks. The enabled flag is not looked at, so a disabled renderer still counts.
Renderer* DrawingRenderer(GameObject& gameObject)
{
    Renderer* renderer = static_cast<Renderer*>(gameObject.FindComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr || !gameObject.IsActiveInHierarchy() || !renderer->IsVisibleForScene())
        return nullptr;
    return renderer;
}

Mesh* FilterMesh(GameObject& gameObject)
{
    const MeshFilter* filter =
        static_cast<MeshFilter*>(gameObject.FindComponentOfExactClass(MeshFilter::kClassID));
    return filter != nullptr ? filter->GetSharedMeshPPtr().Dereference() : nullptr;
}

Matrix4x4f GameObjectLocalToWorld(GameObject& gameObject)
{
    const Transform* transform = gameObject.QueryTransform();
    return transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
}
} // namespace

bool GetGameObjectWorldBounds(GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = DrawingRenderer(gameObject))
    {
        out = renderer->GetWorldAABB();
        return true;
    }
    // Mesh and sprite boxes are in local space, so this path and the next carry them to world
    // space with the object's own matrix, or leave them as they are when there is no transform.
    if (const Mesh* mesh = FilterMesh(gameObject))
    {
        TransformAABBByMatrix(mesh->GetLocalAABB(), GameObjectLocalToWorld(gameObject), out);
        return true;
    }
    const SpriteRenderer* sprite =
        static_cast<SpriteRenderer*>(gameObject.FindComponentOfExactClass(SpriteRenderer::kClassID));
    if (const Sprite* asset = sprite != nullptr ? sprite->GetSprite().Dereference() : nullptr)
    {
        TransformAABBByMatrix(asset->GetBounds(), GameObjectLocalToWorld(gameObject), out);
        return true;
    }
    out = AABB::zero;
    return false;
}

bool CalculateLocalBoundsForComponentFit(GameObject& gameObject, AABB& out)
{
    if (Renderer* renderer = DrawingRenderer(gameObject))
    {
        // The boxes are read straight from the transform info below, so pending changes have to be
        // applied first.
        if (renderer->IsTransformDirty() || renderer->IsBoundsDirty())
        {
            renderer->UpdateTransformInfo();
            renderer->ClearDirtyFlags();
        }
        const Transform* transform = gameObject.QueryTransform();
        const Matrix4x4f toLocal =
            transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f::identity;
        Matrix4x4f rendererToLocal;
        // The renderer's local box cannot be returned as it is: it may be relative to a static
        // batch root or already contain a non-uniform scale. Going through world space undoes
        // both. With an identity root and the object at x = 5, a box centred at x = 5 comes out
        // centred at 0.
        MultiplyMatrices4x4(&toLocal, &renderer->GetTransformInfo().worldMatrix, &rendererToLocal);
        TransformAABBByMatrix(renderer->GetTransformInfo().localAABB, rendererToLocal, out);
        return true;
    }
    if (const Mesh* mesh = FilterMesh(gameObject))
    {
        // The mesh box is already in the object's space and needs no matrix.
        out = mesh->GetLocalAABB();
        return true;
    }
    out = AABB::zero;
    return false;
}
