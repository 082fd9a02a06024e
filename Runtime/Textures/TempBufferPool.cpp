/*
 * Lends out render textures by instance ID and takes them back for reuse. An ID moves from the
 * taken set to the free list on release, and back again when a request matches all its settings;
 * GarbageCollect ages the free list by the pool's own frame counter. Because IDs are looked up
 * again at each use, an object destroyed elsewhere shows up as null instead of a dangling pointer.
 * The single pool is reached through a global pointer that is null until it is created.
 */
#include "Runtime/Textures/TempBufferPool.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/ActiveColorSpace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureQuality.h"

#include <cstdio>
#include <new>
#include <vector>

namespace
{
TempBufferPool* s_TempBufferPool = nullptr;

// Gives null for an object of another type too, so callers need one check only.
RenderTexture* FindTempBufferTexture(int32_t instanceID)
{
    return dynamic_cast<RenderTexture*>(Object::IDToPointer(instanceID));
}

void DestroyTempBufferTexture(int32_t instanceID)
{
    if (RenderTexture* texture = FindTempBufferTexture(instanceID))
        DeleteObjectAndUnpersist(texture);
}
} // namespace

TempBufferPool* GetTempBufferPool()
{
    return s_TempBufferPool;
}

// Replaces an existing pool. If the allocation fails the global stays null, so users of
// GetTempBufferPool have to expect that.
void CreateTempBufferPool()
{
    DestroyTempBufferPool();
    void* memory = AllocateWithLabel(sizeof(TempBufferPool), alignof(TempBufferPool), MemoryLabel::Texture,
                                     kAllocateOptionMayFail);
    if (!memory)
    {
        ErrorString("Could not allocate the temporary render buffer pool");
        return;
    }
    s_TempBufferPool = new (memory) TempBufferPool();
}

void DestroyTempBufferPool()
{
    if (!s_TempBufferPool)
        return;
    // The pool was built by placement new, so it is destroyed by hand and its memory returned
    // under the label it was allocated with.
    s_TempBufferPool->~TempBufferPool();
    FreeWithLabel(s_TempBufferPool, MemoryLabel::Texture);
    s_TempBufferPool = nullptr;
}

TempBufferPool::~TempBufferPool() = default;

RenderTexture* TempBufferPool::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                             int flags, int readWriteMode, int antiAliasing)
{
    GfxDevice* device = GetTextureGfxDevice();
    if (device)
    {
        // Formats 7 and 9 stand for the device's defaults and are resolved first, because the
        // search below compares against the real format stored in each texture.
        if (colorFormat == 7)
            colorFormat = device->GetDefaultRTFormat();
        if (colorFormat == 9)
            colorFormat = device->GetDefaultHDRRTFormat();
    }
    const int hdrFormat = device ? device->GetDefaultHDRRTFormat() : 2;
    // The default read-write mode means sRGB only in the linear colour space, and the HDR format
    // never gets it.
    const bool srgb = (readWriteMode == kReadWriteSRGB ||
                       (readWriteMode == kReadWriteDefault && GetActiveColorSpace() == 1)) &&
                      colorFormat != hdrFormat;
    const bool cube = (flags & kTempBufferCube) != 0;
    if (width < 1 || height < 1)
    {
        int rect[4];
        if (cube || !GetCameras().GetCurrentCameraPixelRect(rect))
            return nullptr;
        // With a 1920 x 1080 camera, -2 gives 960 and 0 gives 1920. One relative side makes both
        // relative: -2 x 256 becomes 960 x 1080, and the 256 is ignored.
        width = width < 0 ? rect[2] / -width : rect[2];
        height = height < 0 ? rect[3] / -height : rect[3];
    }
    if (cube && (!IsPowerOfTwo(width) || width != height))
        return nullptr;
    if (antiAliasing != 1 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8)
        return nullptr;
    const int dimension = cube ? kTexDimCUBE : kTexDim2D;
    const bool poolVariant = (flags & kTempBufferPoolVariant) != 0;

    // Entries are appended on release, so the first match is the one that has waited longest.
    // Entries whose texture is gone are passed over and stay until a collection drops them.
    for (auto it = m_Free.begin(); it != m_Free.end(); ++it)
    {
        RenderTexture* texture = FindTempBufferTexture(it->textureID);
        if (!texture || texture->GetDepthFormat() != depthFormat ||
            texture->GetColorFormat() != colorFormat || texture->GetDimension() != dimension ||
            texture->GetSRGBReadWrite() != srgb || texture->GetAntiAliasing() != antiAliasing ||
            texture->GetPoolVariant() != poolVariant || texture->GetWidth() != width ||
            texture->GetHeight() != height)
            continue;
        // Inserted before the erase, which ends the life of the entry the ID is read from.
        m_Taken.insert(it->textureID);
        m_Free.erase(it);
        GLTextureSettings& settings = texture->GetSettings();
        // The last holder may have changed filter, wrap or bias, so the sampler settings start
        // afresh and are sent to the device again.
        settings.Reset();
        settings.m_WrapMode = kTexWrapClamp;
        settings.m_Aniso = 0;
        texture->ApplySettings();
        const bool discard = (flags & kTempBufferDiscardOnReuse) != 0;
        texture->SetDiscardOnReuse(discard);
        if (discard)
            texture->DiscardContents();
        return texture;
    }

    ++m_CreatedCount;
    RenderTexture* texture = CreateObjectFromCode<RenderTexture>(MemoryLabel::BaseObject);
    if (!texture)
        return nullptr;
    // Everything the search above compares has to be set here before FinishLoading, or the texture
    // would not match the same request after its release.
    texture->Reset();
    texture->SetHideFlags(4);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    texture->SetName(name);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetDimension(dimension);
    texture->SetSRGBReadWrite(srgb);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetPoolVariant(poolVariant);
    texture->FinishLoading(kFinishLoadingFromCode);
    m_Taken.insert(texture->GetInstanceID());
    return texture;
}

void TempBufferPool::ReleaseTempBuffer(RenderTexture* texture)
{
    if (!texture)
        return;
    // Membership in the taken set is the proof of a loan. A second release finds nothing and
    // stops, so an ID cannot enter the free list twice and be lent to two callers.
    auto taken = m_Taken.find(texture->GetInstanceID());
    if (taken == m_Taken.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          texture->GetInstanceID());
        return;
    }
    m_Taken.erase(taken);
    m_Free.push_back(FreeEntry{m_Frame, texture->GetInstanceID()});
}

void TempBufferPool::GarbageCollect(int maxAge)
{
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        // Released in frame 10 with maxAge 2, a texture survives frame 12 (age 2) and goes in
        // frame 13 (age 3). A negative age counts as too old.
        const int age = m_Frame - it->releasedFrame;
        if (age > maxAge || age < 0)
        {
            DestroyTempBufferTexture(it->textureID);
            it = m_Free.erase(it);
        }
        else
            ++it;
    }
}

void TempBufferPool::DestroyAll()
{
    // Copied first: destroying an object may reach code that asks the pool again.
    const std::vector<int32_t> taken(m_Taken.begin(), m_Taken.end());
    m_Taken.clear();
    for (int32_t id : taken)
        DestroyTempBufferTexture(id);
    // Copied only after the taken textures are destroyed, so changes that their destruction made
    // to the free list are included.
    std::vector<int32_t> free;
    for (const FreeEntry& entry : m_Free)
        free.push_back(entry.textureID);
    m_Free.clear();
    for (int32_t id : free)
        DestroyTempBufferTexture(id);
}
