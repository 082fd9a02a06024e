/*
 * Exercises sprite renderers against a recording device, checking packed vertex colour, streamed
 * geometry, batching and animated sprite swaps. The fixture builds small sprites and renderers,
 * and a test then draws them directly or as a run of batch instances. Results are read back from
 * the device's captured chunks and its text trace, so tests clear these between cases. The last
 * test goes through the renderer scene and the animation binding instead of drawing.
 */
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Camera/SpriteRendererAnimationBinding.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Textures/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Camera/RendererTestFixture.h"
#include "tests/Support/LinearColorSpace.h"

#include <cstring>

namespace
{
// Sprites, textures and renderers made here go through the base fixture, and the tests hold them
// as plain pointers or references.
class SpriteRendererTest : public RendererTestFixture
{
  protected:
    // A sprite of a 200 x 100 pixel rect with indices cycling over three vertices.
    Sprite* MakeSprite(uint32_t indexCount, Texture2D* texture = nullptr)
    {
        Sprite* sprite = Keep(CreateObjectFromCode<Sprite>());
        sprite->SetRect(Rectf(0, 0, 200, 100));
        SpriteRenderData& data = sprite->GetRenderData();
        // The vertices span 2 by 1 units, which agrees with the 200 x 100 rect at 100 pixels per
        // unit. They stay the same when a test changes the rect, so bounds that follow the rect
        // can be told apart from bounds taken from vertices.
        data.vertices.resize(3);
        data.vertices[0].vertex = SpriteVertex{Vector3f(-1, -0.5f, 0), Vector2f(0, 0)};
        data.vertices[1].vertex = SpriteVertex{Vector3f(1, -0.5f, 0), Vector2f(1, 0)};
        data.vertices[2].vertex = SpriteVertex{Vector3f(1, 0.5f, 0), Vector2f(1, 1)};
        // Only the number of indices matters to the batching test. A count such as 1000 is not a
        // multiple of three and leaves an incomplete last triangle.
        for (uint32_t i = 0; i < indexCount; ++i)
            data.indices.push_back(static_cast<uint16_t>(i % 3));
        if (texture != nullptr)
            data.texture = PPtr<Texture2D>(texture->GetInstanceID());
        return sprite;
    }

    SpriteRenderer& MakeSpriteRenderer(Sprite* sprite)
    {
        SpriteRenderer& renderer = MakeComponentObject<SpriteRenderer>("sprite", "SpriteRenderer");
        // Instance ID 0 makes a null reference, which is how a test gets a renderer without a
        // sprite.
        renderer.SetSprite(PPtr<Sprite>(sprite != nullptr ? sprite->GetInstanceID() : 0));
        return renderer;
    }

    // The maxIndices of every dynamic batch begun, in order.
    std::vector<int> BatchIndexCounts() const
    {
        std::vector<int> counts;
        // Searching backwards from position 0 tests for a prefix. The 11 skipped characters are
        // the length of "maxIndices=", and stoi stops at the first character that is not a digit.
        for (const std::string& line : m_Device->GetTrace())
            if (line.rfind("BeginDynamicBatching", 0) == 0)
                counts.push_back(std::stoi(line.substr(line.find("maxIndices=") + 11)));
        return counts;
    }

    // Binds channels 0 and 3 but not the colour channel, so colour reaches the vertex stream only
    // if the renderer adds it.
    VertexChannelBindings PositionAndUVBindings() const
    {
        VertexChannelBindings channels;
        channels.Bind(0, 0);
        channels.Bind(3, 0);
        return channels;
    }
};
} // namespace

TEST_F(SpriteRendererTest, VertexColourInGammaAndLinearSpace)
{
    // No sprite is needed, because the vertex colour depends on the renderer's colour and the
    // active colour space.
    SpriteRenderer& renderer = MakeSpriteRenderer(nullptr);
    renderer.SetColor(ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(255, 128, 0, 255).GetPacked());
    {
        ScopedLinearColorSpace linear;
        // 0.5 to linear is 0.2140, 54.6 of 255; alpha stays.
        EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(255, 55, 0, 255).GetPacked());
    }
    // Out-of-range input is clamped before packing: -1 becomes 0, 2 becomes 255 and NaN becomes 0,
    // while alpha 0.5 gives 128.
    renderer.SetColor(ColorRGBAf(-1.0f, 2.0f, std::nanf(""), 0.5f));
    EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(0, 255, 0, 128).GetPacked());
}

TEST_F(SpriteRendererTest, DrawsTheSpriteGeometryIntoTheStreamingBuffer)
{
    Sprite* sprite = MakeSprite(3);
    SpriteRenderer& renderer = MakeSpriteRenderer(sprite);
    EXPECT_FALSE(renderer.GetCastShadows());
    EXPECT_FALSE(renderer.GetReceiveShadows());
    renderer.SetColor(ColorRGBAf(1, 0, 0, 1));
    renderer.Render(0, PositionAndUVBindings());
    ASSERT_EQ(m_Device->chunks.size(), 1u);
    const ChunkCapturingDevice::Chunk& chunk = m_Device->chunks[0];
    // Bits 0, 2 and 3: the two bound channels plus colour in bit 2. Each vertex is therefore 12
    // bytes of position, 4 of colour and 8 of UV, 24 in all.
    EXPECT_EQ(chunk.channelMask, 0x0Du);
    ASSERT_EQ(chunk.vertices.size(), 3u * 24u);
    EXPECT_EQ(chunk.indices, (std::vector<uint16_t>{0, 1, 2}));
    // Position (identity: the loop sets the world matrix), colour, UV.
    float position[3];
    uint32_t color = 0;
    float uv[2];
    // Offset 24 is the start of the second vertex, whose position and UV differ from those of the
    // first. Copying the bytes out avoids reading floats through a byte pointer.
    std::memcpy(position, chunk.vertices.data() + 24, 12);
    std::memcpy(&color, chunk.vertices.data() + 24 + 12, 4);
    std::memcpy(uv, chunk.vertices.data() + 24 + 16, 8);
    EXPECT_EQ(Vector3f(position[0], position[1], position[2]), Vector3f(1, -0.5f, 0));
    EXPECT_EQ(color, ColorRGBA32(255, 0, 0, 255).GetPacked());
    EXPECT_EQ(uv[0], 1.0f);
    EXPECT_EQ(uv[1], 0.0f);
    // The sprite's texture reaches the shader through the renderer's block.
    EXPECT_EQ(m_Device->CountTrace("SetMaterialProperties"), 1);

    // Nothing to draw: no sprite, or a sprite without indices.
    m_Device->chunks.clear();
    // The earlier chunk was cleared above, so a chunk found at the end could only come from one of
    // these two calls.
    renderer.SetSprite(PPtr<Sprite>());
    renderer.Render(0, PositionAndUVBindings());
    renderer.SetSprite(PPtr<Sprite>(MakeSprite(0)->GetInstanceID()));
    renderer.Render(0, PositionAndUVBindings());
    EXPECT_TRUE(m_Device->chunks.empty());
}

TEST_F(SpriteRendererTest, RunsOfSpritesSplitAt2048Indices)
{
    struct Row
    {
        const char* name;
        std::vector<int> indexCounts; // -1: a renderer whose sprite is missing
        std::vector<int> batches;
    };
    // A batch grows while its total stays within 2048. In the first row 1000 + 1000 = 2000 fits,
    // but a third sprite would make 3000, so it opens a new batch. A sprite of 3000 exceeds the
    // limit by itself: the pending batch is closed before it and another starts after it, which
    // keeps the draw order. Missing sprites add nothing and do not break the run, hence 600 + 600
    // = 1200.
    const Row rows[] = {
        {"two of 1000 share a batch, the third starts the next", {1000, 1000, 1000}, {2000, 1000}},
        {"exactly 2048 fit", {1024, 1024}, {2048}},
        {"a large sprite mid-run is drawn alone", {1000, 3000, 1000}, {1000, 3000, 1000}},
        {"a large sprite first", {3000, 500}, {3000, 500}},
        {"a missing sprite is passed over", {600, -1, 600}, {1200}},
        {"only missing sprites draw nothing", {-1, -1}, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<BatchInstance> items;
        for (int count : row.indexCounts)
        {
            SpriteRenderer& renderer =
                MakeSpriteRenderer(count < 0 ? nullptr : MakeSprite(static_cast<uint32_t>(count)));
            BatchInstance item;
            item.xform.SetIdentity();
            item.renderer = &renderer;
            item.subsetIndex = 0;
            item.transformType = 0;
            items.push_back(item);
        }
        // Clears what earlier rows recorded, since the counts below cover the whole trace.
        m_Device->ClearTrace();
        SpriteRenderer::RenderMultiple(items.data(), items.size(), PositionAndUVBindings());
        EXPECT_EQ(BatchIndexCounts(), row.batches);
        // Every batch begun must also be ended, and a run of missing sprites must begin none.
        EXPECT_EQ(m_Device->CountTrace("EndDynamicBatching"), static_cast<int>(row.batches.size()));
    }
}

TEST_F(SpriteRendererTest, AnimatedSpriteSwapUpdatesTextureAndBounds)
{
    // The two textures differ in size, so both the texture ID and the texel size reveal which one
    // is in use.
    Texture2D* small = Keep(CreateObjectFromCode<Texture2D>());
    ASSERT_TRUE(small->InitTexture(64, 32, kTexFormatARGB32, 0, 1));
    Texture2D* large = Keep(CreateObjectFromCode<Texture2D>());
    ASSERT_TRUE(large->InitTexture(256, 128, kTexFormatARGB32, 0, 1));
    Sprite* first = MakeSprite(3, small);
    Sprite* second = MakeSprite(3, large);
    second->SetRect(Rectf(0, 0, 400, 100));
    SpriteRenderer& renderer = MakeSpriteRenderer(first);
    renderer.GetGameObject()->QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    // Pending updates must be completed before the scene is queried, as the bounds are read
    // through the renderer's scene handle.
    CompletePendingRenderUpdates();
    ASSERT_TRUE(renderer.IsInScene());
    // Half of 200 x 100 pixels at 100 per unit gives extents 1 and 0.5, centred on the transform's
    // position.
    EXPECT_EQ(GetRendererScene().GetBounds(renderer.GetSceneHandle()),
              AABB(Vector3f(5, 0, 0), Vector3f(1, 0.5f, 0.1f)));

    IAnimationBinding* binding =
        GetCustomBindingRegistry().GetBinding(SpriteRendererAnimationBinding::kCustomBindingType);
    ASSERT_NE(binding, nullptr);
    GenericBinding generic;
    // The binding accepts only the exact attribute name together with a true flag; either one
    // wrong is refused.
    EXPECT_FALSE(binding->ParseAttribute("m_Sprite", false, generic));
    EXPECT_FALSE(binding->ParseAttribute("m_Sprites", true, generic));
    ASSERT_TRUE(binding->ParseAttribute("m_Sprite", true, generic));
    BoundProperty bound;
    bound.targetObject = &renderer;
    EXPECT_EQ(binding->Bind(&renderer, generic, bound), 213);
    // The new sprite is written as an instance ID through the bound property, without calling
    // SetSprite. The property block is checked right after, with no draw in between.
    binding->WriteReference(bound, second->GetInstanceID());
    EXPECT_EQ(binding->ReadReference(bound), second->GetInstanceID());

    const MaterialPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const MaterialPropertyBlock::Property* texture =
        block->FindProperty(FastPropertyName("_MainTex").index, 1, 1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(*static_cast<const TextureID*>(block->GetValues(*texture)), large->GetTextureID());
    const float* size = block->FindVector(FastPropertyName("_MainTex_TexelSize").index);
    ASSERT_NE(size, nullptr);
    // The layout is 1/width, 1/height, width, height, here for the 256 x 128 texture.
    EXPECT_EQ(Vector4f(size[0], size[1], size[2], size[3]), Vector4f(1.0f / 256, 1.0f / 128, 256, 128));
    // Two entries, the texture and its texel size: a swap must overwrite them rather than append
    // more.
    EXPECT_EQ(block->GetProperties().size(), 2u);
    EXPECT_NE(renderer.GetCustomPropertiesHash(), 0u);

    // The scene's bounds are read again only after its dirty entries are updated. The 400 pixel
    // rect now gives an x extent of 2, although the second sprite has the same vertices as the
    // first.
    GetRendererScene().UpdateDirtyBounds();
    EXPECT_EQ(GetRendererScene().GetBounds(renderer.GetSceneHandle()),
              AABB(Vector3f(5, 0, 0), Vector3f(2, 0.5f, 0.1f)));
}
