#pragma once

// RenderTexture: a texture that cameras, filters and code render into. It keeps no pixels: it
// describes a colour surface, a resolve surface (multisampled colour without implicit resolve)
// and a depth surface that the device makes on Create, and it is what becomes the active render
// target. Setters of what the surfaces depend on refuse once the surfaces exist. Every finished
// render texture is in one global list (ReleaseAll walks it). Main thread.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>

// Bytes per pixel of a render texture format (0 for an unknown one); formats 1 and 3 hold only
// depth.
int GetRenderTextureFormatBytes(int format);
bool IsDepthRTFormat(int format);
bool IsHalfFloatOrDepthRTFormat(int format);

class RenderTexture : public Texture
{
    VORNA_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84)
  public:
    // SetActive flags: bit 0 sets only the projection flip (not the viewport), bit 1 forces the
    // resolve of the texture left and is passed to the device as 8, bits 2-3 go to the device's
    // bits 0-1.
    enum : uint32_t
    {
        kActiveFlipOnly = 1,
        kActiveForceResolve = 2,
    };

    RenderTexture(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    size_t GetExtraMemoryUsage() const override { return (size_t)GetMemorySize(); }

    int GetDimension() const override { return m_Dimension; }
    bool ExtractImage(const ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override { return 1; }
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    // Colour bytes x size (x 6 for a cube, x depth for a volume, + a third for mip maps) plus the
    // depth bytes, all times the samples. In 64 bits: large multisampled textures pass 2^31.
    int64_t GetMemorySize() const;
    void UpdateTexelSize();

    // Each compares first; a refusal logs and keeps the old value.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int format);
    void SetColorFormat(int format);
    void SetDimension(int dimension);
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGBReadWrite(bool srgb);
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    void SetColorOption(bool option) { m_ColorOption = option; }
    void SetDiscardOnReuse(bool discard) { m_DiscardOnReuse = discard; }
    void SetPoolVariant(bool variant) { m_PoolVariant = variant; }
    void SetFlipWhenActive(bool flip) { m_FlipWhenActive = flip; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetDepthFormat() const { return m_DepthFormat; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetPoolVariant() const { return m_PoolVariant; }
    bool GetDiscardOnReuse() const { return m_DiscardOnReuse; }
    bool IsDepthTexture() const { return m_DepthIsTexture; }
    TextureID GetSecondaryTextureID() const { return m_SecondaryTexID; }

    // Makes the surfaces; false (logged) with none made. See the source for the checks.
    bool Create();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    void DestroySurfaces();
    // Logs when the texture is the active one (which becomes none), then DestroySurfaces.
    void Release();
    void DiscardContents();
    void DiscardContents(bool color, bool depth);
    void ResolveAntiAliasing();
    // Copies the rectangle of the active target into the texture (made first when needed).
    void GrabPixels(int x, int y, int width, int height);

    RenderSurfaceHandle GetColorSurface() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolveSurface() const { return m_ResolvedColorHandle; }
    RenderSurfaceHandle GetDepthSurface() const { return m_DepthHandle; }
    // Whether the surface is one of this texture's current ones (never for null).
    bool OwnsSurface(RenderSurfaceHandle surface) const
    {
        return surface != nullptr &&
               (surface == m_ColorHandle || surface == m_ResolvedColorHandle || surface == m_DepthHandle);
    }

    // None when render textures are off or it cannot be made; else the texture, created first.
    static RenderTexture* GetUsable(RenderTexture* texture);
    static bool IsEnabled();
    static RenderTexture* GetActive();
    // The texture (none: the back buffer) becomes the target; false when nothing changed.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int cubeFace = -1, uint32_t flags = 0);
    static bool SetActive(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                          RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags);
    static void SetSRGBWrite(RenderTexture* texture);
    // SetActive(none), then Release of every listed texture (the device asks when its context
    // was lost).
    static void ReleaseAll();
    static size_t GetLiveCount();
    // The render texture that owns the surface now, or null (the back buffer's, a freed one).
    static RenderTexture* FindBySurface(RenderSurfaceHandle surface);

    VORNA_DECLARE_SERIALIZE(RenderTexture)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~RenderTexture() override;

  private:
    // Whether mip maps may be kept for this dimension on the device.
    bool MipMapAllowedByDevice() const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    int32_t m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_ColorOption = false;
    bool m_DiscardOnReuse = false;
    bool m_PoolVariant = false;
    bool m_FlipWhenActive = true;
    bool m_DepthIsTexture = false;
    TextureID m_SecondaryTexID = 0;
    RenderSurfaceHandle m_ColorHandle = nullptr;
    RenderSurfaceHandle m_ResolvedColorHandle = nullptr;
    RenderSurfaceHandle m_DepthHandle = nullptr;
    int64_t m_RegisteredSizeForStats = 0;
    ListNode<RenderTexture> m_RenderTexturesNode;
};

VORNA_DECLARE_CLASS_REGISTRAR(RenderTexture)

// Sets the texture as a global shader texture under the name (or property ID), with an identity
// texture matrix, scale (1, 1), offset (0, 0) and no texture generation.
void SetGlobalTextureProperty(Texture* texture, const char* propertyName);
void SetGlobalTextureProperty(Texture* texture, int propertyID);

template <class TransferFunction> void RenderTexture::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
