/*
 * Declares the saved settings of one graph output next to the state of its device texture, which
 * is not saved. The material is held twice: as a serialized reference, and as a raw pointer that
 * the upload code uses and that may still be null after loading. Output and alpha identifiers are
 * each packed as two 32-bit halves of one 64-bit field. Upload methods change the flags, the state
 * and the uploaded sizes together, so code that touches one must keep the others in step.
 */
#pragma once

// One output of a procedural material: a 2D texture whose pixels come from the procedural
// engine. It keeps no pixels beyond an optional baked copy; it uploads what the procedural
// system hands it, the baked image of the asset, or a one-pixel opaque blue placeholder until
// either exists. It also tells the linker which graph output it shows, in which format, and
// where its alpha comes from.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>
#include <vector>

class ProceduralMaterial;
struct SubstanceOutputImage;

// Describes the bytes in m_BakedData. A width of 0 means there is no bake, and the values count
// only after HasUsableBakedData has checked them against the data.
struct TextureParameters
{
    int32_t width = 0, height = 0, mipLevels = 0, textureFormat = 60;

    static const char* GetTypeString() { return "TextureParameters"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
        transfer.Transfer(mipLevels, "mipLevels");
        transfer.Transfer(textureFormat, "textureFormat");
    }
};

class ProceduralTexture : public Texture
{
    VORNA_DECLARE_OBJECT_CLASS(ProceduralTexture, Texture, 186)
  public:
    // What the device texture shows now. FinishLoading lets a bake replace nothing or the
    // placeholder, but not a generated image.
    enum UploadState : int32_t
    {
        kUploadNothing = 0,
        kUploadPlaceholder = 1,
        kUploadBaked = 3,
        kUploadGenerated = 4,
    };
    enum : uint32_t
    {
        // Set while a device texture exists under m_TexID; DeleteDeviceTexture does nothing
        // without it.
        kUploadedToDevice = 0x2,
        // Set by Clone and cleared by BindToMaterial.
        kRebindMaterial = 0x4,
    };
    // Marks that no format has been uploaded yet; TextureParameters starts from the same value.
    static constexpr int kNoFormat = 60;

    ProceduralTexture(MemoryLabel label, ObjectCreationMode mode);

    static ProceduralTexture* CreateObject(int mode, MemoryLabel label);
    static ProceduralTexture* Clone(const ProceduralTexture& source, ProceduralMaterial* material);

    void FinishLoading(int mode) override;
    void ThreadAwake() override;
    // Unlike other textures it refers to an object of its own (its material).
    bool SkipReferenceTracking() const override { return false; }
    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(const ImageReference&, int) const override { return false; }
    // The size of the last baked or generated upload. The placeholder does not set it, so a
    // texture that has shown nothing else reports 0.
    int GetDataWidth() const override { return m_UploadedWidth; }
    int GetDataHeight() const override { return m_UploadedHeight; }
    bool HasMipMap() const override { return m_UploadedMipCount != 1; }
    int CountMipmaps() const override { return m_UploadedMipCount; }
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    // A generated image; the caller keeps and frees the buffer.
    void UploadSubstanceTexture(SubstanceOutputImage& image);
    // Needs data that HasUsableBakedData has accepted, since it uploads without checking, and it
    // empties m_BakedData afterwards.
    void UploadBakedData();
    void UploadPlaceholder();
    void DeleteDeviceTexture();
    // Puts this texture into every material property that still shows m_ReplacedTextureID.
    void BindToMaterial();
    // Forgets the uploaded size so the next generated image replaces the device texture.
    void ForgetUploadedSize();

    // Null until someone sets it, even when GetMaterialReference already refers to a material.
    ProceduralMaterial* GetMaterial() const { return m_Material; }
    void SetMaterial(ProceduralMaterial* material) { m_Material = material; }
    PPtr<ProceduralMaterial>& GetMaterialReference() { return m_SubstanceMaterial; }
    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    // The low half is the identifier the engine renders by, and the high half is the source
    // identifier.
    uint32_t GetOutputUID() const { return (uint32_t)m_SubstanceTextureUID; }
    uint32_t GetSourceOutputUID() const { return (uint32_t)(m_SubstanceTextureUID >> 32); }
    // Replaces the low half only: setting 0x22 on 0x0000001100000005 gives 0x0000001100000022.
    void SetOutputUID(uint32_t uid)
    {
        m_SubstanceTextureUID = (m_SubstanceTextureUID & ~0xFFFFFFFFull) | uid;
    }
    uint32_t GetPreShuffleUID() const { return m_PreShuffleUID; }
    void SetPreShuffleUID(uint32_t uid) { m_PreShuffleUID = uid; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int source) { m_AlphaSource = source; }
    uint32_t GetAlphaUID() const { return (uint32_t)m_AlphaSourceUID; }
    uint32_t GetSourceAlphaUID() const { return (uint32_t)(m_AlphaSourceUID >> 32); }
    void SetAlphaUID(uint32_t uid) { m_AlphaSourceUID = (m_AlphaSourceUID & ~0xFFFFFFFFull) | uid; }
    // Replaces the high half only. The cast comes before the shift because shifting a 32-bit value
    // by 32 is undefined. Setting 7 over a low half of 9 gives 0x0000000700000009.
    void SetSourceAlphaUID(uint32_t uid)
    {
        m_AlphaSourceUID = (m_AlphaSourceUID & 0xFFFFFFFFull) | ((uint64_t)uid << 32);
    }
    bool IsAlphaSourceGrayscale() const { return m_AlphaSourceIsGrayscale; }
    int GetMipmapsSetting() const { return m_Mipmaps; }
    int GetFormatSetting() const { return m_Format; }
    void SetFormatSetting(int format) { m_Format = format; }
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    uint32_t GetUploadFlags() const { return m_UploadFlags; }
    UploadState GetUploadState() const { return m_UploadState; }
    int GetUploadedFormat() const { return m_UploadedFormat; }
    // Empty after a baked upload, while GetBakedParameters still describes the image.
    const std::vector<uint8_t>& GetBakedData() const { return m_BakedData; }
    std::vector<uint8_t>& GetBakedDataForWriting() { return m_BakedData; }
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    void SetBakedParameters(const TextureParameters& parameters) { m_BakedParameters = parameters; }

    VORNA_DECLARE_SERIALIZE(ProceduralTexture)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~ProceduralTexture() override;

  private:
    // The baked image when its bytes cover what its parameters describe; otherwise it is
    // dropped, with an error naming the texture.
    bool HasUsableBakedData();
    void UploadToDevice(const uint8_t* data, int size, int width, int height, int format, int mipCount,
                        uint32_t flags, int skipLevels, int colorSpace);

    PPtr<ProceduralMaterial> m_SubstanceMaterial;
    // Not owned and not serialized. While it is null, generated images are neither kept nor bound
    // to a material.
    ProceduralMaterial* m_Material = nullptr;
    uint64_t m_SubstanceTextureUID = 0;
    // Not serialized, so it is 0 after loading until SetPreShuffleUID is called.
    uint32_t m_PreShuffleUID = 0;
    int32_t m_Type = 0;
    int32_t m_AlphaSource = 0;
    uint64_t m_AlphaSourceUID = 0;
    bool m_AlphaSourceIsGrayscale = true;
    int32_t m_Mipmaps = 0;
    uint32_t m_UploadFlags = 0;
    UploadState m_UploadState = kUploadNothing;
    int32_t m_Format = 0;
    // Derived from m_Format by ThreadAwake rather than saved; Clone copies it directly.
    TextureFormat m_TextureFormat = kTexFormatRGBA32;
    // The shape of the last baked or generated upload, compared by UploadSubstanceTexture to
    // decide between updating and replacing the device texture.
    int32_t m_UploadedWidth = 0, m_UploadedHeight = 0, m_UploadedMipCount = 0, m_UploadedFormat = kNoFormat;
    std::vector<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    // The texture a clone stands in for, as a device ID rather than an object pointer.
    TextureID m_ReplacedTextureID = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(ProceduralTexture)

template <class TransferFunction> void ProceduralTexture::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_SubstanceMaterial, "m_SubstanceMaterial");
    transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
    transfer.Transfer(m_Type, "Type");
    transfer.Transfer(m_AlphaSource, "AlphaSource");
    transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
    transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
    // Pads after the single-byte bool before the wider fields that follow; the call after the
    // baked bytes does the same.
    transfer.Align();
    transfer.Transfer(m_Mipmaps, "m_Mipmaps");
    transfer.Transfer(m_Format, "Format");
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_BakedData, "m_BakedData");
    transfer.Align();
    transfer.Transfer(m_BakedParameters, "m_BakedParameters");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    // Brings an unknown setting back into range, so a stored 7 becomes 0 and ThreadAwake then
    // selects PVRTC RGBA4.
    if (m_Format < 0 || m_Format > 3)
        m_Format = 0;
}
