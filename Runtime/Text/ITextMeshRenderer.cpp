/*
 * Keeps the process-wide ITextMeshRenderer seam, constant-initialised so that it is ready before
 * any dynamic initialiser runs.
 */
#include "Runtime/Text/ITextMeshRenderer.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ITextMeshRenderer> s_TextMeshRendererSeam;
}

ITextMeshRenderer& GetTextMeshRenderer()
{
    return s_TextMeshRendererSeam.Get();
}

ITextMeshRenderer* SetTextMeshRenderer(ITextMeshRenderer* renderer)
{
    return s_TextMeshRendererSeam.Set(renderer);
}
