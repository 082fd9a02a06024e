// Building a file from its text: a transform value the player would not read as written is
// refused naming the object and field; a hierarchy of many objects keeps every parent and child
// link while each object goes with what its reads brought in.
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Persistence/SerializedFileFormat.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// Two tests build files of game objects and transforms from JSON made in code. The first puts one
// value into one transform field and expects either a build or a message naming the field and the
// reason. The second builds a large hierarchy, loads the bytes into the manager from memory and
// follows the links between real engine objects. Both number a transform one above its game
// object, and references are made from those numbers.
ordered_json Reference(int pathID)
{
    return {{"m_FileID", 0}, {"m_PathID", pathID}};
}

// The game object and its transform refer to each other, so the file is complete apart from the
// field under test, and a refusal can be put down to that field.
ordered_json OneTransformText(const char* field, const ordered_json& value)
{
    ordered_json fields = {{"m_GameObject", Reference(1)}};
    fields[field] = value;
    return {{"objects",
             {{{"pathID", 1},
               {"class", "GameObject"},
               {"fields",
                {{"m_Name", "Moved"},
                 {"m_Component", ordered_json::array({{{"first", 4}, {"second", Reference(2)}}})}}}},
              {{"pathID", 2}, {"class", "Transform"}, {"fields", fields}}}}};
}
} // namespace

TEST_F(ToolBundleTest, TransformValuesThePlayerWouldNotReadAsWrittenAreRefused)
{
    struct Case
    {
        const char* name;
        const char* field;
        ordered_json value;
        const char* reason; // empty: built
    };
    // JSON has no number for infinity or NaN, so these are written as strings. 1e39 and -1e300 are
    // ordinary doubles but lie outside a float's range, while 1e-45 still rounds to the smallest
    // float above zero and is built. The value named for a transform that is not finite depends on
    // the field: zeros for position, the identity for rotation, ones for scale.
    const Case cases[] = {
        {"zero", "m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}, ""},
        {"negative", "m_LocalPosition", {{"x", -5}, {"y", -1e30}, {"z", 0}}, ""},
        {"tiny", "m_LocalScale", {{"x", 1e-45}, {"y", 1}, {"z", 1}}, ""},
        // Refused with the range, not with the hint of "inf", which a transform refuses too.
        {"huge",
         "m_LocalPosition",
         {{"x", 1e39}, {"y", 0}, {"z", 0}},
         "field 'm_LocalPosition.x' is 1e+39: a transform's value is a float, from -3.40282e+38 to "
         "3.40282e+38"},
        {"huge scale",
         "m_LocalScale",
         {{"x", 1}, {"y", 1}, {"z", -1e300}},
         "'m_LocalScale.z' is -1e+300: a transform"},
        {"infinite",
         "m_LocalPosition",
         {{"x", "inf"}, {"y", 0}, {"z", 0}},
         "object 2 (Transform): field 'm_LocalPosition.x' is \"inf\": the player reads a transform that is "
         "not "
         "finite as (0, 0, 0)"},
        {"minus infinite",
         "m_LocalPosition",
         {{"x", 0}, {"y", "-inf"}, {"z", 0}},
         "field 'm_LocalPosition.y' is \"-inf\": the player reads a transform that is not finite as (0, 0, "
         "0)"},
        {"not a number",
         "m_LocalRotation",
         {{"x", 0}, {"y", 0}, {"z", 0}, {"w", "nan"}},
         "field 'm_LocalRotation.w' is \"nan\": the player reads a transform that is not finite as the "
         "identity"},
        {"infinite scale",
         "m_LocalScale",
         {{"x", 1}, {"y", "inf"}, {"z", 1}},
         "field 'm_LocalScale.y' is \"inf\": the player reads a transform that is not finite as (1, 1, 1)"},
        {"text", "m_LocalPosition", {{"x", "far"}, {"y", 0}, {"z", 0}}, "expected a number"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        std::string error;
        // Every row builds under a file name of its own, such as "transform-huge", because all
        // rows share one manager.
        const bool built = BuildFileFromText(Manager(), std::string("transform-") + row.name,
                                             OneTransformText(row.field, row.value), bytes, error);
        // An empty reason marks a row that must build, and then the error text serves only as the
        // failure message.
        if (*row.reason == '\0')
            EXPECT_TRUE(built) << error;
        else
        {
            EXPECT_FALSE(built);
            EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        }
    }
}

// Game objects with a transform each, ten to a parent; every child named before and after its
// parent is written.
TEST_F(ToolBundleTest, AHierarchyOfManyObjectsKeepsEveryLink)
{
    constexpr int kPairs = 300;
    ordered_json list = ordered_json::array();
    for (int i = 0; i < kPairs; ++i)
    {
        // Pair i takes two consecutive IDs starting from 1: pair 12 is game object 25 and
        // transform 26.
        const int gameObject = 2 * i + 1, transform = gameObject + 1;
        list.push_back(
            {{"pathID", gameObject},
             {"class", "GameObject"},
             {"fields",
              {{"m_Name", "Object" + std::to_string(i)},
               {"m_Component", ordered_json::array({{{"first", 4}, {"second", Reference(transform)}}})}}}});
        ordered_json fields = {{"m_GameObject", Reference(gameObject)}};
        // Pairs 0, 10, 20 and so on are roots that list the nine pairs after them; the others name
        // their root as father. For pair 17, 17 / 10 * 10 is 10, so the father is transform 22,
        // and pair 10 in turn lists transforms 24 to 40.
        if (i % 10 == 0)
        {
            ordered_json children = ordered_json::array();
            for (int child = i + 1; child < i + 10; ++child)
                children.push_back(Reference(2 * child + 2));
            fields["m_Children"] = children;
        }
        else
            fields["m_Father"] = Reference(2 * (i / 10 * 10) + 2);
        list.push_back({{"pathID", transform}, {"class", "Transform"}, {"fields", fields}});
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildFileFromText(Manager(), "hierarchy", ordered_json{{"objects", list}}, bytes, error))
        << error;

    std::vector<uint8_t*> blocks;
    // The loader takes a file as blocks of a fixed size, of which the last may be shorter, so the
    // real size is passed as well. The blocks point into bytes, which must not be resized before
    // the load.
    for (size_t offset = 0; offset < bytes.size(); offset += kMemoryFileBlockSize)
        blocks.push_back(bytes.data() + offset);
    ASSERT_TRUE(Manager().LoadFileFromMemory("hierarchy", blocks.data(), 0, bytes.size()));
    for (int i = 0; i < kPairs; i += 10)
    {
        // The cast gives null both when nothing was loaded and when the object is not a transform,
        // so one check covers both.
        auto* parent = dynamic_cast<Transform*>(DereferenceInstanceID(IDOf("hierarchy", 2 * i + 2)));
        ASSERT_NE(parent, nullptr) << i;
        ASSERT_EQ(parent->GetChildrenCount(), 9) << i;
        // Children must come back in the order listed. Child 0 of pair 10 belongs to Object11 and
        // child 8 to Object19.
        for (int child = 0; child < 9; ++child)
        {
            Transform* transform = parent->GetChild(child);
            ASSERT_NE(transform, nullptr);
            EXPECT_EQ(transform->GetParent(), parent);
            ASSERT_NE(transform->GetGameObject(), nullptr);
            EXPECT_EQ(std::string(transform->GetGameObject()->GetName()),
                      "Object" + std::to_string(i + child + 1));
        }
    }
}
