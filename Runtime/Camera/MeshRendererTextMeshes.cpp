/*
 * Passes a text's mesh to its renderer, which must be a MeshRenderer because the cast is
 * unchecked.
 */
#include "Runtime/Camera/MeshRendererTextMeshes.h"

#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Text/TextMesh.h"

void MeshRendererTextMeshes::TakeTextMesh(Component& meshRenderer, TextMesh& text)
{
    static_cast<MeshRenderer&>(meshRenderer).SetSharedMesh(PPtr<Mesh>(text.GetMesh()));
}
