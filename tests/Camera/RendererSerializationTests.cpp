/*
 * Compares the type trees of four renderer components with tables of expected fields, then writes
 * trail and line settings to memory and reads them back into fresh components. OwnRendererFields
 * reduces a component's tree to the entries that follow the base's, and the first test walks these
 * beside its table by index, so a field that moves, vanishes or changes type or flags fails. The
 * round trip goes through public setters and getters only, using a second object so that the
 * values must come from the bytes.
 */
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Camera/SpriteRenderer.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Camera/RendererTestFixture.h"

#include <string>
#include <vector>

namespace
{
struct RendererStreamField
{
    std::string name;
    std::string type;
    uint32_t metaFlags;
};

// The fields after the renderer base's (m_GameObject, m_Enabled ... m_SortingOrder).
std::vector<RendererStreamField> OwnRendererFields(Object& object)
{
    // Only the tree's direct children are looked at, so a vector or struct field counts as one
    // entry whatever it contains.
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::vector<RendererStreamField> fields;
    bool after = false;
    for (const TypeTree& child : tree.m_Children)
    {
        // Tested before the flag below is updated, which keeps m_SortingOrder itself out of the
        // result. Without that field in the tree the list stays empty. Bits 0x4000 and 0x8000 are
        // cleared before comparison: 0x8800 would be kept as 0x800.
        if (after)
            fields.push_back({child.m_Name, child.m_Type, child.m_MetaFlag & ~(0x4000u | 0x8000u)});
        after = after || child.m_Name == "m_SortingOrder";
    }
    return fields;
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class RendererSerializationTest : public RendererTestFixture
{
};
} // namespace

TEST_F(RendererSerializationTest, EachRendererWritesItsFieldsAfterTheBase)
{
    struct Row
    {
        const char* component;
        int classID;
        std::vector<RendererStreamField> fields;
    };
    // Order matters within each row, since fields are matched by position and not looked up by
    // name.
    const Row rows[] = {
        {"SpriteRenderer", 212, {{"m_Sprite", "PPtr<Sprite>", 0}, {"m_Color", "ColorRGBA", 0}}},
        {"LineRenderer",
         120,
         {{"m_Positions", "vector", 0x800},
          {"m_Parameters", "LineParameters", 0x800},
          {"m_UseWorldSpace", "bool", 0}}},
        {"TrailRenderer",
         96,
         {{"m_Time", "float", 0x800},
          {"m_StartWidth", "float", 0x800},
          {"m_EndWidth", "float", 0x800},
          {"m_Colors", "Gradient", 0x800},
          {"m_MinVertexDistance", "float", 0},
          {"m_Autodestruct", "bool", 0}}},
        {"SkinnedMeshRenderer",
         137,
         {{"m_Quality", "int", 0x800},
          {"m_UpdateWhenOffscreen", "bool", 0x800},
          {"m_Mesh", "PPtr<Mesh>", 0},
          {"m_Bones", "vector", 1},
          {"m_BlendShapeWeights", "vector", 0},
          {"m_RootBone", "PPtr<Transform>", 0},
          {"m_AABB", "AABB", 0},
          {"m_DirtyAABB", "bool", 1}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.component);
        GameObject* gameObject =
            Keep(CreateGameObjectWithComponents("r", {"Transform", row.component, nullptr}));
        Object* component = gameObject->FindComponentOfExactClass(row.classID);
        ASSERT_NE(component, nullptr);
        const std::vector<RendererStreamField> fields = OwnRendererFields(*component);
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(fields.size(), row.fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
        {
            SCOPED_TRACE(row.fields[i].name);
            EXPECT_EQ(fields[i].name, row.fields[i].name);
            EXPECT_EQ(fields[i].type, row.fields[i].type);
            EXPECT_EQ(fields[i].metaFlags, row.fields[i].metaFlags);
        }
    }
    EXPECT_EQ(GetRenamedFieldOldNames("LineRenderer", "m_UseWorldSpace").count("m_WorldSpace"), 1u);
    EXPECT_EQ(GetRenamedFieldOldNames("SkinnedMeshRenderer", "m_Mesh").count("m_LodMesh"), 1u);
}

TEST_F(RendererSerializationTest, TrailAndLineSettingsRoundTrip)
{
    TrailRenderer& trail = MakeComponentObject<TrailRenderer>("trail", "TrailRenderer");
    trail.SetTime(2.5f);
    trail.SetStartWidth(0.5f);
    trail.SetColor(3, ColorRGBA32(1, 2, 3, 4));
    trail.SetAutodestruct(true);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(trail, bytes, 0);
    TrailRenderer& copy = MakeComponentObject<TrailRenderer>("copy", "TrailRenderer");
    ReadObjectFromMemory(copy, bytes, 0);
    EXPECT_EQ(copy.GetTime(), 2.5f);
    EXPECT_EQ(copy.GetColor(3), ColorRGBA32(1, 2, 3, 4));
    // Index 4 was never set, so this shows that setting index 3 left its neighbour alone.
    EXPECT_EQ(copy.GetColor(4), ColorRGBA32(255, 255, 255, 0));

    LineRenderer& line = MakeComponentObject<LineRenderer>("line", "LineRenderer");
    // The count comes first so that index 2, the last of three, exists when its position is set.
    line.SetVertexCount(3);
    line.SetPosition(2, Vector3f(1, 2, 3));
    line.SetWidth(0.25f, 4.0f);
    line.SetUseWorldSpace(false);
    // The array was last used for the trail; the read below needs the line's data at its start.
    WriteObjectToMemory(line, bytes, 0);
    LineRenderer& lineCopy = MakeComponentObject<LineRenderer>("line copy", "LineRenderer");
    ReadObjectFromMemory(lineCopy, bytes, 0);
    EXPECT_EQ(lineCopy.GetVertexCount(), 3);
    EXPECT_EQ(lineCopy.GetPosition(2), Vector3f(1, 2, 3));
    EXPECT_EQ(lineCopy.GetParameters().endWidth, 4.0f);
    EXPECT_FALSE(lineCopy.GetUseWorldSpace());
}
