#pragma once

// Texture3D: a volume texture, power-of-two sides of at most 1024, formats 1-9. It keeps its data
// for its whole life (levels one after the other, each its slices, each slice row by row) and
// is uploaded only where the device has 3D textures.

#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture.h"

#include <cstdint>

class Texture3D : public Texture
{
    VORNA_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117)
  public:
    static constexpr int kMaxSide = 1024;

    Texture3D(MemoryLabel label, ObjectCreationMode mode);

    bool ReleaseGPUAndPhysicsResources() override;
    void FinishLoading(int mode) override;
    void Reset() override;
    size_t GetExtraMemoryUsage() const override { return m_DataSize; }

    int GetDimension() const override { return kTexDim3D; }
    // Level 0, slice 0, scaled into the destination.
    bool ExtractImage(const ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int CountMipmaps() const override;
    void UnloadFromGfxDevice(bool force) override;
    void UploadToGfxDevice() override;

    // Checks, each logged with the texture: power-of-two sides ("Texture3D has non-power of two
    // size"), format ("Invalid texture format for Texture3D"), range ("Texture3D has out of range
    // width / height / depth"). Then a new buffer filled with 0xCD.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipMaps);
    // RebuildMipMap when asked, then upload.
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    // False where the device has no 3D textures.
    bool UploadTexture(bool force);
    void DeleteDeviceTexture();

    int GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint8_t* GetImageData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_TextureUploaded; }

    // Bytes of the levels: with mip maps every level down to 1x1x1.
    static int64_t CalculateDataSize(int width, int height, int depth, TextureFormat format, bool mipMaps);

    VORNA_DECLARE_SERIALIZE(Texture3D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Texture3D() override;

  private:
    void ReadImageData(uint32_t byteSize, uint8_t* (*readBytes)(void*, uint8_t*, uint32_t), void* serializer);
    void FreeData();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    uint32_t m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_TextureUploaded = false;
};

VORNA_DECLARE_CLASS_REGISTRAR(Texture3D)

// A volume texture made by code: constructed, given an instance ID, reset, finished with mode.
Texture3D* NewTexture3DFromCode(int mode, MemoryLabel label);

template <class TransferFunction> void Texture3D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_Depth, "m_Depth", 16);
    transfer.Transfer(m_Format, "m_Format", 16);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", 16);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings", 0);
    uint32_t byteSize = m_DataSize;
    transfer.TransferTypeless(&byteSize, "image data", 16);
    if constexpr (TransferFunction::kIsReading)
    {
        ReadImageData(
            byteSize,
            [](void* serializer, uint8_t* into, uint32_t size) -> uint8_t*
            {
                static_cast<TransferFunction*>(serializer)->TransferTypelessData(size, into);
                return into;
            },
            &transfer);
    }
    else
        transfer.TransferTypelessData(byteSize, m_Data);
}
