/*
 * Sets up a padded CPU image and a device texture for moving pictures, then copies the image to
 * the device on request. InitVideoMemory fixes the sizes, allocates the image and calls
 * CreateGfxTexture, which reads the stored sizes; later UploadTextureData calls send new pixels
 * through the same buffer. The constructor and destructor keep a shared list of live textures, and
 * the static functions at the end walk it. The updated flag links the two halves: the per-frame
 * walk clears it, and an upload sets it.
 */
#include "Runtime/Audio/BaseVideoTexture.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Textures/Image/Blitter.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cstring>

namespace
{
std::vector<BaseVideoTexture*>& VideoTextureList()
{
    // A function-local static is built on first use, so the list exists before the first
    // constructor registers in it.
    static std::vector<BaseVideoTexture*> s_List;
    return s_List;
}

void FillWith255(uint32_t* pixels, size_t count)
{
    // Each 32-bit pixel becomes the number 255, not four bytes of 255: on a little-endian machine
    // the first byte is 255 and the other three are 0.
    std::fill(pixels, pixels + count, 255u);
}
} // namespace

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextureList().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseVideoMemory();
    std::vector<BaseVideoTexture*>& list = VideoTextureList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

int BaseVideoTexture::GetBufferTextureFormat() const
{
    return kTexFormatARGB32;
}

void BaseVideoTexture::SetReadable(bool readable)
{
    // The base CanSetReadable returns its argument, so without an override a request for true is
    // accepted and one for false is ignored. No image is allocated or freed here; InitVideoMemory
    // reads the flag.
    if (CanSetReadable(readable))
        m_IsReadable = readable;
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    // The allocation pointer must be the one freed, because m_ImageBuffer points one row into the
    // same block.
    FreeWithLabel(m_ImageAllocation, MemoryLabel::Texture);
    m_ImageAllocation = nullptr;
    m_ImageBuffer = nullptr;
}

bool BaseVideoTexture::InitVideoMemory(int width, int height)
{
    const int maxSize = GetTextureGraphicsCaps().maxTextureSize;
    // This check runs before anything is released, so a rejected size leaves the current image and
    // sizes untouched.
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize)
    {
        ErrorStringObject(FormatString("A video texture of %d x %d is not possible (sides 1 to %d)", width,
                                       height, maxSize),
                          GetInstanceID());
        return false;
    }
    int textureWidth = width;
    int textureHeight = height;
    if (!IsNPOTAllowed(false))
    {
        textureWidth = NextPowerOfTwo(width);
        textureHeight = NextPowerOfTwo(height);
        // A rounded side smaller than the requested one means the rounding wrapped.
        if (textureWidth < width || textureHeight < height)
        {
            ErrorStringObject("integer overflow in multiplication", GetInstanceID());
            return false;
        }
    }
    // Padding exists only where the texture has room for it. A width of 100 in a 128 texture gives
    // 101; a width of 128 in a 128 texture stays 128.
    const int paddedWidth = std::min(textureWidth, width + 1);
    const int paddedHeight = std::min(textureHeight, height + 1);

    ReleaseVideoMemory();
    if (m_IsReadable)
    {
        // One spare row before the image.
        int rows = 0;
        size_t pixels = 0;
        size_t bytes = 0;
        if (__builtin_add_overflow(paddedHeight, 1, &rows))
        {
            ErrorStringObject("integer overflow in addition", GetInstanceID());
            return false;
        }
        // The multiplication is done in size_t and checked at both steps. For a padded size of 101
        // x 51 there are 52 rows, so 5252 pixels and 21008 bytes.
        if (__builtin_mul_overflow((size_t)paddedWidth, (size_t)rows, &pixels) ||
            __builtin_mul_overflow(pixels, sizeof(uint32_t), &bytes))
        {
            ErrorStringObject("integer overflow in multiplication", GetInstanceID());
            return false;
        }
        m_ImageAllocation = static_cast<uint32_t*>(
            AllocateWithLabel(bytes, 16, MemoryLabel::Texture, kAllocateOptionMayFail));
        if (!m_ImageAllocation)
        {
            ErrorStringObject("Out of memory for the video texture's image", GetInstanceID());
            return false;
        }
        std::memset(m_ImageAllocation, 0, (size_t)paddedWidth * sizeof(uint32_t));
        m_ImageBuffer = m_ImageAllocation + paddedWidth;
        FillWith255(m_ImageBuffer, (size_t)paddedWidth * (size_t)paddedHeight);
    }
    // These fields must be set before CreateGfxTexture, which takes its sizes and UV scale from
    // them.
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_TextureWidth = textureWidth;
    m_TextureHeight = textureHeight;
    m_PaddedWidth = paddedWidth;
    m_PaddedHeight = paddedHeight;
    SetTexelSize(1.0f / (float)textureWidth, 1.0f / (float)textureHeight);
    CreateGfxTexture(false);
    return true;
}

void BaseVideoTexture::CreateGfxTexture(bool uploadNow)
{
    GfxDevice* device = GetTextureGfxDevice();
    const int colorSpace = GetActiveTextureColorSpace();
    if (m_IsReadable && device)
    {
        const int format = GetBufferTextureFormat();
        device->DeleteTexture(m_TexID);
        // The buffer can be uploaded directly only if it is exactly as large as the texture.
        // Otherwise a filler block of full size defines the texture, and the picture follows as a
        // sub-image, here only if uploadNow is set.
        if (m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight && m_ImageBuffer)
        {
            const int size = m_TextureWidth * m_TextureHeight * 4;
            device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(m_ImageBuffer), size,
                                    m_TextureWidth, m_TextureHeight, format, 1, 1u, 0, 0, colorSpace);
        }
        else
        {
            std::vector<uint32_t> block((size_t)m_TextureWidth * (size_t)m_TextureHeight, 255u);
            device->UploadTexture2D(m_TexID, kTexDim2D, reinterpret_cast<const uint8_t*>(block.data()),
                                    (int)(block.size() * 4), m_TextureWidth, m_TextureHeight, format, 1, 1u,
                                    0, 0, colorSpace);
            if (uploadNow)
                UploadTextureData();
        }
        m_UpdatedThisFrame = true;
    }
    m_TextureSettings.m_FilterMode = kTexFilterBilinear;
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    m_TextureSettings.m_Aniso = 1;
    if (device)
        device->SetTextureParams(m_TexID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, colorSpace);
    // The scale limits sampling to the picture: 100 video columns in a 128 texture give 0.78125.
    SetUVScale((float)m_VideoWidth / (float)m_TextureWidth, (float)m_VideoHeight / (float)m_TextureHeight);
    NotifyUVScaleChanged();
}

void BaseVideoTexture::UploadTextureData()
{
    if (!m_ImageBuffer)
    {
        // With no buffer there is nothing to send; a texture that isn't readable still counts as
        // updated, a readable one does not.
        m_UpdatedThisFrame = !m_IsReadable;
        return;
    }
    // Bilinear sampling at the picture's edge reads the padding: it repeats the edge.
    if (m_VideoHeight < m_PaddedHeight && m_PaddedHeight > 1)
        std::memcpy(m_ImageBuffer + (size_t)m_VideoHeight * m_PaddedWidth,
                    m_ImageBuffer + (size_t)(m_VideoHeight - 1) * m_PaddedWidth, (size_t)m_PaddedWidth * 4);
    // This runs after the row copy and includes the padding row, so the corner pixel is filled
    // too, from the last video pixel.
    if (m_VideoWidth < m_PaddedWidth)
        for (int y = 0; y < m_PaddedHeight; ++y)
        {
            uint32_t* row = m_ImageBuffer + (size_t)y * m_PaddedWidth;
            row[m_VideoWidth] = row[m_VideoWidth - 1];
        }
    if (GfxDevice* device = GetTextureGfxDevice())
        device->UploadTextureSubData2D(
            m_TexID, reinterpret_cast<const uint8_t*>(m_ImageBuffer), m_PaddedWidth * m_PaddedHeight * 4, 0,
            0, 0, m_PaddedWidth, m_PaddedHeight, GetBufferTextureFormat(), GetActiveTextureColorSpace());
    m_UpdatedThisFrame = true;
}

bool BaseVideoTexture::ExtractImage(const ImageReference& destination, int) const
{
    if (!m_ImageBuffer)
        return false;
    const TextureFormat format = (TextureFormat)GetBufferTextureFormat();
    // The view has the video's size but the padded row stride, so the padding is left out: 100
    // pixels per row, 404 bytes apart for a padded width of 101.
    destination.BlitImage(
        ImageReference(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, format, m_ImageBuffer), kBlitBilinear);
    return true;
}

const std::vector<BaseVideoTexture*>& BaseVideoTexture::GetVideoTextures()
{
    return VideoTextureList();
}

void BaseVideoTexture::UpdateVideoTextures()
{
    // A texture's update may not add or remove others; walk a copy all the same.
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
    {
        // Cleared before Update so that an upload made there leaves it set; a texture that isn't
        // playing stays false.
        texture->m_UpdatedThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const std::vector<BaseVideoTexture*> list = VideoTextureList();
    for (BaseVideoTexture* texture : list)
    {
        texture->Stop();
        // Both calls are virtual and empty in the base class, so they act only where a derived
        // class overrides them.
        texture->UnloadFromGfxDevice(false);
        texture->UploadToGfxDevice();
    }
}
