/*
 * Builds the small textures that shaders fall back on and binds them by name to the shader
 * runtime. InitializeBuiltinTextures drives the work: a maker creates a texture, runs a pixel
 * function over it, uploads the data and records the instance ID in one shared set. That set also
 * holds the references behind the white, black, falloff and attenuation getters and a default
 * texture ID per dimension, so these give null or 0 before initialization. The teardown deletes
 * the recorded objects and resets the set, after which initialization can run again.
 */
#include "Runtime/Textures/BuiltinTextures.h"

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Internal/BuiltinTextureState.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kBuiltinHideFlags = kHideAndDontSave; // 13
constexpr int kBuiltinTextureIDCount = 6;
// One texture per dimension code; 0 where the dimension has none.
typedef TextureID BuiltinTextureIDTable[kBuiltinTextureIDCount];

// The set keeps references and instance IDs instead of raw pointers, so a texture destroyed
// elsewhere is looked up again and not reached through a stale address.
struct BuiltinTextureSet
{
    bool initialized = false;
    PPtr<Texture2D> white, black, alphaFalloff, attenuation;
    BuiltinTextureIDTable ids = {};
    std::vector<int32_t> created;
};

BuiltinTextureSet& GetBuiltinTextureSet()
{
    // A function-local static is constructed on first use, so callers do not depend on the
    // initialization order of other globals.
    static BuiltinTextureSet s_BuiltinTextures;
    return s_BuiltinTextures;
}

// The shader runtime's built-in texture environment of the name binds the texture (or none).
void BindBuiltinTexEnv(const char* name, Texture* texture)
{
    // A name the shader runtime does not know is skipped without an error. The texture may be
    // null, as the dither mask is on devices without 3D textures.
    int index = -1;
    if (IsBuiltinTexEnvParamName(name, &index))
        if (Shadeline::TexEnvState* state = Shadeline::GetBuiltinTexEnv(index))
            state->SetBuiltinTexture(texture, nullptr, -1);
}

uint8_t BuiltinUnitToByte(float value)
{
    // Clamping keeps the cast in byte range and adding 0.5 rounds to nearest: 0.5 gives 127.5 +
    // 0.5 = 128, and 1 gives 255.
    return (uint8_t)(int)(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void RememberBuiltin(Object* object)
{
    GetBuiltinTextureSet().created.push_back(object->GetInstanceID());
}

// ---- makers ------------------------------------------------------------------------------------

// Calls pixel(address, x, y, width, height) for every pixel over the device size, rows from
// y = 0; the function writes the pixel in the texture's format.
template <class PixelFunction>
Texture2D* CreateBuiltinTexture2D(int width, int height, TextureFormat format, PixelFunction pixel,
                                  bool mipMaps)
{
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    texture->SetHideFlags(kBuiltinHideFlags);
    texture->InitTexture(width, height, format, mipMaps ? Texture2D::kInitMipMaps : 0, 1);
    texture->GetSettings().m_Aniso = 0;
    const ImageReference image = texture->GetImageReference(0, 0);
    const int bytesPerPixel = GetBytesPerPixel(format);
    // The loops follow the size the texture reports after InitTexture, and the pixel function
    // receives that size too, so patterns scale with it.
    for (int y = 0; y < texture->GetGLHeight(); ++y)
        for (int x = 0; x < texture->GetGLWidth(); ++x)
            pixel(image.GetRowPtr(y) + x * bytesPerPixel, x, y, texture->GetGLWidth(),
                  texture->GetGLHeight());
    // Only the first level was written above, so a texture with mip maps must not take the upload
    // that leaves them untouched.
    if (mipMaps)
        texture->UpdateImageData();
    else
        texture->UpdateImageDataDontTouchMipmap();
    RememberBuiltin(texture);
    return texture;
}

// The same for a 16-bit format without an image view (format 9).
template <class PixelFunction>
Texture2D* CreateBuiltinTexture2D16(int width, int height, TextureFormat format, PixelFunction pixel)
{
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    texture->SetHideFlags(kBuiltinHideFlags);
    texture->InitTexture(width, height, format, 0, 1);
    texture->GetSettings().m_Aniso = 0;
    // There is no image view to supply row addresses here, so they are computed from the raw data
    // at two bytes per pixel: in a row of 1024, x = 3 starts at byte 6.
    uint8_t* data = texture->GetRawImageData();
    for (int y = 0; y < texture->GetGLHeight(); ++y)
        for (int x = 0; x < texture->GetGLWidth(); ++x)
            pixel(data + ((size_t)y * width + x) * 2, x, y, texture->GetGLWidth(), texture->GetGLHeight());
    texture->UpdateImageDataDontTouchMipmap();
    RememberBuiltin(texture);
    return texture;
}

// Calls texel(address, x, y, z, width, height, depth), slices outermost.
template <class TexelFunction>
Texture3D* CreateBuiltinTexture3D(int width, int height, int depth, TextureFormat format, TexelFunction texel,
                                  bool pointFiltered)
{
    Texture3D* texture = NewTexture3DFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    texture->SetHideFlags(kBuiltinHideFlags);
    texture->InitTexture(width, height, depth, format, false);
    // Nearest filtering keeps neighbouring texels and slices from blending, which a mask of on and
    // off values needs. The changed settings take effect through ApplySettings.
    if (pointFiltered)
    {
        texture->GetSettings().m_FilterMode = kTexFilterNearest;
        texture->GetSettings().m_Aniso = 0;
        texture->ApplySettings();
    }
    const int bytesPerPixel = GetBytesPerPixel(format);
    uint8_t* data = texture->GetImageData();
    // Texels are packed x first, then y, then z. In a 4 x 4 x 16 volume, texel (1, 2, 3) has index
    // (3 * 4 + 2) * 4 + 1 = 57.
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texel(data + (((size_t)z * height + y) * width + x) * bytesPerPixel, x, y, z, width, height,
                      depth);
    texture->Apply(false);
    RememberBuiltin(texture);
    return texture;
}

// For each face, row and column: s = 2x / w - 1, t = 2y / h - 1 placed by the face table.
template <class TexelFunction> void FillBuiltinCubemapFaces(Cubemap& cubemap, TexelFunction texel)
{
    const int size = cubemap.GetDataWidth();
    const int bytesPerPixel = GetBytesPerPixel(cubemap.GetTextureFormat());
    for (int face = 0; face < Cubemap::kFaceCount; ++face)
    {
        // The faces lie one after another in the raw data, each GetCompleteImageSize bytes long.
        uint8_t* data = cubemap.GetRawImageData() + (size_t)face * cubemap.GetCompleteImageSize();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // The coordinates are taken at the texel's low edge, not its centre: a size of 4
                // gives -1, -0.5, 0 and 0.5, and a size of 1 gives only -1. The resulting
                // direction is not normalized.
                const float s = 2.0f * x / size - 1.0f, t = 2.0f * y / size - 1.0f;
                Vector3f d;
                // Faces come in the order +X, -X, +Y, -Y, +Z, -Z. The constant component picks the
                // face, and the signs of s and t set its orientation, so they must not be changed
                // separately.
                switch (face)
                {
                case 0:
                    d = Vector3f(1.0f, -t, -s);
                    break;
                case 1:
                    d = Vector3f(-1.0f, -t, s);
                    break;
                case 2:
                    d = Vector3f(s, 1.0f, t);
                    break;
                case 3:
                    d = Vector3f(s, -1.0f, -t);
                    break;
                case 4:
                    d = Vector3f(s, -t, 1.0f);
                    break;
                default:
                    d = Vector3f(-s, -t, -1.0f);
                    break;
                }
                texel(data + ((size_t)y * size + x) * bytesPerPixel, d);
            }
    }
}

template <class TexelFunction>
Cubemap* CreateBuiltinCubemap(int size, TextureFormat format, TexelFunction texel)
{
    Cubemap* cubemap = NewCubemapFromCode(kFinishLoadingFromCode, MemoryLabel::BaseObject);
    cubemap->SetHideFlags(kBuiltinHideFlags);
    cubemap->InitTexture(size, size, format, 0, Cubemap::kFaceCount);
    FillBuiltinCubemapFaces(*cubemap, texel);
    cubemap->UpdateImageDataDontTouchMipmap();
    cubemap->GetSettings().m_WrapMode = kTexWrapClamp;
    cubemap->ApplySettings();
    RememberBuiltin(cubemap);
    return cubemap;
}

// ---- contents ----------------------------------------------------------------------------------

auto SolidBuiltinPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // The colour is captured by value because the returned function is used after these parameters
    // are gone.
    return [=](uint8_t* p, int, int, int, int) { p[0] = r, p[1] = g, p[2] = b, p[3] = a; };
}

// xorshift-128 with the state (0, 1, 1812433254, 1900727103): each word the one before times
// 1812433253 plus 1.
struct BuiltinRotationRandom
{
    // The state must not become all zero, since every later word would then be zero too. The fixed
    // start makes the sequence the same on every run.
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;
    float Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        // The low 23 bits are scaled to the range 0 to 1. The first call yields about 0.584.
        return (float)(w & 0x7FFFFF) * 1.1920930e-7f;
    }
};

// Stores a 2 x 2 rotation matrix as cos, -sin, sin, cos, each mapped from -1..1 to 0..1. The
// cosine is already mapped when c is computed, the sine only when it is written. An angle of 0
// gives the bytes 255, 128, 128, 255.
void RandomRotationPixel(BuiltinRotationRandom& random, uint8_t* p)
{
    const float angle = 6.2831855f * random.Next();
    const float c = 0.5f * std::cos(angle) + 0.5f;
    const float s = std::sin(angle);
    p[0] = BuiltinUnitToByte(c);
    p[1] = BuiltinUnitToByte(0.5f - 0.5f * s);
    p[2] = BuiltinUnitToByte(0.5f + 0.5f * s);
    p[3] = BuiltinUnitToByte(c);
}

// The curve is 1 / (1 + 25d), faded linearly to zero between the knee and d = 1 so that light does
// not end in a visible step. At d = 0 it is 1, at the knee about 1/17, and at d = 0.82 it is
// 1/21.5 times 0.5, about 0.023.
float BuiltinLightAttenuation(float d)
{
    constexpr float kKnee = 0.64000005f, kRest = 0.35999995f;
    if (d > 1.0f)
        return 0.0f;
    const float value = 1.0f / (1.0f + 25.0f * d);
    return d < kKnee ? value : value * (1.0f - (d - kKnee) / kRest);
}

const uint8_t kBuiltinDitherThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

// Below slice 8 a texel is set when its threshold is less than the slice number; from 8 on the
// test turns round, to thresholds of at least 15 - slice. Slice 0 therefore sets no texel and
// slice 15 sets them all. In slice 3 a threshold of 2 is set and one of 3 is not.
uint8_t DitherMaskTexel(int j, int slice)
{
    if (slice < 8)
        return kBuiltinDitherThresholds[j] < slice ? 255 : 0;
    return kBuiltinDitherThresholds[j] >= 15 - slice ? 255 : 0;
}
} // namespace

void InitializeBuiltinTextures()
{
    BuiltinTextureSet& set = GetBuiltinTextureSet();
    // Later calls return here, so the textures are made and recorded only once until the set is
    // reset.
    if (set.initialized)
        return;
    set.initialized = true;
    const GraphicsCaps& caps = GetTextureGraphicsCaps();

    // Read as 2v - 1, these bytes give a normal of about (0, 0, 1), so an unset bump map leaves
    // the surface flat.
    Texture2D* flatNormal =
        CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, SolidBuiltinPixel(127, 127, 255, 127), false);
    Texture2D* white =
        CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, SolidBuiltinPixel(255, 255, 255, 255), false);
    Texture2D* black = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, SolidBuiltinPixel(0, 0, 0, 0), false);
    // The generator is captured by reference below, so each pixel continues the sequence. A copy
    // per pixel would repeat one rotation everywhere.
    BuiltinRotationRandom random;
    Texture2D* rotation = CreateBuiltinTexture2D(
        16, 16, kTexFormatRGBA32, [&](uint8_t* p, int, int, int, int) { RandomRotationPixel(random, p); },
        false);
    Texture2D* red = CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, SolidBuiltinPixel(255, 0, 0, 0), true);
    Texture2D* grey =
        CreateBuiltinTexture2D(4, 4, kTexFormatRGBA32, SolidBuiltinPixel(127, 127, 127, 127), false);

    // With 256 columns, x runs from 0 to 255 and is itself the byte value. Clamping keeps the
    // black and white ends from blending across the border.
    Texture2D* ramp = CreateBuiltinTexture2D(
        256, 2, kTexFormatRGBA32,
        [](uint8_t* p, int x, int, int, int) { p[0] = p[1] = p[2] = p[3] = (uint8_t)x; }, false);
    ramp->GetSettings().m_WrapMode = kTexWrapClamp;
    ramp->ApplySettings();

    Texture2D* falloff = CreateBuiltinTexture2D(
        64, 64, kTexFormatAlpha8,
        [](uint8_t* p, int x, int y, int w, int h)
        {
            // The value falls with the squared distance from texel (32, 32). That texel gets 255,
            // x = 48 on the same row has d = 0.25 and gets 191, and the corner (0, 0) has its d of
            // 2 limited to 1 and gets 0.
            const int hw = w / 2, hh = h / 2;
            const float dx = (float)(x - hw) / hw, dy = (float)(y - hh) / hh;
            const float d = std::min(1.0f, dx * dx + dy * dy);
            p[0] = (uint8_t)(int)((1.0f - d) * 255.0f + 0.5f);
        },
        false);
    falloff->GetSettings().m_WrapMode = kTexWrapClamp;
    falloff->ApplySettings();

    Texture2D* attenuation;
    // Both branches sample the same curve, and 16 bits matter for its dim tail: a value of 1/17 is
    // step 15 of 255 but step 3855 of 65535.
    if (caps.supportsTextureFormat[kTexFormatAlphaLum16])
        attenuation =
            CreateBuiltinTexture2D16(1024, 1, kTexFormatAlphaLum16,
                                     [](uint8_t* p, int x, int, int, int)
                                     {
                                         const uint16_t v = (uint16_t)(int)std::floor(
                                             BuiltinLightAttenuation(x / 1024.0f) * 65535.0f + 0.5f);
                                         // Copying the bytes avoids writing a 16-bit value through
                                         // a byte pointer.
                                         std::memcpy(p, &v, 2);
                                     });
    else
        attenuation = CreateBuiltinTexture2D(
            1024, 1, kTexFormatAlpha8,
            [](uint8_t* p, int x, int, int, int)
            { p[0] = (uint8_t)(int)std::floor(BuiltinLightAttenuation(x / 1024.0f) * 255.0f + 0.5f); },
            false);
    // With repeat wrapping, a lookup at the far end would blend with the full brightness at the
    // start.
    attenuation->GetSettings().m_WrapMode = kTexWrapClamp;
    attenuation->ApplySettings();

    Texture2D* defaultGrey =
        CreateBuiltinTexture2D(16, 16, kTexFormatRGBA32, SolidBuiltinPixel(128, 128, 128, 128), false);
    set.ids[kTexDim2D] = defaultGrey->GetTextureID();
    set.ids[kTexDimAny] = defaultGrey->GetTextureID();
    // The parameter pack lets one function serve both the volume maker, which passes six integers,
    // and the cubemap maker, which passes a direction.
    auto greyTexel = [](uint8_t* p, auto&&...) { p[0] = p[1] = p[2] = p[3] = 128; };
    // Without 3D textures the ID for that dimension stays 0.
    if (caps.has3DTextures)
    {
        Texture3D* volume = CreateBuiltinTexture3D(1, 1, 1, kTexFormatRGBA32, greyTexel, false);
        set.ids[kTexDim3D] = volume->GetTextureID();
    }
    Cubemap* cube = CreateBuiltinCubemap(1, kTexFormatRGBA32, greyTexel);
    set.ids[kTexDimCUBE] = cube->GetTextureID();
    Texture3D* dither = nullptr;
    if (caps.has3DTextures)
        dither = CreateBuiltinTexture3D(
            4, 4, 16, kTexFormatAlpha8,
            [](uint8_t* p, int x, int y, int z, int, int, int) { p[0] = DitherMaskTexel(y * 4 + x, z); },
            true);

    set.white = white;
    set.black = black;
    set.alphaFalloff = falloff;
    set.attenuation = attenuation;
    BindBuiltinTexEnv("white", white);
    BindBuiltinTexEnv("black", black);
    BindBuiltinTexEnv("red", red);
    BindBuiltinTexEnv("gray", grey);
    BindBuiltinTexEnv("grey", grey);
    BindBuiltinTexEnv("grayscaleRamp", ramp);
    BindBuiltinTexEnv("greyscaleRamp", ramp);
    BindBuiltinTexEnv("bump", flatNormal);
    // Black makes a missing lightmap read as zero light.
    for (const char* lightmap : {"lightmap", "vorna_Lightmap", "vorna_LightmapInd", "vorna_LightmapThird"})
        BindBuiltinTexEnv(lightmap, black);
    BindBuiltinTexEnv("_DitherMaskLOD", dither);
    BindBuiltinTexEnv("vorna_RandomRotation16", rotation);
    // Runs after the IDs are filled in. Dimensions without a texture pass 0, which also replaces
    // any earlier default.
    for (int dimension = 0; dimension < kBuiltinTextureIDCount; ++dimension)
        Shadeline::SetDefaultTextureIDForDimension(dimension, set.ids[dimension]);
}

Texture2D* GetWhiteTexture()
{
    return GetBuiltinTextureSet().white.Dereference();
}

Texture2D* GetBlackTexture()
{
    return GetBuiltinTextureSet().black.Dereference();
}

Texture2D* GetAlphaFalloffTexture()
{
    return GetBuiltinTextureSet().alphaFalloff.Dereference();
}

Texture2D* GetAttenuationTexture()
{
    return GetBuiltinTextureSet().attenuation.Dereference();
}

TextureID GetBlackTextureID()
{
    Texture2D* black = GetBlackTexture();
    return black ? black->GetTextureID() : 0;
}

TextureID GetBuiltinTextureID(int dimension)
{
    // The check comes before the table access, so negative codes and codes of 6 or more give 0.
    if (dimension < 0 || dimension >= kBuiltinTextureIDCount)
        return 0;
    return GetBuiltinTextureSet().ids[dimension];
}

Texture* GetBuiltinTexEnvTexture(const char* name)
{
    int index = -1;
    if (!IsBuiltinTexEnvParamName(name, &index))
        return nullptr;
    Shadeline::TexEnvState* state = Shadeline::GetBuiltinTexEnv(index);
    // The texture is read from the shader runtime's state, not from the set, so it is whatever
    // that state holds now.
    return state ? static_cast<Texture*>(state->GetTexture()) : nullptr;
}

void DestroyBuiltinTexturesForTesting()
{
    BuiltinTextureSet& set = GetBuiltinTextureSet();
    for (int32_t instanceID : set.created)
        DeleteObjectAndUnpersist(Object::IDToPointer(instanceID));
    // The defaults are cleared so that the shader runtime does not keep IDs of deleted textures.
    for (int dimension = 0; dimension < kBuiltinTextureIDCount; ++dimension)
        Shadeline::SetDefaultTextureIDForDimension(dimension, 0);
    // A fresh set also clears the initialized flag, which lets the textures be built again.
    set = BuiltinTextureSet();
}
