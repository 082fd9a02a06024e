#pragma once

// Texture: the abstract base of every texture object. It owns what they share: the sampler
// settings, the device texture ID (from the device at construction, freed with the GPU
// resources), the colour-space and lightmap-format settings, the texel size and UV scale shaders
// read, and (as the shader runtime's TexEnvTexture) the texture environments that bind it, told
// when those change. Subclasses keep the pixels and upload them. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Textures/GLTextureSettings.h"

class ImageReference;

class Texture : public NamedObject, public Shadeline::TexEnvTexture
{
    VORNA_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27)
  public:
    Texture(MemoryLabel label, ObjectCreationMode mode);

    // Frees the texture ID and forgets every user; true.
    bool ReleaseGPUAndPhysicsResources() override;
    void Reset() override;
    void CheckConsistency() override;
    bool SkipReferenceTracking() const override { return true; }

    int GetDimension() const override = 0;
    // The image (of the destination's size) as the destination's format; false when there is
    // nothing to extract.
    virtual bool ExtractImage(const ImageReference& destination, int imageIndex) const = 0;
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool AllowsNPOTSize() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const = 0;
    virtual int CountMipmaps() const = 0;
    // The sampler settings to the device, then the mip bias to the users.
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool force) = 0;
    virtual void UploadToGfxDevice() = 0;

    TextureID GetTextureID() const override { return m_TexID; }
    int GetGPUWidth() const override { return GetGLWidth(); }
    int GetGPUHeight() const override { return GetGLHeight(); }
    float GetMipBias() const override { return m_TextureSettings.m_MipBias; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }

    // Each stores the value and applies the settings only when it changed.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipMapBias(float bias);
    void SetLightmapFormat(int format);
    void SetStoredColorSpace(int colorSpace);
    // Stores without applying (render textures apply when they are created).
    void SetStoredColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // The colour space uploads and samplers get: m_ColorSpace (1 sRGB) while the active colour
    // space is linear, else 0.
    int GetActiveTextureColorSpace() const;

    float GetTexelSizeX() const override { return m_TexelSizeX; }
    float GetTexelSizeY() const override { return m_TexelSizeY; }
    float GetUVScaleX() const override { return m_UVScaleX; }
    float GetUVScaleY() const override { return m_UVScaleY; }

    // The bias, and the UV scale, to every texture environment that binds the texture.
    void NotifyMipBiasChanged() { NotifyTexEnvUsersMipBias(m_TextureSettings.m_MipBias); }
    void NotifyUVScaleChanged() { NotifyTexEnvUsersUVScale(m_UVScaleX, m_UVScaleY); }

    // True, with nothing changed, when the device samples render textures upright. Otherwise the
    // vertical texel size is made positive for upright and negative otherwise; true only when it
    // was negative and upright is false.
    static bool CorrectVerticalTexelSize(Texture* texture, bool upright);

  protected:
    ~Texture() override;
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }
    void SetUVScale(float x, float y)
    {
        m_UVScaleX = x;
        m_UVScaleY = y;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_LightmapFormat = 0;
    int32_t m_ColorSpace = 0;

  private:
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
};

VORNA_DECLARE_CLASS_REGISTRAR(Texture)
