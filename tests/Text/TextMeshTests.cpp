/*
 * Gives TextMesh objects a fixed-width font and checks the Mesh they produce, then their
 * serialized form. SetText rebuilds the mesh at once when the text changes, so anchor, alignment,
 * size and offset are assigned before it and take effect in that rebuild. Expected numbers follow
 * from advances of 10, quads of 8 by 10 and one extra slot of four vertices after the last
 * character. The scope in each test owns the fonts and text meshes and deletes them at its end.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Text/TextMesh.h"
#include "tests/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The scope puts an adopted object at the front of its list and deletes from the front, so the
// text mesh goes before the font it uses. The returned reference is valid only as long as the
// scope.
TextMesh& MakeTestTextMesh(TextTestScope& scope, Font& font)
{
    TextMesh* mesh = CreateObjectFromCode<TextMesh>();
    mesh->Reset();
    mesh->SetFont(&font);
    scope.Adopt(mesh);
    return *mesh;
}
} // namespace

TEST(TextMesh, EmptyTextAndOneLetter)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    TextMesh& text = MakeTestTextMesh(scope, font);
    // No text has been set yet, so the mesh is built by hand. It holds just the end slot: four
    // vertices and no triangles.
    text.Rebuild();
    Mesh* mesh = text.GetMesh();
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(mesh->GetIndexCount(), 0u);
    text.SetText("A");
    EXPECT_EQ(mesh->GetVertexCount(), 8u);
    EXPECT_EQ(mesh->GetIndexCount(), 6u);
    // The same text again does nothing.
    mesh->Clear(false);
    text.SetText("A");
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
}

TEST(TextMesh, AnchorsPlaceTheTextAroundTheOrigin)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    struct Row
    {
        const char* name;
        int anchor;
        int alignment;
        float minX, maxX, minY, maxY;
    };
    // Anchors count along rows of three: 0 is upper left, 4 the middle, 8 lower right. "ab" is 20
    // by 10 and y points up, so an upper anchor puts the text between -10 and 0. Alignment shifts
    // lines inside the text's box and not the box itself, so the last two rows match the first.
    const Row rows[] = {
        {"upper left", 0, 0, 0, 20, -10, 0},
        {"middle centre", 4, 0, -10, 10, -5, 5},
        {"lower right", 8, 0, -20, 0, 0, 10},
        {"upper left, centred lines", 0, 1, 0, 20, -10, 0},
        {"upper left, right-aligned lines", 0, 2, 0, 20, -10, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TextMesh& text = MakeTestTextMesh(scope, font);
        text.anchor = (int16_t)row.anchor;
        text.alignment = (int16_t)row.alignment;
        text.SetText("ab");
        const Mesh& mesh = *text.GetMesh();
        // GetVertices writes through a bare pointer, so the vector must already have the mesh's
        // vertex count.
        std::vector<Vector3f> points(mesh.GetVertexCount());
        mesh.GetVertices(points.data());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        // Glyph quads are 8 wide inside 10-wide advances: take the pens' corners of both.
        for (const Vector3f& p : points)
        {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        EXPECT_FLOAT_EQ(minX, row.minX);
        // The quad of 'b' ends at 10 + 8 = 18; the 20 comes from the vertices of the slot after
        // it.
        EXPECT_FLOAT_EQ(maxX, row.maxX);
        EXPECT_FLOAT_EQ(minY, row.minY);
        EXPECT_FLOAT_EQ(maxY, row.maxY);
        const AABB& box = mesh.GetLocalAABB();
        EXPECT_FLOAT_EQ(box.m_Center.x, (row.minX + row.maxX) / 2.0f);
        EXPECT_FLOAT_EQ(box.m_Center.y, (row.minY + row.maxY) / 2.0f);
    }
}

TEST(TextMesh, CharacterSizeAndOffset)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    // The font's pixel scale and the mesh's characterSize multiply: 8 * 0.1 * 0.1 = 0.08.
    font.SetPixelScale(0.1f);
    TextMesh& text = MakeTestTextMesh(scope, font);
    text.characterSize = 0.1f;
    text.offsetZ = 2.0f;
    text.SetText("A");
    std::vector<Vector3f> points(text.GetMesh()->GetVertexCount());
    text.GetMesh()->GetVertices(points.data());
    // A font pixel is 0.01 units: the 8-pixel quad is 0.08 wide.
    EXPECT_NEAR(points[1].x - points[0].x, 0.08f, 1e-6f);
    // The offset reaches the end slot's vertices too, not only those of the glyph.
    for (const Vector3f& p : points)
        EXPECT_FLOAT_EQ(p.z, 2.0f);
}

TEST(TextMesh, SerializedFieldsAndRoundTrip)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    TextMesh& text = MakeTestTextMesh(scope, font);
    text.SetText("Hi there");
    text.anchor = 4;
    text.color = ColorRGBA32(1, 2, 3, 4);
    TypeTree tree;
    BuildObjectTypeTree(text, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TextMesh");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // Names, types and order are all compared, since together they define the stored layout:
    // renaming, retyping or moving a field changes the data format.
    const std::vector<std::string> expected = {"m_GameObject:PPtr<GameObject>",
                                               "m_Text:string",
                                               "m_OffsetZ:float",
                                               "m_CharacterSize:float",
                                               "m_LineSpacing:float",
                                               "m_Anchor:SInt16",
                                               "m_Alignment:SInt16",
                                               "m_TabSize:float",
                                               "m_FontSize:int",
                                               "m_FontStyle:int",
                                               "m_RichText:bool",
                                               "m_Font:PPtr<Font>",
                                               "m_Color:ColorRGBA"};
    EXPECT_EQ(fields, expected);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(text, bytes, 0);
    // The copy starts without the text, anchor and colour set above, so matching values can only
    // have come from the bytes.
    TextMesh& copy = MakeTestTextMesh(scope, font);
    ReadObjectFromMemory(copy, bytes, 0);
    EXPECT_EQ(copy.GetText(), "Hi there");
    EXPECT_EQ(copy.anchor, 4);
    EXPECT_EQ(copy.color, ColorRGBA32(1, 2, 3, 4));
    EXPECT_TRUE(copy.richText);
}
