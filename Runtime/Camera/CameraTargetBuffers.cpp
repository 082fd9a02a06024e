/*
 * Checks, stores and resolves the surfaces a camera draws into. Check reports why a set cannot be
 * bound, Set stores each surface together with the render texture that owns it, and Resolve turns
 * the stored set into what the device binds. Set does not validate the surfaces itself, so a
 * caller that wants the reason for a bad set runs Check first. The back buffer is stored as an
 * empty slot, and a slot counts as live only while its texture still owns the surface.
 */
#include "Runtime/Camera/CameraTargetBuffers.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>

namespace
{
bool IsBackBuffer(RenderSurfaceHandle surface)
{
    return surface == nullptr || surface->backBuffer;
}

std::string SizeOf(RenderSurfaceHandle surface)
{
    return std::to_string(surface->width) + "x" + std::to_string(surface->height);
}

// The likely texture is asked first, which spares the search through the render textures when the
// guess is right. Null means that no render texture owns the surface.
RenderTexture* FindOwner(RenderSurfaceHandle surface, RenderTexture* likely)
{
    return likely != nullptr && likely->OwnsSurface(surface) ? likely : RenderTexture::FindBySurface(surface);
}

// Why one surface of a render-texture set cannot be bound, or empty.
std::string CheckTextureSurface(RenderSurfaceHandle surface, RenderSurfaceHandle first, bool color,
                                RenderTexture* likely, const std::string& name)
{
    // Check has already ruled out null surfaces, so the handles are read freely here. Colour
    // buffer 0 goes through this test too and matches its own size trivially.
    if (surface->backBuffer)
        return name + " is the back buffer's and the others are render textures'";
    if (surface->colorSurface != color)
        return name + (color ? " is a depth surface" : " is a colour surface");
    if (FindOwner(surface, likely) == nullptr)
        return name + " belongs to no render texture";
    if (surface->width != first->width || surface->height != first->height)
        return name + " is " + SizeOf(surface) + " but colour buffer 0 is " + SizeOf(first);
    return std::string();
}
} // namespace

// The order of the tests matters: the count bounds the loops, and the null tests come before the
// first read through a handle. The first failure found is the one reported.
std::string CameraTargetBuffers::Check(int count, const RenderSurfaceHandle* colors,
                                       RenderSurfaceHandle depth, RenderTexture* likely)
{
    if (count < 1 || count > kMaxColorBuffers)
        return "the colour buffer count is " + std::to_string(count) + ", not 1 to " +
               std::to_string(kMaxColorBuffers);
    if (colors == nullptr)
        return "no colour buffers were given";
    for (int i = 0; i < count; ++i)
        if (colors[i] == nullptr)
            return "colour buffer " + std::to_string(i) + " is null";
    if (depth == nullptr)
        return "the depth buffer is null";
    // A back buffer set is settled here, before the tests for an owning render texture, which
    // apply only to texture surfaces. When colour buffer 0 is a texture's, a back buffer surface
    // later in the set is refused by CheckTextureSurface.
    if (colors[0]->backBuffer)
    {
        if (count != 1)
            return "the back buffer has one colour buffer, not " + std::to_string(count);
        if (!depth->backBuffer)
            return "the depth buffer is not the back buffer's but the colour buffer is";
        return std::string();
    }
    // Without a device the class's own maximum stands in, so a set can be checked before one
    // exists. On a device that draws into 2 targets, a count of 3 passes the first test and fails
    // here.
    const int limit = HasGfxDevice() ? GetDeviceCapabilities().maxRenderTargets : kMaxColorBuffers;
    if (count > limit)
        return "more colour buffers (" + std::to_string(count) + ") than the device draws into at once (" +
               std::to_string(limit) + ")";
    for (int i = 0; i < count; ++i)
    {
        const std::string error =
            CheckTextureSurface(colors[i], colors[0], true, likely, "colour buffer " + std::to_string(i));
        if (!error.empty())
            return error;
        // Each surface is compared with the ones before it: for the set A, B, A the loop stops at
        // i = 2, j = 0 and reports that colour buffer 2 repeats colour buffer 0.
        for (int j = 0; j < i; ++j)
            if (colors[j] == colors[i])
                return "colour buffer " + std::to_string(i) + " repeats colour buffer " + std::to_string(j);
    }
    return CheckTextureSurface(depth, colors[0], false, likely, "the depth buffer");
}

// A null surface and a back buffer handle both give an empty slot, so null is the single stored
// form of the back buffer. Equals and Resolve rely on that.
CameraTargetBuffers::Slot CameraTargetBuffers::MakeSlot(RenderSurfaceHandle surface, RenderTexture* likely)
{
    Slot slot;
    if (!IsBackBuffer(surface))
    {
        slot.surface = surface;
        slot.texture = PPtr<RenderTexture>(FindOwner(surface, likely));
    }
    return slot;
}

// The texture is looked up and asked about the handle, because the surface itself may be freed and
// must not be read. An empty slot has no texture, so the back buffer is not live either.
bool CameraTargetBuffers::IsLive(const Slot& slot)
{
    const RenderTexture* texture = slot.texture;
    return texture != nullptr && texture->OwnsSurface(slot.surface);
}

void CameraTargetBuffers::Set(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              RenderTexture* owner, RenderTexture* likely)
{
    // Later loops index m_Colors up to this count, so it must stay within the array: 0 is stored
    // as 1 and 6 as 4.
    m_Count = std::clamp(count, 1, kMaxColorBuffers);
    // All the slots are rewritten, not just the first m_Count. Going from three colours to one
    // would otherwise leave old handles in slots 1 and 2, where GetColor still reaches them.
    for (int i = 0; i < kMaxColorBuffers; ++i)
        m_Colors[i] = i < m_Count && colors != nullptr ? MakeSlot(colors[i], likely) : Slot();
    m_Depth = MakeSlot(depth, likely);
    m_Owner = PPtr<RenderTexture>(owner);
}

bool CameraTargetBuffers::Equals(int count, const RenderSurfaceHandle* colors,
                                 RenderSurfaceHandle depth) const
{
    // The given handles are first brought to the stored form, with the back buffer as null.
    // Neither the owner nor whether the surfaces are still live takes part in the comparison.
    if (count != m_Count || (IsBackBuffer(depth) ? nullptr : depth) != m_Depth.surface)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const RenderSurfaceHandle color = colors != nullptr ? colors[i] : nullptr;
        if ((IsBackBuffer(color) ? nullptr : color) != m_Colors[i].surface)
            return false;
    }
    return true;
}

RenderSurfaceHandle CameraTargetBuffers::GetColor(int index) const
{
    return index >= 0 && index < kMaxColorBuffers ? m_Colors[index].surface : nullptr;
}

RenderTexture* CameraTargetBuffers::GetOwner() const
{
    return m_Owner;
}

RenderSurfaceHandle CameraTargetBuffers::GetLiveColor() const
{
    return IsLive(m_Colors[0]) ? m_Colors[0].surface : nullptr;
}

CameraTargetBuffers::Binding CameraTargetBuffers::Resolve(GfxDevice& device) const
{
    Binding binding;
    // One dead surface drops the whole set: with colours 0 and 1 live and colour 2 freed, the
    // device gets the back buffer alone, with count 1, no texture and no cube map.
    bool live = IsLive(m_Depth);
    for (int i = 0; i < m_Count && live; ++i)
        live = IsLive(m_Colors[i]);
    if (!live)
    {
        // The back buffer, asked for or standing in for surfaces freed since they were given.
        binding.colors[0] = device.GetBackBufferColorSurface();
        binding.depth = device.GetBackBufferDepthSurface();
        return binding;
    }
    binding.count = m_Count;
    for (int i = 0; i < m_Count; ++i)
        binding.colors[i] = m_Colors[i].surface;
    binding.depth = m_Depth.surface;
    binding.texture = m_Owner;
    // Not null here: m_Count is at least 1, so the loop above has found slot 0 live, which
    // requires its texture.
    const RenderTexture* first = m_Colors[0].texture;
    binding.cube = first->GetDimension() == kTexDimCUBE;
    return binding;
}
