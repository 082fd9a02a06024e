/*
 * Turns a terrain's layers and alphamaps into one blended base map and looks after that texture's
 * life. After loading, missing alphamaps are made and the base map is marked stale; RebuildBaseMap
 * then reads a suitable mip of each layer, gathers the weights and blends them. A new base map
 * starts without an instance ID and is known by its pointer alone until PublishBaseMap registers
 * and uploads it. From then on it is looked up by ID, because other code may destroy it.
 * GatherAlphaWeights can change the alphamap resolution, so it has to run before the blend reads
 * that value.
 */
#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/BaseMapBuilder.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Textures/GLTextureSettings.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr int kTerrainHideFlags = 13;

// The smallest mip side of a block format.
int MinimumMipSide(int format)
{
    // The result is a lower bound for a mip's width and height, used when RebuildBaseMap sizes the
    // buffer it extracts a mip into.
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    if ((format >= 10 && format <= 12) || (format >= 34 && format <= 36) || (format >= 41 && format <= 47))
        return 4;
    return 1;
}

std::string Format(const char* format, int index)
{
    char text[192];
    std::snprintf(text, sizeof text, format, index);
    return text;
}
} // namespace

// An unregistered map is freed through its pointer, as no ID leads to it. A registered one goes
// through GetBaseMap, so a map that something else already destroyed is not destroyed twice.
SplatDatabase::~SplatDatabase()
{
    if (m_BaseMapUnregistered)
        DestroyAndFreeObject(m_BaseMap);
    else if (Texture2D* baseMap = GetBaseMap())
        DestroyObjectImmediate(baseMap);
}

Texture2D* SplatDatabase::GetBaseMap() const
{
    if (m_BaseMapUnregistered)
        return m_BaseMap;
    // The stored pointer may dangle once the map is registered, so it is compared with what the ID
    // resolves to and not followed.
    return m_BaseMap != nullptr && Object::IDToPointer(m_BaseMapID) == m_BaseMap ? m_BaseMap : nullptr;
}

Texture2D* SplatDatabase::GetAlphaTexture(int index) const
{
    return index >= 0 && (size_t)index < m_AlphaTextures.size() ? m_AlphaTextures[(size_t)index].Dereference()
                                                                : nullptr;
}

void SplatDatabase::CompleteAfterLoad(int mode)
{
    // With this bit set nothing is made and the stale mark stays as it was.
    if ((mode & 2) != 0)
        return;
    // The load check extended the list to one map per started group of four layers.
    const size_t needed = std::min(GetAlphamapCountNeeded(), m_AlphaTextures.size());
    // Five layers need (5 + 3) / 4 = 2 maps. The minimum with the list's size keeps the index in
    // range when the list is shorter.
    for (size_t i = 0; i < needed; ++i)
        if (m_AlphaTextures[i].Dereference() == nullptr)
        {
            // Red is channel 0, so map 0 gives layer 0 full weight. Later maps start at zero and
            // add nothing to it.
            m_AlphaTextures[i] = MakeAlphaTexture(i == 0 ? ColorRGBAf(1, 0, 0, 0) : ColorRGBAf(0, 0, 0, 0));
        }
    m_BaseMapStale = true;
}

// The texture must hold four bytes per pixel in the order A, R, G, B, as MakeAlphaTexture sets it
// up.
bool FillTexturePixels(Texture2D& texture, const ColorRGBAf& color)
{
    const ImageReference image = texture.GetImageReference(0, 0);
    if (image.IsEmpty())
    {
        ErrorStringObject("Unable to retrieve image reference", texture.GetInstanceID());
        return false;
    }
    // Clamps and then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
    auto channel = [](float c) { return (uint32_t)(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Alpha takes the lowest byte, which comes first in memory on a little-endian machine. Opaque
    // red (1, 0, 0, 1) becomes 0x0000FFFF.
    const uint32_t pixel =
        channel(color.a) | channel(color.r) << 8 | channel(color.g) << 16 | channel(color.b) << 24;
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            std::memcpy(row + x * 4, &pixel, 4);
    }
    // The smaller mips are derived from mip 0, so they are rebuilt after the fill and before the
    // upload.
    texture.RebuildMipMap();
    texture.UploadTexture(false);
    return true;
}

Texture2D* SplatDatabase::MakeAlphaTexture(const ColorRGBAf& color)
{
    Texture2D* map = CreateTexture2DFromCode(kFinishLoadingDefault, MemoryLabel::BaseObject);
    const int r = std::clamp(m_AlphamapResolution, 1, 4096);
    map->ResizeWithFormat(r, r, kTexFormatARGB32, true);
    map->SetWrapMode(kTexWrapClamp);
    map->SetHideFlags(kTerrainHideFlags);
    FillTexturePixels(*map, color);
    // Named after the entries of the list as it stands, the same for every map made for it.
    map->SetName(("SplatAlpha " + std::to_string(m_AlphaTextures.size())).c_str());
    return map;
}

// Weights are interleaved by texel: layer j of texel p is at p * n + j. With 5 layers, layer 4 of
// texel 2 is at 14 and comes from channel 0 of map 1.
void SplatDatabase::GatherAlphaWeights(dynamic_array<uint8_t>& weights)
{
    const int32_t owner = m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
    std::vector<Texture2D*> maps(m_AlphaTextures.size());
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i)
    {
        Texture2D* map = m_AlphaTextures[i].DereferenceThreadSafe();
        maps[i] = map;
        if (map == nullptr)
            ErrorStringObject(Format("splatdatabase alphamap %d is null", (int)i), owner);
        else if (map->GetDataWidth() != m_AlphamapResolution)
        {
            if (i != 0)
                ErrorStringObject(
                    Format("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.",
                           (int)i),
                    owner);
            else
            {
                ReportLogMessage(Format("splatdatabase alphamap %d texture size doesn't match alphamap "
                                        "resolution setting: please resave the terrain asset.",
                                        0),
                                 0, __FILE__, __LINE__, kLogModeWarning, owner);
                // The first map's real width replaces the setting. As map 0 is checked first, the
                // later maps are compared with the new value.
                m_AlphamapResolution = map->GetDataWidth();
            }
        }
    }
    const size_t n = m_Splats.size();
    const int r = std::max(0, m_AlphamapResolution);
    const size_t texels = (size_t)r * (size_t)r;
    weights.resize(n * texels, 0);
    std::vector<ColorRGBA32> pixels(texels);
    // Layers past the maps there are keep weight 0.
    for (size_t i = 0; i < maps.size() && i * 4 < n; ++i)
    {
        Texture2D* map = maps[i];
        const bool fits = map != nullptr && map->GetDataWidth() == r && map->GetDataHeight() == r &&
                          map->ExtractImageRGBA32(0, reinterpret_cast<uint8_t*>(pixels.data()));
        if (!fits)
        {
            ErrorStringObject(Format("splatdatabase alphamap %d is invalid", (int)i), owner);
            // The pixel buffer is shared by all maps, so without this a bad map would repeat the
            // weights of the one before it.
            std::fill(pixels.begin(), pixels.end(), ColorRGBA32());
        }
        // The last map may serve fewer than four layers: with n = 5, map 1 fills one channel, and
        // writing more would run into the next texel.
        const size_t channels = std::min<size_t>(4, n - i * 4);
        for (size_t p = 0; p < texels; ++p)
        {
            const uint8_t rgba[4] = {pixels[p].r, pixels[p].g, pixels[p].b, pixels[p].a};
            for (size_t c = 0; c < channels; ++c)
                weights[p * n + i * 4 + c] = rgba[c];
        }
    }
}

void SplatDatabase::RebuildBaseMap(bool publish)
{
    const int R = std::clamp(m_BaseMapResolution, 1, 4096);
    // Drops the pointer to a registered map that has been destroyed, so that a new one is made
    // below. A surviving map is resized in place and keeps its ID.
    m_BaseMap = GetBaseMap();
    if (m_BaseMap == nullptr)
    {
        m_BaseMap = CreateUnregisteredTexture2D(MemoryLabel::BaseObject);
        m_BaseMapID = 0;
        m_BaseMapUnregistered = true;
        m_BaseMap->Reset();
        m_BaseMap->InitTexture(R, R, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1);
    }
    else if (m_BaseMap->GetDataWidth() != R || m_BaseMap->GetDataHeight() != R ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
        m_BaseMap->ResizeWithFormat(R, R, kTexFormatRGBA32, true);
    const int32_t owner = m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
    const Vector3f size = m_Owner != nullptr ? m_Owner->GetHeightmap().WorldSize() : Vector3f::one;

    const ColorRGBA32 white(255, 255, 255, 255);
    // Sized once up front and kept until the blend is done, since each layer points into its own
    // buffer here.
    std::vector<std::vector<ColorRGBA32>> pixels(m_Splats.size());
    std::vector<BaseMapLayer> layers(m_Splats.size());
    int colorSpace = 0;
    for (size_t j = 0; j < m_Splats.size(); ++j)
    {
        const SplatPrototype& splat = m_Splats[j];
        BaseMapLayer& layer = layers[j];
        layer.tileSize = splat.tileSize;
        layer.tileOffset = splat.tileOffset;
        const Vector2f tile = SafeTileSize(splat.tileSize, size);
        if (tile.x != splat.tileSize.x || tile.y != splat.tileSize.y)
            WarningString(
                Format("Terrain splat %d has a tile size of 0; it tiles once across the terrain.", (int)j));
        Texture2D* texture = splat.texture.DereferenceThreadSafe();
        if (texture == nullptr)
        {
            // A layer without a texture is blended as one white pixel spread over the terrain, so
            // the layer indices still match the weights.
            ErrorStringObject(Format("Terrain splat %d is null.", (int)j), owner);
            layer.pixels = &white;
            layer.tileSize = Vector2f(size.x, size.z);
            continue;
        }
        const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
        const int mipCount = texture->HasMipMap() ? texture->CountMipmaps() : 1;
        // The repeat counts across the terrain go in here: a size of 1000 with a tile of 15 gives
        // about 66.7.
        const int mip = ChooseSplatMip(width, height, R, size.x / tile.x, size.z / tile.y, mipCount);
        const int minimum = MinimumMipSide((int)texture->GetTextureFormat());
        // Small mips of block formats are held at the minimum: a width of 64 at mip 4 would be 4,
        // but becomes 8 for a format whose minimum is 8.
        layer.width = std::max(width >> mip, minimum);
        layer.height = std::max(height >> mip, minimum);
        pixels[j].resize((size_t)layer.width * layer.height);
        if (!texture->ExtractImageRGBA32(mip, reinterpret_cast<uint8_t*>(pixels[j].data())))
        {
            std::fill(pixels[j].begin(), pixels[j].end(), ColorRGBA32());
            ErrorStringObject("Failed to get pixels of splat texture", owner);
        }
        layer.pixels = pixels[j].data();
        // One layer with a non-zero stored colour space is enough to set the whole base map to 1.
        if (texture->GetStoredColorSpace() != 0)
            colorSpace = 1;
    }
    m_BaseMap->SetStoredColorSpaceNoApply(colorSpace);

    dynamic_array<uint8_t> weights(MemoryLabel::DynamicArray);
    GatherAlphaWeights(weights);
    const ImageReference image = m_BaseMap->GetImageReference(0, 0);
    if (!image.IsEmpty())
        BuildBaseMapPixels(layers, weights.data(), m_AlphamapResolution, R, size,
                           reinterpret_cast<uint32_t*>(image.GetImageData()), GetJobScheduler());
    m_BaseMap->RebuildMipMap();
    if (publish)
        PublishBaseMap();
    // Cleared even when publish is false. The caller then has to call PublishBaseMap itself,
    // because RebuildBaseMapIfStale will see nothing to do.
    m_BaseMapStale = false;
}

bool SplatDatabase::RebuildBaseMapIfStale()
{
    if (!m_BaseMapStale)
        return false;
    RebuildBaseMap(true);
    return true;
}

void SplatDatabase::PublishBaseMap()
{
    m_BaseMap = GetBaseMap();
    if (m_BaseMap == nullptr)
        return;
    if (m_BaseMapUnregistered)
    {
        m_BaseMap->AssignNewInstanceID();
        // The ID is stored before the flag is cleared, since GetBaseMap relies on the ID from then
        // on.
        m_BaseMapID = m_BaseMap->GetInstanceID();
        m_BaseMapUnregistered = false;
    }
    m_BaseMap->SetHideFlags(kTerrainHideFlags);
    m_BaseMap->SetWrapMode(kTexWrapClamp);
    m_BaseMap->FinishLoading(kFinishLoadingDefault);
}
