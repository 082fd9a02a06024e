#pragma once

// BaseVideoTexture: a texture whose pixels come from moving pictures. It keeps a CPU image of
// 32-bit pixels padded by one row and column for bilinear sampling (and to power-of-two sides
// where the device needs them), and uploads it when a new frame arrived. Every video texture
// is on one global list, which the audio module walks each frame (Update), on level loads
// (Pause) and at quit (Stop). Main thread.

#include "Runtime/Textures/Texture.h"

#include <cstdint>
#include <vector>

class BaseVideoTexture : public Texture
{
  public:
    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);

    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    // The texture format the buffer holds (ARGB32 here).
    virtual int GetBufferTextureFormat() const;
    // Whether the readable state may become the value.
    virtual bool CanSetReadable(bool readable) const { return readable; }

    // Sizes: texture = video (or each side to the next power of two where the device needs it),
    // buffer = min(texture, video + 1) on each side. Allocates the image when readable (all 255)
    // and creates the device texture; false (logged) when the sizes are out of range.
    bool InitVideoMemory(int width, int height);
    // The image (or a block of 255s of the texture's size) to the device, the sampler settings,
    // and the UV scale to every material slot that uses the texture.
    void CreateGfxTexture(bool uploadNow);
    // Replicates the last video row and column into the padding, then updates the device's
    // sub-image with the buffer.
    void UploadTextureData();
    void ReleaseVideoMemory();

    void SetReadable(bool readable);
    bool IsReadable() const { return m_IsReadable; }
    bool WasUpdatedThisFrame() const { return m_UpdatedThisFrame; }
    void SetUpdatedThisFrame(bool updated) { m_UpdatedThisFrame = updated; }
    // The buffer's pixels (buffer width x height, rows bottom up); null when not readable.
    uint32_t* GetImageBuffer() const { return m_ImageBuffer; }
    int GetVideoWidth() const { return m_VideoWidth; }
    int GetVideoHeight() const { return m_VideoHeight; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }

    size_t GetExtraMemoryUsage() const override
    {
        return (size_t)m_TextureWidth * (size_t)m_TextureHeight * 4;
    }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(const ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // The global list in construction order.
    static const std::vector<BaseVideoTexture*>& GetVideoTextures();
    // The audio module's steps: each texture's updated flag is cleared, then playing ones
    // update; every one pauses; every one stops.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();

  protected:
    ~BaseVideoTexture() override;

  private:
    uint32_t* m_ImageAllocation = nullptr;
    uint32_t* m_ImageBuffer = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_UpdatedThisFrame = false;
    bool m_IsReadable = true;
};
