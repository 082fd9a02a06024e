// An overlay canvas drawn on Mesa after the cameras: three images and a mask with the image
// inside it, batched into the mask's start, the three images of one material, and the mask's end.
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/GUI/Canvas/Canvas.h"
#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/GUI/Canvas/UIRenderer.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace
{
// Draws a small canvas scene into the frame and checks it twice, by counts and by picture.
// MakeImage gives each element a quad in coordinates local to its parent; the test then renders
// the cameras, draws the overlay on top, and compares the batch log and the golden image. The
// order matters: the overlay has to be drawn before its draw count is read and the picture
// compared.
class CanvasRenderingTest : public RenderLoopTest
{
  protected:
    // The rectangle goes straight into the vertices and the local position is zero, so it is
    // measured from the parent's origin: Rectf(-44, -20, 20, 40) spans x from -44 to -24.
    UI::UIRenderer& MakeImage(const char* name, Transform* parent, const Rectf& rect, ColorRGBA32 color,
                              Material* material, bool mask = false)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents(name, {"Transform", "RectTransform", "UIRenderer", nullptr});
        Keep(gameObject);
        gameObject->QueryTransform()->SetParent(parent, 0);
        gameObject->QueryTransform()->SetLocalPosition(Vector3f(0, 0, 0));
        auto& image =
            *static_cast<UI::UIRenderer*>(gameObject->FindComponentOfExactClass(UI::UIRenderer::kClassID));
        // The corners run round the edge of the quad, the order that batching needs: it indexes
        // them 0, 1, 2, 2, 3, 0 to get two triangles.
        const CanvasVertex quad[4] = {
            {Vector3f(rect.x, rect.y, 0), color, Vector2f(0, 0)},
            {Vector3f(rect.x, rect.y + rect.height, 0), color, Vector2f(0, 1)},
            {Vector3f(rect.x + rect.width, rect.y + rect.height, 0), color, Vector2f(1, 1)},
            {Vector3f(rect.x + rect.width, rect.y, 0), color, Vector2f(1, 0)},
        };
        image.SetVertices(quad, 4);
        image.SetMaterial(material, nullptr);
        image.SetMask(mask);
        return image;
    }
};
} // namespace

TEST_F(CanvasRenderingTest, ThreeImagesAndAMaskDrawInThreeBatches)
{
    MakeCamera("Main", Vector3f(0, 0, -4), Vector3f(0, 0, 0));
    Material* material = MakeMaterial(LoadSampleShader("UI-Default.shader"));
    material->SetTexture(FastPropertyName::GetID("_MainTex"),
                         MakeCheckerTexture(ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.8f, 0.8f, 0.8f, 1)));
    GameObject* root =
        CreateGameObjectWithComponents("Canvas", {"Transform", "RectTransform", "Canvas", nullptr});
    Keep(root);
    auto& canvas = *static_cast<UI::Canvas*>(root->FindComponentOfExactClass(UI::Canvas::kClassID));
    canvas.SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
    Transform* top = root->QueryTransform();
    // The canvas fills the 96 x 64 window, its origin at the centre.
    UI::Canvas::UpdateRootLayouts();
    // Left, Right and Inside share a material and do not overlap one another, so they can form one
    // batch. Inside lies over the mask, so that batch has to come after the mask's start and
    // before its end.
    MakeImage("Left", top, Rectf(-44, -20, 20, 40), ColorRGBA32(200, 60, 60, 255), material);
    MakeImage("Right", top, Rectf(24, -20, 20, 40), ColorRGBA32(60, 180, 90, 255), material);
    UI::UIRenderer& mask =
        MakeImage("Mask", top, Rectf(-16, -16, 32, 32), ColorRGBA32(70, 110, 220, 255), material, true);
    MakeImage("Inside", mask.GetGameObject()->QueryTransform(), Rectf(-10, -6, 20, 12),
              ColorRGBA32(250, 220, 80, 220), material);

    RenderFrame();
    // Counting starts after the cameras' frame, so the number covers the overlay alone.
    UI::Canvas::ResetOverlayDrawCount();
    UI::Canvas::RenderRootOverlays();
    const BatchedMesh& batches = canvas.GetBatches();
    int nested = 0;
    for (int i = 0; i < batches.GetBatchCount(); ++i)
        nested += batches.IsNestedBatch(i) ? 1 : 0;
    // One line carries all three numbers, so a mismatch shows them together.
    const std::string log = "canvas batches=" + std::to_string(batches.GetBatchCount()) +
                            " drawcalls=" + std::to_string(UI::Canvas::GetOverlayDrawCount()) +
                            " nested=" + std::to_string(nested);
    std::cout << log << "\n";
    EXPECT_EQ(log, "canvas batches=3 drawcalls=3 nested=0");
    EXPECT_EQ(batches.GetBatchMaterial(0), mask.GetMaskStartMaterialID());
    EXPECT_EQ(batches.GetBatchVertexCount(1), 12) << "the three images of one material";
    EXPECT_EQ(batches.GetBatchMaterial(2), mask.GetMaskEndMaterialID());
    ExpectFrameMatchesGolden("canvas-overlay");
}
