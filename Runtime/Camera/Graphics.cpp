/*
 * Draws a material's passes over a whole render target as full-screen quads, with a source texture
 * bound to the material when there is one. BlitCopy finds the copy material and passes it to Blit,
 * which picks the target through SetBlitTarget, loads an orthographic projection and calls
 * DrawFullScreenQuad per pass. Blit can be called inside or outside a device frame, and it closes
 * only a frame it opened itself. The copy material is cached in a static slot shared by all
 * callers.
 */
#include "Runtime/Camera/Graphics.h"

#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
PPtr<Material> s_BlitCopyMaterial;

// The name is looked up on the first call and the index kept for later ones.
int BlitMainTexProperty()
{
    static const FastPropertyName s_MainTex("_MainTex");
    return s_MainTex.index;
}
} // namespace

Material* Graphics::GetBlitCopyMaterial()
{
    // A kept material whose shader was unloaded would copy nothing but white.
    if (Material* material = GetLiveHiddenMaterial(s_BlitCopyMaterial))
        return material;
    Object* resource = GetBuiltinResourceManager().GetResource(Shader::kClassID, "Internal-BlitCopy.shader");
    Shader* shader = dynamic_cast<Shader*>(resource);
    // Without the resource file the shader may still be known by its name.
    if (!shader)
        if (const ScriptMapper* mapper = GetScriptMapperPtr())
            shader = mapper->FindShader("Hidden/BlitCopy");
    return KeepHiddenMaterial(s_BlitCopyMaterial, shader);
}

// Colour always comes from the texture itself; only depth may be replaced. For a final destination
// of 1280x720, a 1280x720 source lends its depth surface, while a 640x360 source leaves the
// destination its own.
void Graphics::GetBlitTargetSurfaces(RenderTexture* texture, RenderSurfaceHandle& color,
                                     RenderSurfaceHandle& depth)
{
    GfxDevice& device = GetGfxDevice();
    if (!texture)
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        return;
    }
    // The surfaces are read below, so the texture has to be created first.
    if (!texture->IsCreated())
        texture->Create();
    RenderTexture* source = ImageFilters::GetCurrentSource();
    color = texture->GetColorSurface();
    depth = texture->GetDepthSurface();
    if (ImageFilters::IsInsideFilter() && texture == ImageFilters::GetCurrentFinalDestination() && source &&
        source->GetWidth() == texture->GetWidth() && source->GetHeight() == texture->GetHeight())
        depth = source->GetDepthSurface();
}

void Graphics::SetBlitTarget(RenderTexture* texture, uint32_t flags)
{
    RenderSurfaceHandle color = nullptr, depth = nullptr;
    GetBlitTargetSurfaces(texture, color, depth);
    RenderTexture::SetActive(1, &color, depth, texture, 0, -1, flags);
    // Conversion on write needs both the colour space setting and a texture marked for it. The
    // back buffer, being a null texture, always turns it off.
    GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && texture && texture->GetSRGBReadWrite());
}

void Graphics::Blit(RenderTexture* source, RenderTexture* destination, Material* material, int pass,
                    bool setTarget)
{
    GfxDevice* devicePointer = GetGfxDevicePtr();
    if (!devicePointer || !material)
        return;
    GfxDevice& device = *devicePointer;
    bool beganFrame = false;
    if (!device.IsInsideFrame())
    {
        device.BeginFrame();
        device.IsValidState();
        beganFrame = true;
    }
    RenderTexture* active = device.GetActiveRenderTexture();
    // A multisampled active target forces the switch to the destination even when setTarget is
    // false, and asks for a resolve with it.
    const bool multisampled = active && active->GetAntiAliasing() > 1;
    if (multisampled || setTarget)
        SetBlitTarget(destination, multisampled ? RenderTexture::kActiveForceResolve : 0u);
    bool flip = false;
    if (source)
    {
        // A material without this property is still drawn, just without the source.
        if (material->HasProperty(BlitMainTexProperty()))
            material->SetTexture(BlitMainTexProperty(), source);
        // A negative texel height marks a source whose rows run the other way up, which the quad
        // compensates for by swapping its vertical coordinates.
        flip = source->GetTexelSizeY() < 0.0f;
    }
    {
        // The saver puts the caller's matrices back at the closing brace, before any EndFrame.
        GfxMatrixStateSaver savedMatrices(device);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
        const int passCount = material->GetPassCount();
        // The target has been set by now, so a pass number that is rejected below still leaves the
        // destination active.
        if (pass == -1)
        {
            for (int i = 0; i < passCount; ++i)
            {
                material->SetPass(i, 0);
                DrawFullScreenQuad(flip, 1.0f, 1.0f);
            }
        }
        else if (pass >= 0 && pass < passCount)
        {
            material->SetPass(pass, 0);
            DrawFullScreenQuad(flip, 1.0f, 1.0f);
        }
        else
            ErrorString("Invalid pass number for Graphics.Blit");
    }
    if (beganFrame)
        device.EndFrame();
}

void Graphics::BlitCopy(RenderTexture* source, RenderTexture* destination)
{
    Material* material = GetBlitCopyMaterial();
    if (!material)
    {
        // The material is looked up again on each call, but the message appears once per process
        // instead of with every blit.
        static bool s_BlitCopyMissingReported = false;
        if (!s_BlitCopyMissingReported)
            ErrorString("The Hidden/BlitCopy shader is not among the built-in resources; nothing is copied");
        s_BlitCopyMissingReported = true;
        return;
    }
    Blit(source, destination, material, -1, true);
}

void DrawFullScreenQuad(bool flip, float u, float v)
{
    GfxDevice& device = GetGfxDevice();
    // With v = 1 the bottom edge samples 0 and the top edge 1; flipped, the bottom samples 1 and
    // the top 0.
    const float t0 = flip ? v : 0.0f;
    const float t1 = flip ? 0.0f : v;
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    device.ImmediateTexCoordAll(0.0f, t0, 0.0f);
    device.ImmediateVertex(0.0f, 0.0f, 0.1f);
    device.ImmediateTexCoordAll(0.0f, t1, 0.0f);
    device.ImmediateVertex(0.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, t1, 0.0f);
    device.ImmediateVertex(1.0f, 1.0f, 0.1f);
    device.ImmediateTexCoordAll(u, t0, 0.0f);
    device.ImmediateVertex(1.0f, 0.0f, 0.1f);
    device.ImmediateEnd();
}
