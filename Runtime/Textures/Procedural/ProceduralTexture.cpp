/*
 * Moves pixels into one device texture from three sources: the saved baked image, images rendered
 * by the procedural system, or a one-pixel placeholder. FinishLoading picks baked or placeholder
 * first, and UploadSubstanceTexture later replaces either when the system hands over a result. The
 * sources share m_UploadFlags, which says whether a device texture exists, and m_UploadState,
 * which says what it shows. A clone also carries the texture ID it stands in for, and takes that
 * texture's place in its material at its first generated image.
 */
#include "Runtime/Textures/Procedural/ProceduralTexture.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Persistence/PersistentManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS(ProceduralTexture, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ProceduralTexture)

namespace
{
// The placeholder pixel: ARGB32 opaque blue.
const uint8_t kProceduralPlaceholderPixel[4] = {255, 0, 0, 255};

// Settings 0 and 2 give the two PVRTC formats and the rest give uncompressed RGBA32, so a setting
// of 1 or 3 ends as RGBA32.
TextureFormat ProceduralTextureFormatFor(int format)
{
    switch (format)
    {
    case 0:
        return kTexFormatPVRTC_RGBA4;
    case 2:
        return kTexFormatPVRTC_RGB4;
    default:
        return kTexFormatRGBA32;
    }
}
} // namespace

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // ReleaseTexture looks only at m_Material, so a texture destroyed before that pointer was set
    // resolves its reference first. Otherwise work items holding a raw pointer to this texture
    // would stay queued and be uploaded into freed memory.
    if (!m_Material)
        m_Material =
            CastResolvedObject<ProceduralMaterial>(Object::IDToPointer(m_SubstanceMaterial.GetInstanceID()));
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ReleaseTexture(this);
    DeleteDeviceTexture();
}

ProceduralTexture* ProceduralTexture::CreateObject(int mode, MemoryLabel label)
{
    ProceduralTexture* texture = CreateObjectFromCode<ProceduralTexture>(label);
    if (!texture)
        return nullptr;
    texture->Reset();
    texture->FinishLoading(mode);
    return texture;
}

// The copy takes the source's graph output, alpha and format settings but not its baked pixels.
// CreateObject has already run FinishLoading on it with no baked data, so it shows the placeholder
// until an image is generated for it.
ProceduralTexture* ProceduralTexture::Clone(const ProceduralTexture& source, ProceduralMaterial* material)
{
    ProceduralTexture* copy = CreateObject(kFinishLoadingFromCode, MemoryLabel::ProceduralTexture);
    if (!copy)
        return nullptr;
    copy->m_SubstanceMaterial.SetInstanceID(material ? material->GetInstanceID() : 0);
    copy->m_Material = material;
    copy->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    copy->m_Type = source.m_Type;
    copy->m_AlphaSource = source.m_AlphaSource;
    copy->m_AlphaSourceUID = source.m_AlphaSourceUID;
    copy->m_Mipmaps = source.m_Mipmaps;
    copy->m_Format = source.m_Format;
    // Copied explicitly because ThreadAwake already ran inside CreateObject, when m_Format still
    // had its default.
    copy->m_TextureFormat = source.m_TextureFormat;
    // BindToMaterial later searches the material for this ID, so the material goes on showing the
    // source's texture until the copy has an image.
    copy->m_ReplacedTextureID = source.GetTextureID();
    copy->SetName(source.GetName());
    copy->m_UploadFlags |= kRebindMaterial;
    copy->SetLightmapFormat(source.GetLightmapFormat());
    copy->SetStoredColorSpace(source.GetStoredColorSpace());
    return copy;
}

void ProceduralTexture::ThreadAwake()
{
    m_TextureFormat = ProceduralTextureFormatFor(m_Format);
    if (m_LightmapFormat == 3)
        m_LightmapFormat = 4;
}

void ProceduralTexture::FinishLoading(int mode)
{
    Texture::FinishLoading(mode);
    if (!(mode & 2))
        m_SubstanceMaterial.Dereference();
    // The width and empty checks come first so that a texture without a bake does not reach the
    // validation and log an error. HasUsableBakedData clears a bad bake, after which the
    // placeholder branch applies.
    if (m_BakedParameters.width != 0 && !m_BakedData.empty() && HasUsableBakedData())
    {
        // An image that was already generated is newer than the bake and is kept.
        if (m_UploadState == kUploadNothing || m_UploadState == kUploadPlaceholder)
            UploadBakedData();
    }
    else if (m_UploadState == kUploadNothing)
        UploadPlaceholder();
    ThreadAwake();
}

bool ProceduralTexture::HasUsableBakedData()
{
    const TextureParameters& p = m_BakedParameters;
    const TextureFormat format = (TextureFormat)p.textureFormat;
    // The format is checked before any size is computed from it, and the mip count may not exceed
    // the full chain for these dimensions.
    bool usable = p.width > 0 && p.height > 0 && p.width <= Texture2D::kMaxTextureSide &&
                  p.height <= Texture2D::kMaxTextureSide && p.mipLevels >= 1 &&
                  IsValidTextureFormat(format) &&
                  (IsPlainTextureFormat(format) || IsCompressedTextureFormat(format)) &&
                  p.mipLevels <= CalculateMipMapCount(p.width, p.height, 1);
    // Computed in 64 bits so that large dimensions cannot wrap to a small size. A 4x4 RGBA32 image
    // with 3 mips needs 64 + 16 + 4 = 84 bytes, so 83 bytes are refused and 85 pass.
    if (usable)
        usable =
            (int64_t)m_BakedData.size() >= CalculateMipChainSize64(p.width, p.height, format, p.mipLevels);
    if (!usable)
    {
        const std::string message = std::string("Procedural texture '") + GetName() +
                                    "' has baked data that does not match its parameters; it is not uploaded";
        ErrorStringObject(message.c_str(), GetInstanceID());
        m_BakedData.clear();
        // Width returns to 0, which UploadToGfxDevice reads as having no bake, so the bad data is
        // not tried again.
        m_BakedParameters = TextureParameters();
    }
    return usable;
}

void ProceduralTexture::UploadToDevice(const uint8_t* data, int size, int width, int height, int format,
                                       int mipCount, uint32_t flags, int skipLevels, int colorSpace)
{
    if (GfxDevice* device = GetTextureGfxDevice())
        device->UploadTexture2D(m_TexID, GetDimension(), data, size, width, height, format, mipCount, flags,
                                skipLevels, m_LightmapFormat, colorSpace);
}

void ProceduralTexture::UploadSubstanceTexture(SubstanceOutputImage& image)
{
    // A zero count stands for the full chain. It is written back into the image, and the size, the
    // skip limit and the comparison below all use the filled-in value.
    if (image.mipCount == 0)
        image.mipCount = (uint8_t)CalculateMipMapCount(image.width, image.height, 1);
    const int width = image.width, height = image.height, mipCount = image.mipCount;
    uint32_t flags = 0;
    // A change of size, mip count or format needs a new device texture, requested with flags 1. An
    // image of the same shape goes into the existing one with flags 0.
    if (width != m_UploadedWidth || height != m_UploadedHeight || mipCount != m_UploadedMipCount ||
        (int)m_TextureFormat != m_UploadedFormat)
    {
        DeleteDeviceTexture();
        flags = 1;
    }
    const int size = CalculateMipChainSize(width, height, m_TextureFormat, mipCount);
    // Leaves at least the smallest level: a limit of 3 on a chain of 2 mips skips 1.
    const int skipLevels = std::min(GetMasterTextureLimit(), mipCount - 1);
    const int colorSpace = GetActiveTextureColorSpace();
    UploadToDevice(image.buffer, size, width, height, m_TextureFormat, mipCount, flags, skipLevels,
                   colorSpace);
    m_UploadFlags |= kUploadedToDevice;
    m_UploadedWidth = width;
    m_UploadedHeight = height;
    m_UploadedMipCount = mipCount;
    m_UploadedFormat = m_TextureFormat;
    if (m_Material && m_Material->HasFlag(ProceduralMaterial::kFlagKeepImages) &&
        (m_TextureFormat == kTexFormatRGBA32 || m_TextureFormat == kTexFormatARGB32))
    {
        // The whole chain, so the recorded mip count matches the bytes kept.
        m_BakedData.assign(image.buffer, image.buffer + size);
        m_BakedParameters = {width, height, mipCount, (int32_t)m_TextureFormat};
    }
    // Done after the upload, so the material switches to this texture only once it has real
    // pixels.
    if (m_UploadFlags & kRebindMaterial)
        BindToMaterial();
    m_TextureSettings.Apply(m_TexID, GetDimension(), mipCount != 1, colorSpace);
    m_UploadState = kUploadGenerated;
}

void ProceduralTexture::UploadBakedData()
{
    DeleteDeviceTexture();
    const TextureParameters& p = m_BakedParameters;
    const int colorSpace = GetActiveTextureColorSpace();
    UploadToDevice(m_BakedData.data(), (int)m_BakedData.size(), p.width, p.height, p.textureFormat,
                   p.mipLevels, 1, 0, colorSpace);
    m_UploadFlags |= kUploadedToDevice;
    m_UploadState = kUploadBaked;
    m_TextureSettings.Apply(m_TexID, GetDimension(), p.mipLevels != 1, colorSpace);
    m_UploadedWidth = p.width;
    m_UploadedHeight = p.height;
    m_UploadedMipCount = p.mipLevels;
    m_UploadedFormat = p.textureFormat;
    // The device now holds the pixels. The parameters stay, so a non-zero width with empty data
    // means the bytes must be read again from disk.
    m_BakedData.clear();
}

void ProceduralTexture::UploadPlaceholder()
{
    DeleteDeviceTexture();
    UploadToDevice(kProceduralPlaceholderPixel, 4, 1, 1, kTexFormatARGB32, 1, 1, 0, 0);
    m_UploadFlags |= kUploadedToDevice;
    m_UploadState = kUploadPlaceholder;
    m_TextureSettings.Apply(m_TexID, GetDimension(), false, 0);
}

void ProceduralTexture::DeleteDeviceTexture()
{
    // Makes repeated calls harmless, and keeps a texture that was not uploaded from asking the
    // device to delete its ID.
    if (!(m_UploadFlags & kUploadedToDevice))
        return;
    if (GfxDevice* device = GetTextureGfxDevice())
        device->DeleteTexture(m_TexID);
    m_UploadFlags &= ~kUploadedToDevice;
    m_UploadState = kUploadNothing;
}

void ProceduralTexture::UnloadFromGfxDevice(bool)
{
    DeleteDeviceTexture();
}

void ProceduralTexture::UploadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
    {
        if (HasUsableBakedData())
            UploadBakedData();
        return;
    }
    // UploadBakedData dropped the bytes after the first upload, so they are loaded again from the
    // saved object.
    GetPersistentManager().ReloadFromDisk(*this);
}

void ProceduralTexture::ForgetUploadedSize()
{
    // DeleteDeviceTexture leaves these values alone. A mip count of 0 cannot match the next image,
    // because UploadSubstanceTexture fills in a zero count before comparing.
    m_UploadedWidth = m_UploadedHeight = m_UploadedMipCount = 0;
    m_UploadedFormat = kNoFormat;
}

void ProceduralTexture::BindToMaterial()
{
    if (m_Material)
    {
        Shadeline::PropertySheet& sheet = m_Material->GetOrBuildPropertySheet();
        // Collected first so that SetTexture does not run while the sheet's entries are being
        // walked.
        std::vector<int> properties;
        for (const auto& [id, entry] : sheet.GetTexEnvs())
            if (entry.state && entry.state->GetTextureID() == m_ReplacedTextureID)
                properties.push_back(id);
        for (int id : properties)
            m_Material->SetTexture(id, this);
    }
    // Cleared even without a material, so the search runs at most once per clone.
    m_UploadFlags &= ~kRebindMaterial;
}
