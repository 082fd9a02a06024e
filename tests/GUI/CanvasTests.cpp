// Canvases over the canvas renderers below them: gathering the elements with their masks, the
// material variants of masks, what marks a canvas, the root list, nesting and alpha, disabling,
// the root overlay layout, the stored form, and the module that brings it all to the player loop.
#include "Runtime/Textures/Texture2D.h"
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/GUI/Canvas/Canvas.h"
#include "Runtime/GUI/Canvas/CanvasVertex.h"
#include "Runtime/GUI/Canvas/RectTransform.h"
#include "Runtime/GUI/Canvas/UICanvasModule.h"
#include "Runtime/GUI/Canvas/UIRenderer.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Modules/ModuleTable.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Puts canvases and elements on game objects, changes them as a game would, and checks the
// records, batches and draws that result. An element registers with the canvas above it;
// UpdateBatches gathers the records and builds the batches, and RenderOverlay draws them.
// GetRecords reflects a later colour change or move even before the next UpdateBatches. Draws are
// read from the list in m_Device, which a test clears just before the drawing it wants to check.
class CanvasTest : public GUITest
{
  protected:
    void SetUp() override
    {
        GUITest::SetUp();
        m_UIShader = LoadSampleShader("UI-Default.shader");
        // MakeUIMaterial uses m_UIShader, so the shader has to be loaded first.
        m_Material = MakeUIMaterial();
    }

    Material* MakeUIMaterial()
    {
        Material* material = Material::CreateMaterial(m_UIShader, 0);
        Keep(material);
        return material;
    }

    // Without a parent the canvas is a root; below another canvas's transform it becomes nested in
    // that one.
    UI::Canvas& MakeCanvas(const char* name, Transform* parent = nullptr,
                           int mode = UI::Canvas::kScreenSpaceOverlay)
    {
        // The nullptr ends the list of component names.
        GameObject* gameObject =
            CreateGameObjectWithComponents(name, {"Transform", "RectTransform", "Canvas", nullptr});
        Keep(gameObject);
        auto& canvas = *static_cast<UI::Canvas*>(gameObject->FindComponentOfExactClass(UI::Canvas::kClassID));
        canvas.SetRenderMode(mode);
        if (parent != nullptr)
            gameObject->QueryTransform()->SetParent(parent, 0);
        return canvas;
    }

    // An element of `quads` squares of side 10 from x, under the parent.
    UI::UIRenderer& MakeElement(const char* name, Transform* parent, float x, int quads = 1,
                                bool mask = false, Material* material = nullptr)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents(name, {"Transform", "RectTransform", "UIRenderer", nullptr});
        Keep(gameObject);
        gameObject->QueryTransform()->SetParent(parent, 0);
        auto& element =
            *static_cast<UI::UIRenderer*>(gameObject->FindComponentOfExactClass(UI::UIRenderer::kClassID));
        // Two quads from x = 0 span 0 to 20 and take 8 vertices. Giving elements different quad
        // counts lets a test tell their draws apart by vertex count.
        std::vector<CanvasVertex> vertices;
        for (int q = 0; q < quads; ++q)
            for (const Vector2f& corner : {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)})
                vertices.push_back(CanvasVertex{Vector3f(x + 10 * (q + corner.x), 10 * corner.y, 0),
                                                ColorRGBA32(255, 255, 255, 255), corner});
        element.SetVertices(vertices.data(), (int)vertices.size());
        // Elements share the fixture's material unless the test passes one, so by default the
        // material does not keep them from batching.
        element.SetMaterial(material != nullptr ? material : m_Material, nullptr);
        element.SetMask(mask);
        return element;
    }

    static Transform* TransformOf(Component& component)
    {
        return component.GetGameObject()->QueryTransform();
    }

    // Per record: "N" normal, "S" mask start, "E" mask end, "K" nested canvas, with the element's
    // name for element records.
    static std::vector<std::string> DescribeRecords(UI::Canvas& canvas)
    {
        std::vector<std::string> lines;
        for (const CanvasRenderRecord& record : canvas.GetRecords())
        {
            // The nested flag is tested before the stencil mode is used as an index. The table
            // covers modes 0 to 2, so a new mode needs a letter here.
            static const char* const kModes[3] = {"N", "S", "E"};
            lines.push_back(record.nestedCanvas != 0 ? std::string("K")
                                                     : std::string(kModes[record.stencilMode]));
        }
        return lines;
    }

    Shader* m_UIShader = nullptr;
    Material* m_Material = nullptr;
};
} // namespace

TEST_F(CanvasTest, MasksEncloseTheirDescendantsAndEveryOpenMaskCloses)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> records;
    };
    // A mask with two children, then a sibling element.
    {
        UI::Canvas& canvas = MakeCanvas("Canvas");
        UI::UIRenderer& mask = MakeElement("Mask", TransformOf(canvas), 0, 1, true);
        MakeElement("A", TransformOf(mask), 0);
        MakeElement("B", TransformOf(mask), 10);
        MakeElement("After", TransformOf(canvas), 20);
        canvas.UpdateBatches();
        // The mask's element appears twice: its start at 0, its children at 1 and 2, its end at 3,
        // and only then the sibling.
        EXPECT_EQ(DescribeRecords(canvas), (std::vector<std::string>{"S", "N", "N", "E", "N"}));
        // Records 0 and 3 use the mask's two variants, while a plain child keeps the base
        // material.
        EXPECT_EQ(canvas.GetRecords()[0].material, mask.GetMaskStartMaterialID());
        EXPECT_EQ(canvas.GetRecords()[3].material, mask.GetMaskEndMaterialID());
        EXPECT_EQ(canvas.GetRecords()[1].material, m_Material->GetInstanceID());
    }
    // Two nested masks around the last element: both close, the inner one first.
    {
        UI::Canvas& canvas = MakeCanvas("Canvas");
        UI::UIRenderer& outer = MakeElement("Outer", TransformOf(canvas), 0, 1, true);
        UI::UIRenderer& inner = MakeElement("Inner", TransformOf(outer), 0, 1, true);
        MakeElement("Last", TransformOf(inner), 0);
        canvas.UpdateBatches();
        // No element follows Last, so reaching the end of the hierarchy has to close both masks.
        // Closing them in the order they opened would swap the two end materials checked below.
        EXPECT_EQ(DescribeRecords(canvas), (std::vector<std::string>{"S", "S", "N", "E", "E"}));
        EXPECT_EQ(canvas.GetRecords()[3].material, inner.GetMaskEndMaterialID());
        EXPECT_EQ(canvas.GetRecords()[4].material, outer.GetMaskEndMaterialID());
    }
    // Sibling masks: the first closes before the second opens.
    {
        UI::Canvas& canvas = MakeCanvas("Canvas");
        UI::UIRenderer& first = MakeElement("First", TransformOf(canvas), 0, 1, true);
        MakeElement("a", TransformOf(first), 0);
        UI::UIRenderer& second = MakeElement("Second", TransformOf(canvas), 30, 1, true);
        MakeElement("b", TransformOf(second), 30);
        canvas.UpdateBatches();
        EXPECT_EQ(DescribeRecords(canvas), (std::vector<std::string>{"S", "N", "E", "S", "N", "E"}));
    }
}

TEST_F(CanvasTest, AMaskMakesTwoVariantsOfItsMaterial)
{
    UI::Canvas& canvas = MakeCanvas("Canvas");
    // The element is made without the mask flag, yet both variants are expected below: SetMaterial
    // creates them whatever the flag says.
    UI::UIRenderer& element = MakeElement("Element", TransformOf(canvas), 0);
    const int stencilOp = FastPropertyName::GetID("_StencilOp");
    const int stencil = FastPropertyName::GetID("_Stencil");
    const int colorMask = FastPropertyName::GetID("_ColorMask");
    m_Material->SetFloat(stencil, 2.0f);
    Material* base = MakeUIMaterial();
    base->SetFloat(stencil, 2.0f);
    // SetMaterial returns true when the material or the texture changes. Below, a new texture on
    // the same material gives true, and the same pair again gives false.
    ASSERT_TRUE(element.SetMaterial(base, nullptr));
    Material* start = PPtr<Material>(element.GetMaskStartMaterialID()).Dereference();
    Material* end = PPtr<Material>(element.GetMaskEndMaterialID()).Dereference();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->GetFloat(stencilOp), 3.0f);
    EXPECT_EQ(end->GetFloat(stencilOp), 4.0f);
    EXPECT_EQ(end->GetFloat(colorMask), 0.0f);
    // The base holds 2, so the end variant holds 2 + 1 = 3.
    EXPECT_EQ(end->GetFloat(stencil), 3.0f) << "one above the base's";
    EXPECT_EQ(start->GetHideFlags(), (uint32_t)kHideAndDontSave);

    // The same material with a new texture keeps the variants; a new material replaces them.
    const int32_t startID = start->GetInstanceID();
    EXPECT_TRUE(element.SetMaterial(base, MakeTexture(4, 4)));
    EXPECT_EQ(element.GetMaskStartMaterialID(), startID);
    EXPECT_FALSE(element.SetMaterial(base, PPtr<Texture2D>(element.GetTextureID()).Dereference()));
    Material* font = Material::CreateMaterial(m_FontShader, 0);
    Keep(font);
    EXPECT_TRUE(element.SetMaterial(font, nullptr));
    EXPECT_EQ(Object::IDToPointer(startID), nullptr) << "the old variants are destroyed";
    // A shader without the stencil property still gets its variants; they just gain no new
    // properties.
    Material* fontEnd = PPtr<Material>(element.GetMaskEndMaterialID()).Dereference();
    ASSERT_NE(fontEnd, nullptr);
    EXPECT_FALSE(fontEnd->HasProperty(stencil)) << "without \"_Stencil\" nothing is added";
}

TEST_F(CanvasTest, OnlyRealChangesMarkTheRecords)
{
    UI::Canvas& canvas = MakeCanvas("Canvas");
    UI::UIRenderer& element = MakeElement("Element", TransformOf(canvas), 0);
    UI::UIRenderer& empty = MakeElement("Empty", TransformOf(canvas), 0);
    empty.SetVertices(nullptr, 0);
    // This first update clears the changed mark, so the checks below see only what happens after
    // it.
    ASSERT_TRUE(canvas.UpdateBatches());
    EXPECT_FALSE(canvas.AreRecordsChanged());
    // The build count is shared by all BatchedMesh objects, so it is compared with an earlier
    // reading and not with a fixed number.
    const int builds = BatchedMesh::GetBuildCount();
    // The result is true although no build ran, so it must not be read as "rebuilt".
    EXPECT_TRUE(canvas.UpdateBatches());
    EXPECT_EQ(BatchedMesh::GetBuildCount(), builds) << "an unchanged canvas is not built again";
    element.SetColor(ColorRGBA32(255, 255, 255, 255));
    EXPECT_FALSE(canvas.AreRecordsChanged()) << "the same colour again";
    element.SetColor(ColorRGBA32(255, 0, 0, 255));
    EXPECT_TRUE(canvas.AreRecordsChanged());
    // The record has the new colour already, with no UpdateBatches in between.
    EXPECT_EQ(canvas.GetRecords()[0].color, ColorRGBA32(255, 0, 0, 255));
    // No vertices: empty bounds, a rectangle that is not a number.
    EXPECT_TRUE(std::isnan(canvas.GetRecords()[1].canvasRect.x));
    // Moving an element updates its record's matrix.
    TransformOf(element)->SetLocalPosition(Vector3f(5, 6, 0));
    // Column 3 of the matrix holds the translation. The rectangle follows it: the square from (0,
    // 0) to (10, 10) now starts at (5, 6) with its size unchanged.
    EXPECT_EQ(canvas.GetRecords()[0].matrix.Get(0, 3), 5.0f);
    EXPECT_EQ(canvas.GetRecords()[0].canvasRect, Rectf(5, 6, 10, 10));
}

TEST_F(CanvasTest, RootCanvasesDrawLargestZFirst)
{
    UI::Canvas& far = MakeCanvas("Far");
    UI::Canvas& near = MakeCanvas("Near");
    TransformOf(far)->SetLocalPosition(Vector3f(0, 0, 10));
    TransformOf(near)->SetLocalPosition(Vector3f(0, 0, 5));
    ASSERT_EQ(UI::Canvas::GetRootCanvases().size(), 2u);
    EXPECT_EQ(UI::Canvas::GetRootCanvases()[0], &far);
    // Moving a canvas that is already in the list must reorder it: 20 against 10 puts Near in
    // front.
    TransformOf(near)->SetLocalPosition(Vector3f(0, 0, 20));
    EXPECT_EQ(UI::Canvas::GetRootCanvases()[0], &near);
    EXPECT_EQ(UI::Canvas::GetRootCanvases()[1], &far);
}

TEST_F(CanvasTest, NestedCanvasesDrawAtTheirPlaceAndShareTheParentsAlpha)
{
    UI::Canvas& parent = MakeCanvas("Parent");
    MakeElement("Below", TransformOf(parent), 0, 1);
    UI::Canvas& nested = MakeCanvas("Nested", TransformOf(parent));
    UI::RectTransform::Of(TransformOf(nested))->SetSizeDelta(Vector2f(40, 20));
    MakeElement("Inside", TransformOf(nested), 0, 2);
    // Below, Inside and Above have 1, 2 and 3 quads, so their draws are 4, 8 and 12 vertices and
    // the order of drawing can be read from the sizes.
    MakeElement("Above", TransformOf(parent), 0, 3);
    EXPECT_EQ(nested.GetParentCanvas(), &parent);
    ASSERT_TRUE(parent.UpdateBatches());
    // The nested canvas takes a single record in its parent; the element inside it belongs to the
    // nested canvas's own records.
    EXPECT_EQ(DescribeRecords(parent), (std::vector<std::string>{"N", "K", "N"}));
    const BatchedMesh& batches = parent.GetBatches();
    ASSERT_EQ(batches.GetBatchCount(), 3);
    EXPECT_TRUE(batches.IsNestedBatch(1));
    m_Device->draws.clear();
    parent.RenderOverlay();
    std::vector<int> drawn;
    // The second value of a recorded draw is its vertex count.
    for (const auto& draw : m_Device->draws)
        drawn.push_back(draw.second);
    EXPECT_EQ(drawn, (std::vector<int>{4, 8, 12})) << "the nested canvas between the parent's batches";

    // Alpha 0 above hides the nested canvas too; its records stay as they are.
    const size_t records = nested.GetRecords().size();
    parent.SetAlpha(0.0f);
    EXPECT_FALSE(parent.UpdateBatches());
    // The nested canvas's own alpha was never changed, so this false comes from the parent's alpha
    // of 0.
    EXPECT_FALSE(nested.UpdateBatches());
    // Hiding by alpha keeps the records, whereas disabling a canvas empties them.
    EXPECT_EQ(nested.GetRecords().size(), records);
    m_Device->draws.clear();
    parent.RenderOverlay();
    EXPECT_TRUE(m_Device->draws.empty());
}

TEST_F(CanvasTest, DisablingDestroysTheBatchesAndEnablingRebuildsThem)
{
    UI::Canvas& canvas = MakeCanvas("Canvas");
    UI::UIRenderer& element = MakeElement("Element", TransformOf(canvas), 0);
    ASSERT_TRUE(canvas.UpdateBatches());
    EXPECT_EQ(canvas.GetBatches().GetMeshCount(), 1);
    canvas.SetEnabled(false);
    EXPECT_EQ(canvas.GetBatches().GetMeshCount(), 0);
    EXPECT_TRUE(canvas.GetRecords().empty());
    // The element lets go of the canvas too, so it keeps no pointer to one that is switched off.
    EXPECT_EQ(element.GetMainRegistration().canvas, nullptr);
    EXPECT_TRUE(UI::Canvas::GetRootCanvases().empty());
    canvas.SetEnabled(true);
    ASSERT_TRUE(canvas.UpdateBatches());
    EXPECT_EQ(canvas.GetBatches().GetMeshCount(), 1);
    // The element is registered again without being touched by the test: enabling the canvas is
    // enough.
    EXPECT_EQ(element.GetMainRegistration().canvas, &canvas);
}

TEST_F(CanvasTest, ANestedCanvasGoesOnAloneWhileItsParentIsDisabled)
{
    UI::Canvas& parent = MakeCanvas("Parent");
    UI::Canvas& nested = MakeCanvas("Nested", TransformOf(parent));
    MakeElement("Inside", TransformOf(nested), 0);
    ASSERT_EQ(nested.GetParentCanvas(), &parent);
    // Only the Canvas component is switched off; the transforms keep their parent and child
    // relation, which is what lets the nested canvas find its parent again later.
    parent.SetEnabled(false);
    // It never points at a canvas that is off (or gone): it is a root of its own.
    EXPECT_EQ(nested.GetParentCanvas(), nullptr);
    EXPECT_EQ(UI::Canvas::GetRootCanvases().size(), 1u);
    EXPECT_EQ(UI::Canvas::GetRootCanvases()[0], &nested);
    // As a root it must build batches by itself, without waiting for the parent.
    EXPECT_TRUE(nested.UpdateBatches());
    parent.SetEnabled(true);
    EXPECT_EQ(nested.GetParentCanvas(), &parent);
    // The nested canvas has to leave the root list again. If it stayed, it would be drawn once as
    // a root and once at its place in the parent.
    EXPECT_EQ(UI::Canvas::GetRootCanvases().size(), 1u);
    EXPECT_EQ(UI::Canvas::GetRootCanvases()[0], &parent);
}

TEST_F(CanvasTest, ARootOverlaySizesItselfToTheScreenOnce)
{
    UI::Canvas& canvas = MakeCanvas("Canvas");
    MakeElement("Element", TransformOf(canvas), 0);
    UI::Canvas::UpdateRootLayouts();
    UI::RectTransform& rect = *UI::RectTransform::Of(TransformOf(canvas));
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(kWindowWidth, kWindowHeight));
    // Half the window's size in x and y puts the canvas's origin at the centre of the screen.
    EXPECT_EQ(TransformOf(canvas)->GetLocalPosition(), Vector3f(kWindowWidth / 2, kWindowHeight / 2, 0));
    // The update clears the marks left by building the canvas and by the first layout, so whatever
    // the second layout marks will show.
    ASSERT_TRUE(canvas.UpdateBatches());
    // Setting the same size and position again must not count as a change; otherwise an idle
    // canvas would be built again each frame.
    UI::Canvas::UpdateRootLayouts();
    EXPECT_FALSE(canvas.AreRecordsChanged()) << "nothing to change in later frames";
    EXPECT_FALSE(canvas.NeedsCollection());
}

TEST_F(CanvasTest, TheStoredFormIsByteExact)
{
    UI::Canvas& canvas = MakeCanvas("Canvas", nullptr, 0);
    // 0.75 is exact in a float, so it survives the round trip and can be compared with plain
    // equality.
    canvas.SetAlpha(0.75f);
    canvas.SetNormals(true);
    TypeTree tree;
    BuildObjectTypeTree(canvas, tree, 0);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // The fields are listed in the order in which their bytes are written, so moving one changes
    // the stored form checked below.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Alpha:float",
                                        "m_RenderMode:int", "m_Camera:PPtr<Camera>", "m_Normals:bool",
                                        "m_PositionUVs:bool", "m_PixelPerfect:bool"}));
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(canvas, written, 0);
    // The first 12 bytes, the game object reference and the enabled flag, are copied from the
    // output itself, so their values are not tested. The fixed expectation starts at the alpha.
    std::vector<uint8_t> expected(written.begin(), written.begin() + 12);
    AppendStoredBytes(expected, 0.75f);
    // Three zero integers: the render mode, then the empty camera reference, which takes two.
    AppendStoredBytes<int32_t>(expected, 0);
    AppendStoredBytes<int32_t>(expected, 0);
    AppendStoredBytes<int32_t>(expected, 0);
    // Normals on, position UVs off, pixel perfect on; the last is a starting value, as the test
    // does not set it.
    for (int b : {1, 0, 1})
        expected.push_back((uint8_t)b);
    // 12 + 4 + 12 + 3 = 31 bytes. Comparing whole vectors fixes the length as well, so no padding
    // may follow the last bool.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
    // The copy is not given the alpha or the normals flag, so the values checked below have to
    // come from the bytes.
    UI::Canvas& copy = MakeCanvas("Copy");
    ReadObjectFromMemory(copy, written, 0);
    EXPECT_EQ(copy.GetAlpha(), 0.75f);
    EXPECT_EQ(copy.GetRenderMode(), 0);
    EXPECT_TRUE(copy.GetNormals());
    EXPECT_FALSE(copy.GetPositionUVs());
}

TEST_F(CanvasTest, TheModuleFillsTheThreeCanvasHooks)
{
    ModuleInstaller installer;
    installer.Install(kUICanvasModule);
    // The steps are compared as a list, so their order counts as well as their presence.
    EXPECT_EQ(installer.GetSteps(),
              (std::vector<std::string>{"ui canvas: table 6", "ui canvas: UI::RectTransformReparenting",
                                        "ui canvas: IRectTransformReparenting", "ui canvas: hook 16",
                                        "ui canvas: hook 14", "ui canvas: hook 15"}));
    // The slot holds the same function that draws the root overlays, so the player loop reaches
    // them through this pointer alone.
    EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kCanvasAfterCamerasHook], &UI::Canvas::RenderRootOverlays);
    // Uninstalling must empty the slot, or the player loop would go on calling into a module that
    // is no longer installed.
    installer.Uninstall();
    EXPECT_EQ(GetPlayerLoopModuleHooks().slots[kCanvasAfterCamerasHook], nullptr);
}
