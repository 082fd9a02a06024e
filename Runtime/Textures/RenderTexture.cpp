/*
 * Keeps a texture's description (size, formats, samples, mips) apart from the device surfaces made
 * from it, and makes any of those textures the device's current target. The setters change the
 * description only while no surfaces exist; Create checks it against the device, may shrink the
 * size, and builds the colour, resolve and depth surfaces, which Release destroys again. SetActive
 * creates a texture's surfaces on demand through GetUsable, falls back to the back buffer, and
 * resolves a multisampled target when drawing moves away from it. Textures that finished loading
 * sit in one list, which ReleaseAll and FindBySurface walk.
 */
#include "Runtime/Textures/RenderTexture.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(RenderTexture, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(RenderTexture)

namespace
{
// The function-local static is built on first use, so the list exists however early another static
// object asks for it.
List<RenderTexture>& RenderTextureList()
{
    static List<RenderTexture> s_RenderTextureList;
    return s_RenderTextureList;
}

constexpr int kRenderTextureFormatBytes[] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8, 16, 8, 4, 4, 2, 1, 16, 8, 4, 4};
constexpr int kRenderTextureFormatCount = (int)(sizeof(kRenderTextureFormatBytes) / sizeof(int));
// Halving a side that the device refuses ends at 4; the count bounds the loop whatever the device
// answers.
constexpr int kRenderTextureMaxHalvings = 32;

bool IsRenderTextureFormatSupported(int format)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The bound is the size of the capability table, which is declared apart from the byte table
    // above; a format outside it counts as unsupported instead of reading past the array.
    return format >= 0 && format < DeviceCapabilities::kRenderTextureFormatCount &&
           caps.renderTextureFormats[format];
}

bool RenderTexturesNeedNoFlip(const GfxDevice& device)
{
    return device.UsesOpenGLTextureCoords();
}
} // namespace

int GetRenderTextureFormatBytes(int format)
{
    // An unknown format costs 0 bytes, so GetMemorySize then counts only its depth part.
    return format >= 0 && format < kRenderTextureFormatCount ? kRenderTextureFormatBytes[format] : 0;
}

bool IsDepthRTFormat(int format)
{
    return format == 1 || format == 3;
}

bool IsHalfFloatOrDepthRTFormat(int format)
{
    return format == 1 || format == 2 || format == 3 || format == 13 || format == 15;
}

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode)
    : Texture(label, mode), m_RenderTexturesNode(this)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // The second texture ID is reserved up front; Create hands it to the depth surface when depth
    // can be sampled next to colour.
    if (GfxDevice* device = GetTextureGfxDevice())
        m_SecondaryTexID = device->CreateTextureID();
}

RenderTexture::~RenderTexture()
{
    // Surfaces go first, while the texture IDs they may wrap still exist; the second ID is freed
    // only after that.
    Release();
    m_RenderTexturesNode.RemoveFromList();
    if (m_SecondaryTexID != 0)
        if (GfxDevice* device = GetTextureGfxDevice())
            device->FreeTextureID(m_SecondaryTexID);
}

void RenderTexture::FinishLoading(int mode)
{
    Texture::FinishLoading(mode);
    // Loaded values bypass the setters, so they are brought into range here: a saved width of 0
    // becomes 1, and 16 samples become 8.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    if (IsDepthRTFormat(m_ColorFormat))
        m_MipMap = false;
    // Create refuses a cube whose sides differ, so the height follows the width: 256x128 loads as
    // 256x256.
    if (m_Dimension == kTexDimCUBE)
        m_Height = m_Width;
    // Only the repeat mode is replaced for sizes that are not powers of two; other wrap modes stay
    // as saved.
    if ((!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)) && m_TextureSettings.m_WrapMode == kTexWrapRepeat)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    if (IsDepthRTFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Without linear filtering of half floats on the device, these formats are sampled with the
    // nearest filter.
    if (IsHalfFloatOrDepthRTFormat(m_ColorFormat) && !GetDeviceCapabilities().hasHalfFloatLinear)
        m_TextureSettings.m_FilterMode = kTexFilterNearest;
    // The constructor only prepares the list node. The texture joins the list here, and from then
    // on ReleaseAll, FindBySurface and GetLiveCount take it into account.
    RenderTextureList().PushBack(m_RenderTexturesNode);
    UpdateTexelSize();
}

void RenderTexture::UpdateTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    NotifyUVScaleChanged();
    // A 1024x512 texture gets a texel size of 1/1024 by 1/512. With a zero side the former texel
    // size stays, which avoids a division by zero.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / (float)m_Width, 1.0f / (float)m_Height);
}

// Estimates the bytes from the description, not from the device. Example: 1024x1024, colour format
// 0 (4 bytes), depth format 2 (4 bytes), no mips, 4 samples: 4,194,304 colour + 4,194,304 depth =
// 8,388,608, times 4 = 33,554,432.
int64_t RenderTexture::GetMemorySize() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    int64_t colorBytes = GetRenderTextureFormatBytes(m_ColorFormat);
    // In these cases Create puts the texture ID on the depth surface and the colour surface has no
    // texture, so colour costs nothing. The condition must match the one in Create.
    if ((m_ColorFormat == 1 && caps.hasDepthTextures) || (m_ColorFormat == 3 && caps.hasShadowSamplers))
        colorBytes = 0;
    const int64_t pixels = (int64_t)m_Width * (int64_t)m_Height;
    int64_t perSample = colorBytes * pixels;
    if (m_Dimension == kTexDimCUBE)
        perSample *= 6;
    else if (m_Dimension == kTexDim3D)
        perSample *= m_VolumeDepth;
    // A full mip chain adds about a third: 1/4 + 1/16 + 1/64 and so on.
    if (caps.hasRenderTextureMipMaps && m_MipMap)
        perSample += perSample / 3;
    // Depth is added after the face, slice and mip factors, so a cube counts one depth layer and
    // not six; only the sample count multiplies it.
    const int depthBytes = m_DepthFormat == 1 ? 2 : m_DepthFormat == 2 ? 4 : 0;
    perSample += pixels * depthBytes;
    return perSample * m_AntiAliasing;
}

void RenderTexture::ApplySettings()
{
    // Cleared on every application, so an anisotropy set or loaded earlier cannot reach a texture
    // that holds depth.
    if (IsDepthRTFormat(m_ColorFormat) || m_DepthIsTexture)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetActiveTextureColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    // The depth texture has its own ID and needs the same filter and wrap settings as the colour
    // texture.
    if (m_DepthIsTexture)
        m_TextureSettings.Apply(m_SecondaryTexID, GetDimension(), HasMipMap(), colorSpace);
    NotifyMipBiasChanged();
}

// ---- setters -------------------------------------------------------------------------------

void RenderTexture::SetWidth(int width)
{
    // Testing for equality before testing for surfaces lets callers set the current value on a
    // created texture without an error. The other setters that return early on an equal value use
    // the same order.
    if (m_Width == width)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Resizing of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (m_Height == height)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Resizing of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int format)
{
    if (m_DepthFormat == format)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Setting depth of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_DepthFormat = format;
}

void RenderTexture::SetColorFormat(int format)
{
    // Format 7 is replaced by the device's default format before the comparison, so asking for the
    // default on a texture that already has that format changes nothing. Without a device, 7
    // itself is stored.
    if (format == 7)
        if (GfxDevice* device = GetTextureGfxDevice())
            format = device->GetDefaultRTFormat();
    if (m_ColorFormat == format)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Changing format of render texture that is loaded not supported!", GetInstanceID());
        return;
    }
    m_ColorFormat = format;
    if (IsDepthRTFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    if (m_Dimension == dimension)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Setting dimension of already created render texture is not supported!",
                          GetInstanceID());
        return;
    }
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    // Invalid counts are refused and the old value stays; unlike loading, nothing is clamped, so 3
    // is an error here.
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (m_AntiAliasing == samples)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Setting anti-aliasing of already created render texture is not supported!",
                          GetInstanceID());
        return;
    }
    m_AntiAliasing = samples;
}

// Mips need the general capability and, for cubes and volumes, one more for that shape. The answer
// depends on the current dimension, so Create asks again in case the dimension changed after
// SetMipMap.
bool RenderTexture::MipMapAllowedByDevice() const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderTextureMipMaps)
        return false;
    if (m_Dimension == kTexDimCUBE && !caps.hasCubeRenderTextureMipMaps)
        return false;
    return m_Dimension != kTexDim3D || caps.hasVolumeRenderTextureMipMaps;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // The request is reduced to what the device allows before it is compared, so asking for mips
    // on a device without them simply means false and raises no error if mips are already off.
    const bool value = mipMap && MipMapAllowedByDevice();
    if (value == m_MipMap)
        return;
    if (IsCreated())
    {
        ErrorStringObject("Setting mipmap mode of render texture that is loaded not supported!",
                          GetInstanceID());
        return;
    }
    m_MipMap = value;
}

void RenderTexture::SetSRGBReadWrite(bool srgb)
{
    if (IsCreated())
    {
        if (srgb != m_SRGB)
            ErrorStringObject("Changing srgb mode of render texture that is loaded not supported!",
                              GetInstanceID());
        return;
    }
    GfxDevice* device = GetTextureGfxDevice();
    const int hdrFormat = device ? device->GetDefaultHDRRTFormat() : 2;
    // The result is fixed from the colour format and colour space at this moment. A later
    // SetColorFormat does not work it out again, so the format has to be set first.
    m_SRGB = srgb && GetActiveColorSpace() == 1 && m_ColorFormat != hdrFormat;
}

// ---- surfaces ------------------------------------------------------------------------------

bool RenderTexture::IsEnabled()
{
    return GetTextureGfxDevice() != nullptr && GetDeviceCapabilities().hasRenderTextures;
}

// Checks the description, chooses which surface carries each texture ID, creates the surfaces,
// then records their size and applies the sampling settings. Each check that fails logs a message
// and returns false.
bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    GfxDevice& device = *GetTextureGfxDevice();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Old surfaces go first, so creating twice neither leaks handles nor counts memory twice. A
    // failure further down therefore leaves the texture without the surfaces it had before.
    DestroySurfaces();
    auto fail = [this](const char* message)
    {
        ErrorStringObject(message, GetInstanceID());
        return false;
    };
    if (m_Width < 1 || m_Height < 1)
        return fail("RenderTexture.Create failed: width & height must be larger than 0");
    if (m_Dimension == kTexDimCUBE && (!IsPowerOfTwo(m_Width) || m_Width != m_Height))
        return fail(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height");
    if (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
    {
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
            return fail("RenderTexture.Create failed: requested size is too large.");
        // Halving never goes below 4, so a smaller device limit could never be met.
        if (device.GetMaxRenderTextureSize() <= 3)
            return fail("RenderTexture.Create failed: maxRenderTextureSize is too small");
        int halvings = 0;
        while (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
        {
            if (++halvings > kRenderTextureMaxHalvings || (m_Width == 4 && m_Height == 4))
                return fail("RenderTexture.Create failed: requested size is too large.");
            // The halved size replaces the requested one for good. With a limit of 2048, 8192x16
            // becomes 4096x8 and then 2048x4: both sides shrink at every step, each stopping at 4,
            // so the proportions can change.
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        }
    }
    if (!IsRenderTextureFormatSupported(m_ColorFormat))
        return fail("RenderTexture.Create failed: format unsupported.");
    const bool powerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    if (!powerOfTwo && caps.npotRenderTextures == 0)
        return fail("RenderTexture.Create failed: non-power-of-two sizes not supported.");
    if (m_Dimension == kTexDimCUBE && (!caps.hasCubeRenderTextures || IsDepthRTFormat(m_ColorFormat)))
        return fail("RenderTexture.Create failed: cubemap not supported.");
    if (m_Dimension == kTexDim3D && (!caps.has3DTextures || !caps.hasVolumeRenderTextures))
        return fail("RenderTexture.Create failed: volume texture not supported.");

    // Only 2D textures on a multisampling device keep their samples; cubes and volumes are always
    // created with one.
    int samples = std::clamp(m_AntiAliasing, 1, 8);
    if (!caps.hasMultisample || m_Dimension != kTexDim2D)
        samples = 1;
    // Mips are dropped here for multisampled or non-power-of-two surfaces, while m_MipMap keeps
    // the requested value.
    const bool mipMaps = m_MipMap && MipMapAllowedByDevice() && powerOfTwo && samples == 1;
    const bool implicitResolve = caps.hasMultisampledRenderToTexture;

    // The main texture ID goes to the surface that shaders will sample. That is the colour surface
    // by default, the depth surface for a depth format the device can sample, and the resolve
    // surface when multisampling needs a separate resolve. With format 0, 4 samples and no
    // implicit resolve, the colour surface gets ID 0 and the resolve surface gets m_TexID.
    TextureID colorTexture = m_TexID;
    TextureID resolveTexture = 0;
    TextureID depthTexture = 0;
    if ((m_ColorFormat == 1 && caps.hasDepthTextures) || (m_ColorFormat == 3 && caps.hasShadowSamplers))
    {
        colorTexture = 0;
        depthTexture = m_TexID;
    }
    else if (samples > 1 && !implicitResolve)
    {
        colorTexture = 0;
        resolveTexture = m_TexID;
    }
    m_DepthIsTexture = false;
    // Depth beside a colour texture becomes a texture too, but only for single-sampled 2D;
    // otherwise the depth surface has no texture of its own.
    if (depthTexture == 0 && m_Dimension == kTexDim2D && m_DepthFormat != 0 && caps.hasDepthTextures &&
        samples == 1)
    {
        depthTexture = m_SecondaryTexID;
        m_DepthIsTexture = true;
    }

    uint32_t colorFlags = 0;
    if (mipMaps)
        colorFlags |= 2;
    if (m_GenerateMips)
        colorFlags |= 128;
    if (m_SRGB)
        colorFlags |= 4;
    if (m_ColorOption)
        colorFlags |= 16;
    // Reached with a depth format whose texture ID went to the depth surface: no texture stands
    // behind the single-sampled colour surface.
    if (colorTexture == 0 && resolveTexture == 0 && samples == 1)
        colorFlags |= 64;
    m_ColorHandle = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, samples, m_VolumeDepth,
                                                    m_Dimension, m_ColorFormat, colorFlags);
    if (samples > 1 && !implicitResolve)
        m_ResolvedColorHandle = device.CreateRenderColorSurface(
            resolveTexture, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension, m_ColorFormat, colorFlags);
    uint32_t depthFlags = m_ColorFormat == 3 ? 8 : 0;
    if (m_PoolVariant)
        depthFlags |= 32;
    m_DepthHandle = device.CreateRenderDepthSurface(depthTexture, m_Width, m_Height, samples, m_Dimension,
                                                    m_DepthFormat, depthFlags);
    // One of the two surfaces is enough to succeed; creation fails only when the device returned
    // neither.
    if (!m_ColorHandle && !m_DepthHandle)
    {
        if (m_ResolvedColorHandle)
            device.DestroyRenderSurface(m_ResolvedColorHandle);
        m_DepthIsTexture = false;
        return fail("RenderTexture.Create failed");
    }
    // The amount is stored so that DestroySurfaces subtracts exactly what was added here.
    m_RegisteredSizeForStats = GetMemorySize();
    device.GetFrameStats().renderTextureBytes += m_RegisteredSizeForStats;
    if (m_DiscardOnReuse)
    {
        if (m_ColorHandle)
            device.SetSurfaceFlags(m_ColorHandle, 2, ~0xFFu);
        if (m_DepthHandle)
            device.SetSurfaceFlags(m_DepthHandle, 2, ~0xFFu);
    }
    SetStoredColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    // The size may have been halved above, so the texel size must follow it.
    UpdateTexelSize();
    return true;
}

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated() && !m_ResolvedColorHandle)
        return;
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    device->GetFrameStats().renderTextureBytes -= m_RegisteredSizeForStats;
    // Zeroed so that the same bytes cannot be subtracted twice.
    m_RegisteredSizeForStats = 0;
    device->DestroyRenderSurface(m_ColorHandle);
    device->DestroyRenderSurface(m_ResolvedColorHandle);
    device->DestroyRenderSurface(m_DepthHandle);
    m_DepthIsTexture = false;
}

void RenderTexture::Release()
{
    GfxDevice* device = GetTextureGfxDevice();
    if (device && device->GetActiveRenderTexture() == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!",
                          GetInstanceID());
        // The device must not keep pointing at a texture whose surfaces are about to go.
        device->SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first keeps Release from finding its texture active, which
    // would log an error.
    SetActive(nullptr, 0, -1, 0);
    RenderTextureList().ForEach([](ListNode<RenderTexture>& node) { node.GetOwner()->Release(); });
}

size_t RenderTexture::GetLiveCount()
{
    return (size_t)RenderTextureList().GetCount();
}

RenderTexture* RenderTexture::FindBySurface(RenderSurfaceHandle surface)
{
    RenderTexture* owner = nullptr;
    // A null surface matches nothing; otherwise it could equal an unset handle. The walk visits
    // the whole list, but the first owner found is kept.
    if (surface != nullptr)
        RenderTextureList().ForEach(
            [&](ListNode<RenderTexture>& node)
            {
                if (owner == nullptr && node.GetOwner()->OwnsSurface(surface))
                    owner = node.GetOwner();
            });
    return owner;
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        DiscardContents(true, true);
}

void RenderTexture::DiscardContents(bool color, bool depth)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    if (color)
    {
        if (m_ColorHandle)
            device->DiscardContents(m_ColorHandle);
        if (m_ResolvedColorHandle)
            device->DiscardContents(m_ResolvedColorHandle);
    }
    if (depth && m_DepthHandle)
        device->DiscardContents(m_DepthHandle);
}

void RenderTexture::ResolveAntiAliasing()
{
    // Needs both surfaces, so it does nothing for single-sampled textures or when the device
    // resolves implicitly.
    if (m_ResolvedColorHandle && m_ColorHandle)
        if (GfxDevice* device = GetTextureGfxDevice())
            device->ResolveColorSurface(m_ColorHandle, m_ResolvedColorHandle);
}

// Returns the texture if it has a surface to draw into, creating it on first use, and null when
// rendering to textures is off or creation failed. A depth-only texture counts as usable. After a
// failure the next call tries Create again.
RenderTexture* RenderTexture::GetUsable(RenderTexture* texture)
{
    if (!IsEnabled() || !texture)
        return nullptr;
    if (texture->m_ColorHandle)
        return texture;
    if (!texture->m_DepthHandle)
        texture->Create();
    return texture->m_ColorHandle || texture->m_DepthHandle ? texture : nullptr;
}

RenderTexture* RenderTexture::GetActive()
{
    GfxDevice* device = GetTextureGfxDevice();
    return device ? device->GetActiveRenderTexture() : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return false;
    // A null texture and one that cannot be created both end at the back buffer, where the mip
    // level is forced to 0.
    RenderTexture* usable = GetUsable(texture);
    RenderSurfaceHandle color;
    RenderSurfaceHandle depth;
    if (usable)
    {
        color = usable->m_ColorHandle;
        depth = usable->m_DepthHandle;
        mipLevel = usable->HasMipMap() ? mipLevel : 0;
    }
    else
    {
        color = device->GetBackBufferColorSurface();
        depth = device->GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    return SetActive(1, &color, depth, usable, mipLevel, cubeFace, flags);
}

bool RenderTexture::SetActive(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                              RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return false;
    RenderSurfaceHandle backColor = device->GetBackBufferColorSurface();
    if (!IsEnabled())
    {
        for (int i = 0; i < count; ++i)
            colors[i] = nullptr;
        colors[0] = backColor;
        depth = device->GetBackBufferDepthSurface();
        count = std::max(count, 1);
    }
    RenderSurfaceHandle first = count > 0 ? colors[0] : nullptr;
    const bool firstIsTexture = first && !first->backBuffer;
    const int firstWidth = firstIsTexture ? first->width : 1;
    const int firstHeight = firstIsTexture ? first->height : 1;
    // A back buffer or null first target is treated as 1x1, which leaves level 0 as the only
    // choice.
    mipLevel = std::clamp(mipLevel, 0, std::max(CalculateMipMapCount(firstWidth, firstHeight, 1) - 1, 0));

    RenderSurfaceHandle previousColor = device->GetActiveRenderColorSurface(0);
    RenderSurfaceHandle previousDepth = device->GetActiveRenderDepthSurface();
    RenderTexture* previous = device->GetActiveRenderTexture();
    // The old target is resolved before the switch, when the first colour surface changes or the
    // caller forces it; otherwise its resolve surface would keep stale pixels.
    if ((first != previousColor || (flags & kActiveForceResolve)) && previous && previous->m_AntiAliasing > 1)
        previous->ResolveAntiAliasing();

    uint32_t deviceFlags = (flags & kActiveForceResolve) ? 8u : 0u;
    // Bits 2 and 3 of the caller's flags move down to bits 0 and 1 for the device: flags of 12
    // give 3.
    deviceFlags |= (flags >> 2) & 3u;
    device->SetRenderTargetsWithFlags(count, colors, depth, mipLevel, cubeFace, deviceFlags);
    // The same texture surfaces were already bound, so the active texture, viewport and flip stay
    // as they are and the caller learns that nothing switched. The back buffer does not stop here,
    // so its window rectangle is applied again on each call.
    if (first == previousColor && depth == previousDepth && firstIsTexture)
        return false;
    device->SetActiveRenderTexture(texture);

    // The target decides: a render-texture surface takes its own size and flip, the back buffer
    // the window and no flip.
    const bool flip = firstIsTexture && (texture == nullptr || texture->m_FlipWhenActive) &&
                      !RenderTexturesNeedNoFlip(*device);
    if (!(flags & kActiveFlipOnly))
    {
        // The viewport covers the chosen mip level: 256x64 at level 3 gives 32x8, and at level 8
        // gives 1x1, because 64 >> 8 would be 0.
        if (firstIsTexture)
            device->SetViewport(0, 0, std::max(first->width >> mipLevel, 1),
                                std::max(first->height >> mipLevel, 1));
        else
        {
            int window[4];
            if (GetCameras().GetWindowRect(window))
                device->SetViewport(window[0], window[1], window[2], window[3]);
        }
    }
    device->SetFlipProjectionY(flip);
    return true;
}

void RenderTexture::SetSRGBWrite(RenderTexture* texture)
{
    if (GfxDevice* device = GetTextureGfxDevice())
        device->SetSRGBWrite(GetActiveColorSpace() == 1 && (!texture || texture->m_SRGB));
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (!device)
        return;
    if (!IsCreated())
        Create();
    // A multisampled texture receives the pixels in its single-sampled resolve surface when it has
    // one. A failed Create or a missing colour surface leaves no target, and nothing is grabbed.
    RenderSurfaceHandle target =
        m_AntiAliasing > 1 && m_ResolvedColorHandle ? m_ResolvedColorHandle : m_ColorHandle;
    if (!target)
        return;
    // A negative start is cut off the size: x = -10 with width 100 becomes x = 0 with width 90.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    device->GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
    ++device->GetFrameStats().grabs;
}

void SetGlobalTextureProperty(Texture* texture, const char* propertyName)
{
    if (propertyName)
        SetGlobalTextureProperty(texture, FastPropertyName(propertyName).index);
}

void SetGlobalTextureProperty(Texture* texture, int propertyID)
{
    // Scale 1 and offset 0 leave the texture coordinates unchanged. Without a global sheet the
    // call has no effect.
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetTextureWithScaleOffset(propertyID, texture, 1.0f, 1.0f, 0.0f, 0.0f);
}
