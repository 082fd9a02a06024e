// Text drawn on Mesa: a text mesh through the mesh renderer of its game object, and a cached
// layout through the device's dynamic buffer, both with the sample text shader over a dynamic
// Liberation Sans atlas.

#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/Text/TextTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/MeshRendererTextMeshes.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/TextMesh.h"

#include <gtest/gtest.h>

namespace
{
class TextRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_PreviousTextMeshRenderer = SetTextMeshRenderer(&m_TextMeshRenderer);
        SetSystemFontFolders({kTestLiberationFolder});
        ResetOSFontMap();
        TextLayoutCache::Clear();
        Texture2D* texture = nullptr;
        m_Font = &CreateTestDynamicFont({"Liberation Sans"}, 24, texture);
        Keep(texture);
        Keep(m_Font);
        m_TextMaterial = MakeMaterial(LoadSampleShader("Font.shader"));
        m_TextMaterial->SetTexture(FastPropertyName::GetID("_MainTex"), texture);
    }
    void TearDown() override
    {
        TextLayoutCache::Clear();
        SetTextMeshRenderer(m_PreviousTextMeshRenderer);
        RenderLoopTest::TearDown();
        SetSystemFontFolders({});
        ResetOSFontMap();
    }

    // A game object with a text mesh in the test font and the mesh renderer it requires, drawing
    // with the text material.
    TextMesh& MakeTextObject(const char* name)
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", "TextMesh", nullptr});
        Keep(gameObject);
        TextMesh& text = *static_cast<TextMesh*>(gameObject->FindComponentOfExactClass(TextMesh::kClassID));
        text.SetFont(m_Font);
        MeshRenderer* renderer = RendererOf(text);
        EXPECT_NE(renderer, nullptr);
        if (renderer != nullptr)
        {
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(PPtr<Material>(m_TextMaterial), 0);
        }
        return text;
    }

    static MeshRenderer* RendererOf(TextMesh& text)
    {
        return static_cast<MeshRenderer*>(
            text.GetGameObject()->FindComponentOfExactClass(MeshRenderer::kClassID));
    }

    MeshRendererTextMeshes m_TextMeshRenderer;
    ITextMeshRenderer* m_PreviousTextMeshRenderer = nullptr;
    Font* m_Font = nullptr;
    Material* m_TextMaterial = nullptr;
};
} // namespace

TEST_F(TextRenderingTest, TheMeshRendererTakesTheTextMeshsMesh)
{
    // The renderer that the text mesh requires holds its mesh from the start.
    TextMesh& text = MakeTextObject("Title");
    ASSERT_NE(RendererOf(text), nullptr);
    EXPECT_EQ(RendererOf(text)->GetCachedMesh(), text.GetMesh());

    // A rebuild hands the mesh to a renderer that lost it.
    RendererOf(text)->SetSharedMesh(PPtr<Mesh>());
    text.SetText("A");
    EXPECT_EQ(RendererOf(text)->GetCachedMesh(), text.GetMesh());
    EXPECT_EQ(text.GetMesh()->GetIndexCount(), 6u);

    // A renderer added after the text mesh receives the mesh at once.
    GameObject* late = CreateGameObjectWithComponents("Late", {"Transform", nullptr});
    Keep(late);
    std::string error;
    auto* lateText = static_cast<TextMesh*>(AddComponentUnchecked(*late, TextMesh::kClassID, nullptr, error));
    ASSERT_NE(lateText, nullptr) << error;
    lateText->SetFont(m_Font);
    lateText->SetText("AB");
    EXPECT_EQ(lateText->GetMesh()->GetIndexCount(), 12u) << "built without a renderer";
    auto* lateRenderer =
        static_cast<MeshRenderer*>(AddComponentUnchecked(*late, MeshRenderer::kClassID, nullptr, error));
    ASSERT_NE(lateRenderer, nullptr) << error;
    EXPECT_EQ(lateRenderer->GetCachedMesh(), lateText->GetMesh());

    // An inactive object's renderer gets nothing from the hand-off.
    late->Deactivate();
    lateRenderer->SetSharedMesh(PPtr<Mesh>());
    lateText->ApplyToMeshRenderer();
    EXPECT_EQ(lateRenderer->GetCachedMesh(), nullptr);
    late->Activate();
    lateText->ApplyToMeshRenderer();
    EXPECT_EQ(lateRenderer->GetCachedMesh(), lateText->GetMesh());
}

TEST_F(TextRenderingTest, ATextMeshDrawnByACamera)
{
    MakeCamera("Main", Vector3f(0, 0, -4), Vector3f(0, 0, 0));
    TextMesh& text = MakeTextObject("Title");
    text.anchor = 4;
    text.alignment = 1;
    text.characterSize = 0.6f;
    text.color = ColorRGBA32(255, 220, 90, 255);
    text.SetText("Vorna\n<color=#60c0ffff>text</color>");
    RenderFrame();
    ExpectFrameMatchesGolden("text-mesh");
}

TEST_F(TextRenderingTest, ACachedLayoutDrawsThroughTheDynamicBuffer)
{
    const std::u16string content = u"Cached";
    TextLayoutKey key;
    key.text = reinterpret_cast<const uint16_t*>(content.data());
    key.length = (int)content.size();
    key.font = m_Font;
    key.color = ColorRGBA32(255, 255, 255, 255);
    CachedTextLayout* entry = TextLayoutCache::Get(key);
    ASSERT_NE(entry->GetMesh(), nullptr);

    GfxDevice& device = *m_Device;
    device.BeginFrame();
    const float background[4] = {0.1f, 0.1f, 0.15f, 1.0f};
    device.Clear(kGfxClearAll, background, 1.0f, 0);
    {
        GfxMatrixStateSaver saved(device);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, true, device);
        // Layout space is in pixels with y down from the first line's top; the view is 0..1, y up.
        Matrix4x4f pixels;
        pixels.SetScale(Vector3f(1.0f / kRenderGoldenWidth, -1.0f / kRenderGoldenHeight, 1.0f));
        pixels.Get(0, 3) = 8.0f / kRenderGoldenWidth;
        pixels.Get(1, 3) = 1.0f - 16.0f / kRenderGoldenHeight;
        device.SetWorldMatrix(pixels);
        const VertexChannelBindings* channels = m_TextMaterial->SetPass(0, 0);
        ASSERT_NE(channels, nullptr);
        entry->Render(*channels);
    }
    device.EndFrame();
    ExpectFrameMatchesGolden("text-layout");
}
