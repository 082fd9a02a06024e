/*
 * Checks the tables of tags, layers and sorting layers, through the free lookup functions and
 * through the bytes a TagManager stores. The names are held in registries that last longer than
 * one manager, so the fixture registers the built-in ones again before and after each test. Stored
 * puts the expected bytes together by hand, which lets loading and saving be compared with data
 * that the serializer did not make.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/TagManager.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Objects/SerializedBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace
{
// A tag manager in the manager table while the test runs; the registries start from the
// built-in names.
class TagManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Manager = CreateObjectFromCode<TagManager>();
        // The manager takes its slot before the names are registered, since registration logs use
        // the manager in the table as their context.
        SetManagerInTable(kTagManagerSlot, m_Manager);
        RegisterDefaultTagsAndLayers();
    }
    void TearDown() override
    {
        DestroyObjectImmediate(m_Manager);
        // Brings back the built-in names, so that tags and layers added by one test do not reach
        // the next.
        RegisterDefaultTagsAndLayers();
    }

    // What a stored tag manager holds: tags, 32 layer names, sorting layers as
    // (name, user ID, unique ID).
    static SerializedBytes
    Stored(const std::vector<const char*>& tags, const std::map<int, const char*>& layers,
           const std::vector<std::tuple<const char*, uint32_t, uint32_t>>& sortingLayers)
    {
        SerializedBytes bytes;
        bytes.Int(static_cast<int32_t>(tags.size()));
        for (const char* tag : tags)
            bytes.String(tag);
        // No count comes before the layers: all kLayerCount slots are written in order. A layer
        // missing from the map becomes an empty string, which is just a length of four zero bytes.
        for (int layer = 0; layer < kLayerCount; ++layer)
            bytes.String(layers.count(layer) ? layers.at(layer) : "");
        bytes.Int(static_cast<int32_t>(sortingLayers.size()));
        // String pads the name to a multiple of 4, so both IDs start on a 4-byte boundary.
        for (const auto& [name, userID, uniqueID] : sortingLayers)
            bytes.String(name).UInt(userID).UInt(uniqueID);
        return bytes;
    }

    TagManager* m_Manager = nullptr;
};
} // namespace

TEST_F(TagManagerTest, BuiltInNamesAndDuplicates)
{
    EXPECT_EQ(StringToTag("Untagged"), 0);
    EXPECT_EQ(StringToTag("MainCamera"), 5);
    EXPECT_EQ(StringToTag("GameController"), 7);
    // An unknown name gives -1, because 0 is already the number of "Untagged".
    EXPECT_EQ(StringToTag("Enemy"), -1);
    EXPECT_EQ(TagToString(4), "");
    EXPECT_EQ(LayerToString(2), "Ignore Raycast");
    EXPECT_EQ(LayerToString(3), "");

    LogCapture log;
    // A clash is refused from either side: first a known name with a new number, then a known
    // number with a new name. The layers below are tested in the same way.
    RegisterTag(30, "Player");
    RegisterTag(6, "Hero");
    EXPECT_EQ(StringToTag("Player"), 6) << "the first registration wins";
    EXPECT_EQ(TagToString(6), "Player");
    EXPECT_TRUE(log.Contains("Default GameObject Tag: Player already registered"));
    EXPECT_TRUE(log.Contains("Default GameObject Tag for name: Hero already registered"));

    RegisterLayer(9, "Water");
    RegisterLayer(4, "Sea");
    EXPECT_EQ(LayerToString(4), "Water");
    EXPECT_TRUE(log.Contains("Default GameObject BitMask: Water already registered"));
    EXPECT_TRUE(log.Contains("Default GameObject BitMask for name: Sea already registered"));
    // The Contains checks above prove that there are entries, so this loop cannot pass by being
    // empty.
    for (const LogCapture::Entry& entry : log.Entries())
        EXPECT_EQ(entry.instanceID, m_Manager->GetInstanceID()) << "logged with the tag manager as context";

    // Layers run from 0 to 31, so 32 is the first index out of range. It gives an empty name and a
    // log entry.
    EXPECT_EQ(LayerToString(32), "");
    EXPECT_TRUE(log.Contains("Layer index out of bounds"));
}

TEST_F(TagManagerTest, LoadAndSave)
{
    // The data names layer 3, a built-in slot that has no name, and ends the tags with an empty
    // one. Both cases are followed through loading and saving.
    const SerializedBytes stored = Stored({"Enemy", ""}, {{3, "Ignored"}, {8, "Ground"}},
                                          {{"Back", 5, 77}, {"Default", 0, 0}, {"Front", 9, 88}});
    ReadObjectFromMemory(*m_Manager, stored.Buffer(), 0);

    // Loaded tags are numbered from 20000 by their place in the list, so the empty second one
    // becomes 20001.
    EXPECT_EQ(StringToTag("Enemy"), 20000);
    EXPECT_EQ(StringToTag(""), 20001);
    EXPECT_EQ(StringToTag("Player"), 6) << "the built-in tags come first";
    EXPECT_EQ(LayerToString(3), "") << "built-in layers keep their names";
    EXPECT_EQ(LayerToString(8), "Ground");

    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 1);
    struct Row
    {
        const char* name;
        int actual;
        int expected;
    };
    // A value is the index in the list minus the index of "Default", which is 1 here: "Back" gives
    // 0 - 1 = -1 and "Front" gives 2 - 1 = 1. Unknown IDs and values outside the list give 0, the
    // same as "Default" itself, so a caller cannot tell these cases apart by the result.
    const Row rows[] = {
        {"value of unique ID 77", GetSortingLayerValueFromUniqueID(77), -1},
        {"value of unique ID 88", GetSortingLayerValueFromUniqueID(88), 1},
        {"value of an unknown unique ID", GetSortingLayerValueFromUniqueID(12345), 0},
        {"user ID of value 1", static_cast<int>(GetSortingLayerUserIDFromValue(1)), 9},
        {"user ID past the end", static_cast<int>(GetSortingLayerUserIDFromValue(2)), 0},
        {"user ID before the start", static_cast<int>(GetSortingLayerUserIDFromValue(-2)), 0},
        {"unique ID of user ID 9", static_cast<int>(GetSortingLayerUniqueIDFromUserID(9)), 88},
        {"value of a name", GetSortingLayerValueFromName("Front"), 1},
        {"value of the empty name", GetSortingLayerValueFromName(""), 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.actual, row.expected);
    }

    // Saving writes the same tags back (still one empty name at the end) and the layer names as
    // registered: the built-in ones, and nothing for layer 3.
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*m_Manager, written, 0);
    const SerializedBytes expected = Stored(
        {"Enemy", ""},
        {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {8, "Ground"}},
        {{"Back", 5, 77}, {"Default", 0, 0}, {"Front", 9, 88}});
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected.Get());
}

TEST_F(TagManagerTest, DefaultSortingLayerIsAddedWhenMissing)
{
    ReadObjectFromMemory(*m_Manager, Stored({}, {}, {{"Back", 5, 77}}).Buffer(), 0);
    ASSERT_EQ(m_Manager->GetSortingLayers().size(), 2u);
    // The missing layer is put in front of the stored ones. "Back" moves to index 1 and its value
    // becomes 1 - 0 = 1, where it was -1 in the test above.
    EXPECT_EQ(m_Manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(GetSortingLayerValueFromUniqueID(77), 1);

    // Without user tags the stored list is one empty name.
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*m_Manager, written, 0);
    const std::vector<uint8_t> bytes(written.begin(), written.end());
    const std::vector<uint8_t> start = SerializedBytes().Int(1).String("").Get();
    // Just the first 8 bytes are compared: the count 1 and the zero length of the empty name. The
    // layer names follow them, so bytes is long enough.
    EXPECT_TRUE(std::equal(start.begin(), start.end(), bytes.begin()));
}

TEST_F(TagManagerTest, TypeTree)
{
    TypeTree tree;
    BuildObjectTypeTree(*m_Manager, tree, 0);
    EXPECT_EQ(tree.m_Type, "TagManager");
    // One field for the tags, 32 for the layers and one for the sorting layers make 34. This must
    // hold before the iterator is moved, or the steps below could run past the end.
    ASSERT_EQ(tree.m_Children.size(), 34u);
    auto field = tree.m_Children.begin();
    EXPECT_EQ(field->m_Name + ":" + field->m_Type, "tags:vector");
    EXPECT_EQ(field->m_MetaFlag & 0x800u, 0x800u);
    ++field;
    EXPECT_EQ(field->m_Name, "Builtin Layer 0");
    EXPECT_EQ(field->m_MetaFlag & 0x10u, 0x10u);
    // The iterator is at layer 0, so eight steps lead to layer 8, which is described as a user
    // layer.
    std::advance(field, 8);
    EXPECT_EQ(field->m_Name + ":" + field->m_Type, "User Layer 8:string");
    // The path goes through the array to its element, whose type is the entry and not the vector.
    const TypeTree* entry = TypeTree::FindChildByPath(tree, "m_SortingLayers.Array.data");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_Type, "SortingLayerEntry");
}

TEST_F(TagManagerTest, NewManagerReadsBackAsWritten)
{
    dynamic_array<uint8_t> first(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*m_Manager, first, 0);
    // This second manager never enters the manager table, and TearDown does not know it, so the
    // test destroys it itself.
    TagManager* loaded = CreateObjectFromCode<TagManager>();
    ReadObjectFromMemory(*loaded, first, 0);
    dynamic_array<uint8_t> second(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*loaded, second, 0);
    // Equal bytes show that a load adds nothing of its own: a second "Default" sorting layer or
    // another empty tag would make the second result longer.
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.end()),
              std::vector<uint8_t>(second.begin(), second.end()));
    DestroyObjectImmediate(loaded);
}
