#pragma once

// Cubemap: a Texture2D of six square power-of-two images, uploaded as the faces of a cube texture
// in the device's face order. It keeps the textures the faces were made from (serialized, not
// used at run time). Clamped wrapping after the first upload; no scaled copies, no master limit.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Textures/Texture2D.h"

#include <vector>

class Cubemap : public Texture2D
{
    VORNA_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89)
  public:
    static constexpr int kFaceCount = 6;

    Cubemap(MemoryLabel label, ObjectCreationMode mode);

    int GetDimension() const override { return kTexDimCUBE; }
    // Square power-of-two faces only ("Texture has non-power of two size", "Cubemap faces must
    // be square"); always six images, whatever imageCount says.
    bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                     intptr_t nativeHandle = 0) override;
    void UploadTexture(bool force) override;
    void RebuildMipMap() override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

    VORNA_DECLARE_SERIALIZE(Cubemap)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Cubemap() override;

  private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

VORNA_DECLARE_CLASS_REGISTRAR(Cubemap)

// A cubemap made by code: constructed, given an instance ID, reset and finished with the mode.
Cubemap* NewCubemapFromCode(int mode, MemoryLabel label);

template <class TransferFunction> void Cubemap::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
