// GUI elements drawn on Mesa after their camera's scene: a nine-slice GUI texture with 4-pixel
// borders and a GUI text in a dynamic Liberation Sans atlas, through the camera's GUI layer.
#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/Text/TextTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

namespace
{
// Swaps a GUI module and a single font folder into global state on top of the render loop fixture,
// and undoes this after each test.
class GUIRenderingTest : public RenderLoopTest
{
  protected:
    // The base comes first, since LoadSampleShader belongs to it. The font map is reset after the
    // folder change, so that no map built from the former folders is used.
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        m_PreviousGUI = SetGUI(&m_GUI);
        SetSystemFontFolders({kTestLiberationFolder});
        ResetOSFontMap();
        TextLayoutCache::Clear();
        LoadSampleShader("Internal-GUITexture.shader");
    }
    // Puts the global state back. SetGUI must be undone here because m_GUI is a member of the
    // fixture: once the fixture is gone, the global pointer would refer to a dead object.
    void TearDown() override
    {
        TextLayoutCache::Clear();
        RenderLoopTest::TearDown();
        SetSystemFontFolders({});
        ResetOSFontMap();
        SetGUI(m_PreviousGUI);
    }

    // The cast relies on the component having been created from T's own class ID.
    template <class T> T& AddTo(GameObject& gameObject)
    {
        std::string error;
        Component* component = AddComponentUnchecked(gameObject, T::kClassID, nullptr, error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }

    GUIModule m_GUI;
    IGUI* m_PreviousGUI = nullptr;
};
} // namespace

TEST_F(GUIRenderingTest, ElementsDrawOverTheCamerasScene)
{
    Camera& camera = MakeCamera("Main", Vector3f(0, 0, -4), Vector3f(0, 0, 0));
    // The badge and the title reach the frame through this layer.
    AddTo<GUILayer>(*camera.GetGameObject());
    Material* board = MakeMaterial(LoadSampleShader("Unlit-Texture.shader"));
    board->SetTexture(FastPropertyName::GetID("_MainTex"),
                      MakeCheckerTexture(ColorRGBAf(0.9f, 0.9f, 0.9f, 1), ColorRGBAf(0.3f, 0.6f, 0.3f, 1)));
    MeshRenderer& cube = MakeCube("Cube", Vector3f(0, 0, 0), board, 1.6f);
    cube.GetGameObject()->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0.4f, 0.6f, 0.0f)));

    // A 16 x 16 frame (3-texel blue border round a pale middle), stretched to 40 x 24 in the
    // bottom right; the 4-pixel borders keep the frame's edge 3 pixels wide.
    GameObject* badge = CreateGameObjectWithComponents("Badge", {"Transform", "GUITexture", nullptr});
    Keep(badge);
    // (1, 0) is the viewport's bottom right corner and scale 0 leaves the size to the inset: x
    // runs from 44 to 4 pixels left of the right edge, y from 4 to 28 pixels above the bottom.
    badge->QueryTransform()->SetLocalPosition(Vector3f(1, 0, 1));
    badge->QueryTransform()->SetLocalScale(Vector3f(0, 0, 1));
    GUITexture& texture = *static_cast<GUITexture*>(badge->FindComponentOfExactClass(GUITexture::kClassID));
    Texture2D* frame = CreateObjectFromCode<Texture2D>();
    Keep(frame);
    frame->InitTexture(16, 16, kTexFormatRGBA32, 0, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // Texels 0 to 2 and 13 to 15 are the border, which leaves a middle of 10 x 10.
            const bool edge = x < 3 || y < 3 || x >= 13 || y >= 13;
            uint8_t* p = frame->GetRawImageData() + (y * 16 + x) * 4;
            p[0] = edge ? 40 : 250;
            p[1] = edge ? 80 : 220;
            p[2] = edge ? 220 : 160;
            p[3] = 255;
        }
    frame->SetFilterMode(0);
    frame->Apply(false, false);
    texture.SetTexture(frame);
    texture.SetPixelInset(Rectf(-44, 4, 40, 24));
    // Each border takes one pale texel beyond the 3 blue ones, so the stretched centre is pale
    // throughout: texels 4 to 11 spread over 32 x 16 pixels.
    texture.SetBorders(4, 4, 4, 4);

    // A line of text in the top left, snapped to pixels.
    Texture2D* atlas = nullptr;
    Font& font = CreateTestDynamicFont({"Liberation Sans"}, 14, atlas);
    Keep(atlas);
    Keep(&font);
    Material* textMaterial = MakeMaterial(LoadSampleShader("Font.shader"));
    // The glyphs are in the atlas that the font call handed back, so the font's material has to
    // sample that same texture.
    textMaterial->SetTexture(FastPropertyName::GetID("_MainTex"), atlas);
    font.SetDefaultMaterialID(textMaterial->GetInstanceID());
    GameObject* title = CreateGameObjectWithComponents("Title", {"Transform", "GUIText", nullptr});
    Keep(title);
    // (0, 1) is the top left corner; the pixel offset below then moves the text 4 pixels right and
    // 4 down.
    title->QueryTransform()->SetLocalPosition(Vector3f(0, 1, 2));
    GUIText& text = *static_cast<GUIText*>(title->FindComponentOfExactClass(GUIText::kClassID));
    text.SetFont(&font);
    text.SetText("GUI text");
    text.pixelOffset = Vector2f(4, -4);
    text.color = ColorRGBA32(255, 230, 120, 255);

    RenderFrame();
    ExpectFrameMatchesGolden("gui-elements");
}
