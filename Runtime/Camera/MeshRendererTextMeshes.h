#pragma once
// A text mesh's mesh renderer draws the text's mesh (installed by the cameras module's record).
#include "Runtime/Text/ITextMeshRenderer.h"

class MeshRendererTextMeshes : public ITextMeshRenderer
{
  public:
    void TakeTextMesh(Component& meshRenderer, TextMesh& text) override;
};
