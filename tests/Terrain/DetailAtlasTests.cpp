// The detail prototypes' atlas: packed from the prototypes' textures, or taken from the textures the
// data lists for it when it was loaded.

#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class DetailAtlasTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data = MakeTerrainData(1, [](int, int) { return 1000; });
        small = MakeTexture(8, ColorRGBAf(1, 0, 0, 1));
        large = MakeTexture(16, ColorRGBAf(0, 0, 1, 1));
        // Two grass prototypes drawn from their textures.
        for (Texture2D* texture : {small, large})
        {
            DetailPrototype prototype;
            prototype.prototypeTexture = PPtr<Texture2D>(texture);
            details().GetPrototypes().push_back(prototype);
        }
    }
    void TearDown() override
    {
        DestroyObjectImmediate(data);
        for (Texture2D* texture : textures)
            if (texture != nullptr)
                DestroyObjectImmediate(texture);
    }
    Texture2D* MakeTexture(int side, const ColorRGBAf& color)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(side, side, kTexFormatRGBA32, 0, 1);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                texture->SetPixel(0, x, y, color);
        textures.push_back(texture);
        return texture;
    }
    DetailDatabase& details() { return data->GetDetailDatabase(); }
    // The atlas colour in the middle of a prototype's quad.
    ColorRGBAf ColorOfPrototype(int prototype)
    {
        const std::vector<Vector2f>& uvs = details().GetPrototypeMeshes()[prototype].uvs;
        const Vector2f middle = (uvs[0] + uvs[2]) * 0.5f;
        Texture2D* atlas = details().GetAtlas();
        return atlas->GetPixel(0, (int)(middle.x * atlas->GetDataWidth()),
                               (int)(middle.y * atlas->GetDataHeight()));
    }

    TerrainData* data = nullptr;
    Texture2D* small = nullptr;
    Texture2D* large = nullptr;
    std::vector<Texture2D*> textures;
};
} // namespace

TEST_F(DetailAtlasTest, PackedFromThePrototypesWithoutAPreloadList)
{
    data->FinishLoading(kFinishLoadingFromFile);
    EXPECT_FALSE(details().HasPreloadedAtlas());
    details().RefreshPrototypesIfDirty();
    ASSERT_NE(details().GetAtlas(), nullptr);
    ASSERT_EQ(details().GetAtlasRects().size(), 2u);
    EXPECT_EQ(ColorOfPrototype(0), ColorRGBAf(1, 0, 0, 1));
    EXPECT_EQ(ColorOfPrototype(1), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(details().GetAtlas()->GetHideFlags(), 13);
}

// The list's order decides the rectangles: prototype i takes the place of the list's texture i,
// so with the list reversed the first prototype reads the large texture.
TEST_F(DetailAtlasTest, PreloadedAtlasIsTakenAsTheDataLaysItOut)
{
    details().GetPreloadTextureAtlasData() = {PPtr<Texture2D>(large), PPtr<Texture2D>(small)};
    data->FinishLoading(kFinishLoadingFromFile);
    ASSERT_TRUE(details().HasPreloadedAtlas());
    Texture2D* preloaded = details().GetAtlas();
    ASSERT_NE(preloaded, nullptr);
    details().RefreshPrototypesIfDirty();
    EXPECT_EQ(details().GetAtlas(), preloaded);
    EXPECT_FALSE(details().HasPreloadedAtlas());
    EXPECT_EQ(ColorOfPrototype(0), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(ColorOfPrototype(1), ColorRGBAf(1, 0, 0, 1));

    // Prototypes changed later are packed from their own textures into the same atlas.
    details().MarkPrototypesDirty();
    details().RefreshPrototypesIfDirty();
    EXPECT_EQ(details().GetAtlas(), preloaded);
    EXPECT_EQ(ColorOfPrototype(0), ColorRGBAf(1, 0, 0, 1));
}

// A list that names something gone, or fewer textures than there are prototypes, gives way to
// packing the prototypes' textures.
TEST_F(DetailAtlasTest, UnusablePreloadListsFallBackToThePrototypes)
{
    Texture2D* gone = MakeTexture(4, ColorRGBAf(0, 1, 0, 1));
    const PPtr<Texture2D> goneReference(gone);
    DestroyObjectImmediate(gone);
    textures.back() = nullptr;
    const std::vector<std::vector<PPtr<Texture2D>>> lists = {
        {PPtr<Texture2D>(large), goneReference},
        {PPtr<Texture2D>(large)},
    };
    for (size_t i = 0; i < lists.size(); ++i)
    {
        details().GetPreloadTextureAtlasData() = lists[i];
        data->FinishLoading(kFinishLoadingFromFile);
        EXPECT_EQ(details().HasPreloadedAtlas(), i == 1) << i;
        details().RefreshPrototypesIfDirty();
        ASSERT_EQ(details().GetAtlasRects().size(), 2u) << i;
        EXPECT_EQ(ColorOfPrototype(0), ColorRGBAf(1, 0, 0, 1)) << i;
        EXPECT_EQ(ColorOfPrototype(1), ColorRGBAf(0, 0, 1, 1)) << i;
    }
}

// Read on the loading thread, the data builds its preloaded atlas and base map there without
// registering either; the main thread's end of the load gives them their instance IDs and
// uploads them.
TEST_F(DetailAtlasTest, TheLoadingThreadBuildsTheAtlasAndBaseMapForTheMainThread)
{
    details().GetPreloadTextureAtlasData() = {PPtr<Texture2D>(large), PPtr<Texture2D>(small)};
    std::thread loading([&] { data->ThreadAwake(); });
    loading.join();
    ASSERT_TRUE(details().HasPreloadedAtlas());
    Texture2D* atlas = details().GetAtlas();
    Texture2D* baseMap = data->GetSplatDatabase().GetBaseMap();
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(baseMap, nullptr);
    EXPECT_EQ(atlas->GetInstanceID(), 0);
    EXPECT_EQ(baseMap->GetInstanceID(), 0);
    EXPECT_FALSE(data->GetSplatDatabase().IsBaseMapStale());

    data->FinishLoading(kFinishLoadingFromLoadingThread);
    ASSERT_EQ(data->GetSplatDatabase().GetBaseMap(), baseMap);
    EXPECT_NE(baseMap->GetInstanceID(), 0);
    EXPECT_EQ(Object::IDToPointer(baseMap->GetInstanceID()), baseMap);
    EXPECT_EQ(baseMap->GetHideFlags(), 13);
    // The atlas is registered by the load itself, before anything draws.
    EXPECT_EQ(details().GetAtlas(), atlas);
    EXPECT_EQ(Object::IDToPointer(atlas->GetInstanceID()), atlas);
    EXPECT_EQ(ColorOfPrototype(0), ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(ColorOfPrototype(1), ColorRGBAf(1, 0, 0, 1));
}

// Unloaded before the main thread took them: the unregistered textures go with the data.
TEST_F(DetailAtlasTest, DataDestroyedBeforeItsMainThreadStepFreesWhatTheLoadingThreadMade)
{
    details().GetPreloadTextureAtlasData() = {PPtr<Texture2D>(large), PPtr<Texture2D>(small)};
    std::thread loading([&] { data->ThreadAwake(); });
    loading.join();
    ASSERT_NE(details().GetAtlas(), nullptr);
    DestroyObjectImmediate(data);
    data = MakeTerrainData(1, [](int, int) { return 1000; });
}
