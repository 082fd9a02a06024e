/*
 * Runs a camera's filter scripts as a chain of blits between pooled textures, each filter reading
 * what the one before it wrote. Prepare takes the first and second texture from the pool, DoRender
 * then runs the opaque stage and later the final stage, and the final stage gives both back. While
 * a stage runs, a file-wide blit state tells code called from a filter its source and final
 * destination. That state is saved and restored around each stage, so a nested DoRender leaves the
 * outer one's values intact.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/Camera/Graphics.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <algorithm>

namespace
{
struct ImageFilterBlitState
{
    bool insideFilter = false;
    RenderTexture* source = nullptr;
    RenderTexture* finalDestination = nullptr;
};
ImageFilterBlitState s_ImageFilterBlitState;

// Gives -1 for a null script or one without a game object, so such filters sort ahead of all
// others.
int ImageFilterComponentIndex(Component* script)
{
    if (!script)
        return -1;
    GameObject* gameObject = script->GetGameObject();
    return gameObject ? gameObject->GetComponentIndex(script) : -1;
}

// The stage and LDR flags do not count, so a filter can be removed knowing only its script and
// callback.
bool SameFilter(const ImageFilter& a, const ImageFilter& b)
{
    return a.script == b.script && a.callback == b.callback;
}

bool IsListed(const std::vector<ImageFilter>& list, const ImageFilter& filter)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const ImageFilter& entry) { return SameFilter(entry, filter); });
}

bool ImageFiltersUsable()
{
    return RenderTexture::IsEnabled() && GetDeviceCapabilities().npotRenderTextures > 0;
}

void ReleaseImageFilterTexture(RenderTexture* texture)
{
    if (!texture)
        return;
    if (TempBufferPool* pool = GetTempBufferPool())
        pool->ReleaseTempBuffer(texture);
}
} // namespace

RenderTexture* GetImageFilterTexture(bool withDepth, bool hdr, bool linear, int antiAliasing)
{
    TempBufferPool* pool = GetTempBufferPool();
    GfxDevice* device = GetGfxDevicePtr();
    if (!pool || !device)
        return nullptr;
    const int colorFormat = hdr ? device->GetDefaultHDRRTFormat() : device->GetDefaultRTFormat();
    // Only an LDR texture in linear colour space gets sRGB conversion; an HDR one holds linear
    // values as they are.
    const int mode = !hdr && linear ? TempBufferPool::kReadWriteSRGB : TempBufferPool::kReadWriteLinear;
    RenderTexture* texture =
        pool->GetTempBuffer(-1, -1, withDepth ? 2 : 0, colorFormat, 0, mode, antiAliasing);
    if (texture)
        Texture::CorrectVerticalTexelSize(texture, true);
    return texture;
}

ImageFilters::~ImageFilters()
{
    ReleaseChainTexture(m_FirstTexture);
    ReleaseChainTexture(m_SecondTexture);
}

bool ImageFilters::IsInsideFilter()
{
    return s_ImageFilterBlitState.insideFilter;
}

RenderTexture* ImageFilters::GetCurrentSource()
{
    return s_ImageFilterBlitState.source;
}

RenderTexture* ImageFilters::GetCurrentFinalDestination()
{
    return s_ImageFilterBlitState.finalDestination;
}

void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    std::vector<ImageFilter>& list = filter.opaqueStage ? m_OpaqueFilters : m_FinalFilters;
    const int index = ImageFilterComponentIndex(filter.script);
    size_t position = 0;
    // Searches from the back for the last entry whose index is not above the new one and inserts
    // after it, so equal indices keep their order of adding. With indices 0, 2, 5 listed, a new 2
    // goes in at position 2, while a new -1 finds no match and goes in at position 0.
    for (size_t i = list.size(); i > 0; --i)
        if (ImageFilterComponentIndex(list[i - 1].script) <= index)
        {
            position = i;
            break;
        }
    list.insert(list.begin() + (ptrdiff_t)position, filter);
}

void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    auto matches = [&](const ImageFilter& entry) { return SameFilter(entry, filter); };
    m_OpaqueFilters.erase(std::remove_if(m_OpaqueFilters.begin(), m_OpaqueFilters.end(), matches),
                          m_OpaqueFilters.end());
    m_FinalFilters.erase(std::remove_if(m_FinalFilters.begin(), m_FinalFilters.end(), matches),
                         m_FinalFilters.end());
}

void ImageFilters::Prepare(bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (m_OpaqueFilters.empty() && m_FinalFilters.empty() && !forceIntoTexture)
        return;
    if (!ImageFiltersUsable())
    {
        static bool s_ImageFiltersUnusableReported = false;
        if (!s_ImageFiltersUnusableReported)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        s_ImageFiltersUnusableReported = true;
        return;
    }
    const bool linear = GetActiveColorSpace() == 1;
    // Textures left from an earlier Prepare go back first, so preparing twice without a final
    // stage in between does not lose them.
    ReleaseChainTexture(m_FirstTexture);
    ReleaseChainTexture(m_SecondTexture);
    m_FirstTexture = GetImageFilterTexture(true, hdr, linear, antiAliasing);
    // One filter with LDR output in the opaque stage is enough to make the second texture LDR,
    // since that texture may receive the stage's result.
    bool secondHDR = hdr;
    for (const ImageFilter& filter : m_OpaqueFilters)
        if (filter.transformsToLDR)
            secondHDR = false;
    m_SecondTexture = GetImageFilterTexture(false, secondHDR, linear, antiAliasing);
}

// Mirrors the choice of destination in DoRender: the second texture is the source only when opaque
// filters have written to it, which takes a forced texture, or final filters without direct
// rendering to the back buffer.
RenderTexture* ImageFilters::GetSourceTexture(bool forceIntoTexture, bool renderDirectlyToBackBuffer) const
{
    if (!m_OpaqueFilters.empty() && (!m_FinalFilters.empty() || forceIntoTexture) &&
        (forceIntoTexture || !renderDirectlyToBackBuffer))
        return m_SecondTexture;
    return m_FirstTexture;
}

void ImageFilters::ReleaseChainTexture(RenderTexture* texture)
{
    if (!texture)
        return;
    if (m_OpaqueResult == texture)
        m_OpaqueResult = nullptr;
    if (m_FirstTexture == texture)
        m_FirstTexture = nullptr;
    if (m_SecondTexture == texture)
        m_SecondTexture = nullptr;
    ReleaseImageFilterTexture(texture);
}

// The replacement takes over the member that held the old texture, so the release at the end of
// the final stage still covers it.
RenderTexture* ImageFilters::SwapImageFilterTextureForLDR(RenderTexture* texture, bool linear)
{
    RenderTexture* replacement = GetImageFilterTexture(false, false, linear, 1);
    if (texture == m_FirstTexture)
        m_FirstTexture = replacement;
    else if (texture == m_SecondTexture)
        m_SecondTexture = replacement;
    ReleaseImageFilterTexture(texture);
    return replacement;
}

void ImageFilters::DoRender(RenderTexture* destination, bool forceIntoTexture, bool opaqueStage,
                            bool renderDirectlyToBackBuffer, bool hdr)
{
    if (!ImageFiltersUsable())
        return;
    GfxDevice& device = GetGfxDevice();
    // This stays the result when the stage runs no filter and copies nothing; otherwise the
    // stage's destination replaces it below.
    m_OpaqueResult = device.GetActiveRenderTexture();

    RenderTexture* source;
    RenderTexture* stageDestination;
    if (opaqueStage)
    {
        source = m_FirstTexture;
        stageDestination = (m_FinalFilters.empty() || renderDirectlyToBackBuffer) && !forceIntoTexture
                               ? destination
                               : m_SecondTexture;
    }
    else
    {
        source = GetSourceTexture(forceIntoTexture, renderDirectlyToBackBuffer);
        stageDestination = destination;
    }

    const ImageFilterBlitState saved = s_ImageFilterBlitState;
    s_ImageFilterBlitState = ImageFilterBlitState{false, source, stageDestination};

    // A filter's script may disable or destroy filters of this list: walk a copy, and skip an
    // entry no longer listed when its turn comes.
    const std::vector<ImageFilter>& listed = opaqueStage ? m_OpaqueFilters : m_FinalFilters;
    const std::vector<ImageFilter> filters = listed;
    const bool linear = GetActiveColorSpace() == 1;
    RenderTexture* spare = nullptr;
    bool hdrOn = hdr;
    // Two textures serve a chain of any length. With filters A, B, C and source S, A writes a new
    // spare T, B reads T and writes back into S, and C reads S and writes the stage's destination.
    for (size_t i = 0; i < filters.size(); ++i)
    {
        const ImageFilter& filter = filters[i];
        const bool last = i + 1 == filters.size();
        bool turnedLDR = false;
        RenderTexture* target;
        if (last)
            target = stageDestination;
        else
        {
            // From the first LDR filter on, the intermediate targets are LDR too, so a spare
            // already at hand is exchanged before it is written. The last filter skips this, as
            // its target is fixed.
            if (filter.transformsToLDR && hdrOn)
            {
                if (spare)
                    spare = SwapImageFilterTextureForLDR(spare, linear);
                hdrOn = false;
                turnedLDR = true;
            }
            if (!spare)
                spare = GetImageFilterTexture(false, hdrOn, linear, 1);
            target = spare;
        }

        s_ImageFilterBlitState.insideFilter = true;
        RenderSurfaceHandle color = nullptr, depth = nullptr;
        Graphics::GetBlitTargetSurfaces(target, color, depth);
        // The target's old contents are dropped, so a filter cannot build on what was there
        // before. The back buffer's colour is left alone.
        if (color && !color->backBuffer)
            device.DiscardContents(color);
        // Depth that belongs to the source or to the back buffer must survive the blit; only depth
        // of the target's own is discarded.
        const bool sharedDepth =
            (source && depth == source->GetDepthSurface()) || depth == device.GetBackBufferDepthSurface();
        if (depth && !sharedDepth)
            device.DiscardContents(depth);
        if (filter.callback && IsListed(listed, filter))
            filter.callback(filter.script, source, target);
        s_ImageFilterBlitState.insideFilter = false;

        RenderTexture* oldSource = source;
        if (turnedLDR && hdr && oldSource)
        {
            // The HDR source is not written again: an LDR spare takes its place.
            ReleaseChainTexture(oldSource);
            // Null leaves no spare, so the next filter that is not the last takes a fresh LDR
            // texture.
            oldSource = nullptr;
        }
        else if (source)
            Texture::CorrectVerticalTexelSize(source, true);
        source = target;
        s_ImageFilterBlitState.source = source;
        spare = oldSource;
    }

    bool copied = false;
    // Without final filters the frame still sits in the source texture, so a camera forced into a
    // texture needs a plain copy to reach its destination.
    if (!opaqueStage && forceIntoTexture && filters.empty())
    {
        Graphics::BlitCopy(source, stageDestination);
        copied = true;
    }
    if (!filters.empty() || copied)
        m_OpaqueResult = stageDestination;

    // Only extra textures taken inside the loop go back here. The first and second have their own
    // release, and the destinations are not this chain's to free.
    for (RenderTexture* texture : {source, spare})
        if (texture && texture != m_FirstTexture && texture != m_SecondTexture &&
            texture != stageDestination && texture != destination)
            ReleaseImageFilterTexture(texture);
    // After the opaque stage both textures stay, because the final stage still reads one of them.
    if (!opaqueStage)
    {
        ReleaseChainTexture(m_FirstTexture);
        ReleaseChainTexture(m_SecondTexture);
    }
    device.SetSRGBWrite(false);
    s_ImageFilterBlitState = saved;
}
