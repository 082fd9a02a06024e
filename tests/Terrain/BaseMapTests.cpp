#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/BaseMapBuilder.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct SolidLayer
{
    std::vector<ColorRGBA32> pixels;
    BaseMapLayer layer;
    SolidLayer(ColorRGBA32 color, int side = 4) : pixels((size_t)side * side, color)
    {
        layer.pixels = pixels.data();
        layer.width = layer.height = side;
    }
};

std::vector<uint32_t> Build(const std::vector<BaseMapLayer>& layers, const std::vector<uint8_t>& weights,
                            int r, int R, JobScheduler* scheduler = nullptr)
{
    std::vector<uint32_t> out((size_t)R * R, 0x12345678u);
    BuildBaseMapPixels(layers, weights.data(), r, R, Vector3f(64, 10, 64), out.data(), scheduler);
    return out;
}

// r x r texels of the same weights for every layer.
std::vector<uint8_t> UniformWeights(int r, std::vector<uint8_t> perLayer)
{
    std::vector<uint8_t> weights;
    for (int p = 0; p < r * r; ++p)
        weights.insert(weights.end(), perLayer.begin(), perLayer.end());
    return weights;
}

Texture2D* MakeSolidTexture(int side, ColorRGBA32 color)
{
    Texture2D* texture = CreateTexture2DFromCode(kFinishLoadingDefault, MemoryLabel::BaseObject);
    texture->ResizeWithFormat(side, side, kTexFormatRGBA32, false);
    const ImageReference image = texture->GetImageReference(0, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            std::memcpy(image.GetRowPtr(y) + x * 4, &color, 4);
    return texture;
}
} // namespace

TEST(BaseMapTest, TwoLayersBlendByTheirWeights)
{
    SolidLayer red(ColorRGBA32(200, 0, 0, 255)), blue(ColorRGBA32(0, 10, 200, 255));
    const std::vector<uint32_t> pixels = Build({red.layer, blue.layer}, UniformWeights(2, {128, 127}), 2, 4);
    // (128 * 200) >> 8 = 100 red, (127 * 10) >> 8 = 4 green, (127 * 200) >> 8 = 99 blue; alpha 0.
    for (uint32_t pixel : pixels)
        EXPECT_EQ(pixel, 100u | 4u << 8 | 99u << 16);
    // Without layers every byte is 0xFF.
    EXPECT_EQ(Build({}, {}, 2, 4), std::vector<uint32_t>(16, 0xFFFFFFFFu));
}

// Five layers whose weights add up to 500: each channel stops at 255 instead of carrying into the
// next one (red must not leak into green, nor green into blue).
TEST(BaseMapTest, FiveHeavyLayersSaturateEachChannel)
{
    std::vector<SolidLayer> solids;
    std::vector<BaseMapLayer> layers;
    for (int i = 0; i < 5; ++i)
        solids.emplace_back(ColorRGBA32(255, 128, 0, 255));
    for (const SolidLayer& s : solids)
        layers.push_back(s.layer);
    const std::vector<uint32_t> pixels = Build(layers, UniformWeights(2, {100, 100, 100, 100, 100}), 2, 4);
    // Green: 5 * ((100 * 128) >> 8) = 250 stays; red 5 * 99 = 495 saturates; blue stays 0.
    EXPECT_EQ(pixels[5], 255u | 250u << 8);
}

TEST(BaseMapTest, TilingSteppingAndTheMipChoice)
{
    // Left texel black, right white, tiled once over a base map of 4: half a step in, then
    // whole steps of two base-map pixels per texel.
    std::vector<ColorRGBA32> strip = {ColorRGBA32(0, 0, 0, 255), ColorRGBA32(255, 255, 255, 255)};
    BaseMapLayer once;
    once.pixels = strip.data();
    once.width = 2;
    once.height = 1;
    once.tileSize = Vector2f(64, 64);
    std::vector<uint32_t> pixels = Build({once}, UniformWeights(1, {255}), 1, 4);
    EXPECT_EQ(pixels[0] & 0xff, 0u);
    EXPECT_EQ(pixels[1] & 0xff, 0u);
    EXPECT_EQ(pixels[2] & 0xff, 254u);
    EXPECT_EQ(pixels[3] & 0xff, 254u);
    // A tile size of 0 tiles once instead of stepping by infinity.
    once.tileSize = Vector2f(0, 0);
    EXPECT_EQ(Build({once}, UniformWeights(1, {255}), 1, 4), pixels);

    // 1024 x 1024 texels, 16 tiles over a base map of 512: 32 pixels a tile, q = 1024, mip 5.
    EXPECT_EQ(ChooseSplatMip(1024, 1024, 512, 16, 16, 11), 5);
    EXPECT_EQ(ChooseSplatMip(1024, 1024, 512, 16, 16, 3), 2);
    EXPECT_EQ(ChooseSplatMip(4, 4, 512, 0, 0, 3), 0);
}

TEST(BaseMapTest, RowsBuiltByWorkersMatchOneThread)
{
    std::vector<ColorRGBA32> texels(7 * 5);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = ColorRGBA32((uint8_t)(i * 37), (uint8_t)(i * 11), (uint8_t)(i * 5), 255);
    std::vector<BaseMapLayer> layers(8);
    std::vector<uint8_t> weights;
    for (size_t j = 0; j < layers.size(); ++j)
    {
        layers[j].pixels = texels.data();
        layers[j].width = 7; // not a power of two: rows must start where the masked stepping left them
        layers[j].height = 5;
        layers[j].tileSize = Vector2f(3.0f + j, 5.0f + 2 * j);
        layers[j].tileOffset = Vector2f(1.5f * j, -2.0f);
    }
    for (int p = 0; p < 16 * 16; ++p)
        for (size_t j = 0; j < layers.size(); ++j)
            weights.push_back((uint8_t)((p * 13 + j * 29) % 64));
    JobScheduler scheduler(3, 4);
    EXPECT_EQ(Build(layers, weights, 16, 96, &scheduler), Build(layers, weights, 16, 96));
}

TEST(BaseMapTest, SplatDatabaseBuildsFromItsTexturesAndAlphamaps)
{
    TerrainData* data = MakeTerrainData(0, [](int, int) { return 0; });
    SplatDatabase& splats = data->GetSplatDatabase();
    Texture2D* green = MakeSolidTexture(8, ColorRGBA32(0, 200, 0, 255));
    splats.GetSplatPrototypes().resize(5);
    splats.GetSplatPrototypes()[0].texture = green;
    splats.SetAlphamapResolution(8);
    splats.SetBaseMapResolution(16);
    LogCapture log;
    data->ValidateLoadedData();
    splats.CompleteAfterLoad(kFinishLoadingDefault);
    // Two maps made, the first full of layer 0.
    Texture2D* firstMap = splats.GetAlphaTexture(0);
    Texture2D* secondMap = splats.GetAlphaTexture(1);
    ASSERT_NE(secondMap, nullptr);
    // Both named after the list's two entries.
    EXPECT_STREQ(splats.GetAlphaTexture(0)->GetName(), "SplatAlpha 2");
    EXPECT_STREQ(splats.GetAlphaTexture(1)->GetName(), "SplatAlpha 2");
    EXPECT_TRUE(splats.RebuildBaseMapIfStale());
    EXPECT_FALSE(splats.RebuildBaseMapIfStale());
    Texture2D* baseMap = splats.GetBaseMap();
    ASSERT_NE(baseMap, nullptr);
    EXPECT_EQ(baseMap->GetDataWidth(), 16);
    EXPECT_EQ(baseMap->GetHideFlags(), 13);
    uint32_t pixel;
    std::memcpy(&pixel, baseMap->GetImageReference(0, 0).GetRowPtr(7) + 5 * 4, 4);
    EXPECT_EQ(pixel, (uint32_t)((255 * 200) >> 8) << 8);
    EXPECT_TRUE(log.Contains("Terrain splat 1 is null."));

    // A missing alphamap weighs nothing and says so; a first map of another size sets the size.
    Texture2D* small = MakeSolidTexture(4, ColorRGBA32(255, 0, 0, 0));
    splats.GetAlphaTextures()[0] = small;
    splats.GetAlphaTextures()[1] = PPtr<Texture2D>();
    dynamic_array<uint8_t> weights(MemoryLabel::TempAlloc);
    splats.GatherAlphaWeights(weights);
    EXPECT_TRUE(
        log.Contains("splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting"));
    EXPECT_TRUE(log.Contains("splatdatabase alphamap 1 is null"));
    EXPECT_TRUE(log.Contains("splatdatabase alphamap 1 is invalid"));
    EXPECT_EQ(splats.GetAlphamapResolution(), 4);
    ASSERT_EQ(weights.size(), 5u * 16u);
    EXPECT_EQ(weights[0], 255);
    EXPECT_EQ(weights[4], 0);
    DestroyObjectImmediate(small);
    DestroyObjectImmediate(green);
    DestroyObjectImmediate(firstMap);
    DestroyObjectImmediate(secondMap);
    // A sweep that destroys every object may take the base map first: the data then neither
    // uses nor destroys it again, and a rebuild makes a new one.
    DestroyObjectImmediate(baseMap);
    EXPECT_EQ(splats.GetBaseMap(), nullptr);
    splats.RebuildBaseMap(true);
    EXPECT_NE(splats.GetBaseMap(), nullptr);
    DestroyObjectImmediate(splats.GetBaseMap());
    DestroyObjectImmediate(data);
}
