// Animator controllers written from their text description and printed back by the inspector.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Tools/BundleBuilder/Builder/FileText.h"

using nlohmann::ordered_json;

namespace
{
// Each test edits one JSON description of a controller, wraps it in a file text with the four
// clips it names, and gives that to the builder. Successful builds go through the inspector: the
// tests compare its short controllerView lines with expected text, remove that view, and build
// again from what is left, which must give identical bytes. Refused builds are checked by a
// fragment of the error message. The path IDs in the description and in the wrapper have to agree,
// as do the state and child positions that the tests edit by index.
const char* const kControllerFile = "sharedassets8.assets";

// Idle and Walk (a 1D tree of three walk speeds), exit-time transitions back; a second,
// additive layer plays the same machine with the idle clip only.
const char* const kLocomotion = R"({
    "parameters": [{"name": "Speed", "type": "float", "default": 0}, {"name": "Jump", "type": "trigger"}],
    "clips": [{"m_FileID": 0, "m_PathID": 2}, {"m_FileID": 0, "m_PathID": 3}, {"m_FileID": 0, "m_PathID": 4},
              {"m_FileID": 0, "m_PathID": 5}],
    "layers": [{"name": "Base", "stateMachine": 0},
               {"name": "Breath", "stateMachine": 0, "motionSet": 1, "weight": 0.5, "blending": "additive"}],
    "stateMachines": [{"name": "Base", "default": "Idle",
      "states": [
        {"name": "Idle", "loop": true, "motions": [{"clip": 0}, {"clip": 0}],
         "transitions": [{"to": "Walk", "duration": 0.25,
                          "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]},
        {"name": "Walk", "loop": true, "speed": 1.2,
         "motions": [{"blend1d": "Speed", "children": [{"threshold": 0.5, "motion": {"clip": 1}},
                                                       {"threshold": 1, "motion": {"clip": 2}},
                                                       {"threshold": 2, "motion": {"clip": 3}}]}, null],
         "transitions": [{"to": "Idle", "duration": 0.2, "atomic": false,
                          "conditions": [{"mode": "exitTime", "exitTime": 0.9},
                                         {"parameter": "Speed", "mode": "less", "threshold": 0.1}]}]}],
      "anyState": [{"to": "Idle", "duration": 0.1, "conditions": [{"parameter": "Jump", "mode": "if"}]}]}]})";

// The description's clip list points at path IDs 2 to 5, so the clips made here must keep those
// IDs and this order. Clip 0 is path ID 2 (Idle) and clip 3 is path ID 5 (WalkFast).
ordered_json ControllerFileText(const ordered_json& controller)
{
    ordered_json objects = ordered_json::array();
    const char* const names[] = {"Idle", "WalkSlow", "Walk", "WalkFast"};
    for (int i = 0; i < 4; ++i)
        objects.push_back(
            {{"pathID", 2 + i}, {"class", "AnimationClip"}, {"fields", {{"m_Name", names[i]}}}});
    // The controller goes in after the clips although its path ID is lower, which leaves
    // objects[0] the Idle clip. The last check of the refusal test relies on that position.
    objects.push_back({{"pathID", 1},
                       {"class", "AnimatorController"},
                       {"fields", {{"m_Name", "Locomotion"}}},
                       {"controller", controller}});
    return {{"objects", objects}};
}

class ControllerBundleTextTest : public ToolBundleTest
{
  protected:
    // Failure is returned and not asserted here, because the refusal tests expect it and read the
    // message.
    bool Build(const ordered_json& text, std::vector<uint8_t>& bytes, std::string& error)
    {
        return BuildFileFromText(Manager(), kControllerFile, text, bytes, error);
    }
    // A function that returns a value cannot use ASSERT_TRUE, which returns void. After a failed
    // inspection the caller therefore goes on with whatever text was filled in.
    ordered_json Inspect(const std::vector<uint8_t>& bytes)
    {
        ordered_json text;
        std::string error;
        EXPECT_TRUE(InspectFileBytes(Manager(), kControllerFile, bytes, text, error)) << error;
        return text;
    }
};
} // namespace

TEST_F(ControllerBundleTextTest, ADescribedControllerIsPrintedBackAndRebuildsByteForByte)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(ControllerFileText(ordered_json::parse(kLocomotion)), bytes, error)) << error;
    const ordered_json text = Inspect(bytes);
    // The streamed message is evaluated only when the check fails, that is when the key is there,
    // so the lookup in a const object does not meet a missing key.
    EXPECT_FALSE(text.contains("warnings")) << text["warnings"].dump();
    const ordered_json* object = nullptr;
    // The controller is found by its path ID, so the test does not depend on the order in which
    // the inspector prints objects.
    for (const ordered_json& item : text["objects"])
        if (item["pathID"] == 1)
            object = &item;
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->contains("controllerView"));
    const ordered_json& view = (*object)["controllerView"];
    EXPECT_EQ(view["parameters"], ordered_json::parse(R"(["Speed float 0", "Jump trigger false"])"));
    // The description leaves out the first layer's weight and both layers' ik and mask, so these
    // lines also fix the defaults: weight 1, ik 1 and a full mask.
    EXPECT_EQ(view["layers"], ordered_json::parse(R"(["layer 0 sm 0 set 0 w 1 ik 1 mask ffffffff/07ffffff",
                                                     "layer 1 sm 0 set 1 w 0.5 ik 1 mask ffffffff/07ffffff additive"])"));
    // Only Walk's transition sets atomic to false, and only its line lacks the word, so a
    // transition that says nothing is atomic. Its two conditions are joined by "and" in the order
    // given.
    EXPECT_EQ(view["transitions"], ordered_json::parse(R"(["Idle -> Walk if Speed > 0.1 dur 0.25 atomic",
                                      "Walk -> Idle if exit 0.9 and Speed < 0.1 dur 0.2",
                                      "Any State -> Idle if Jump dur 0.1 atomic"])"));
    // Clip slots: layer 0 gives Idle 0 and Walk 1..3, layer 1 Idle 4 (Walk has none there).
    EXPECT_EQ(view["states"], ordered_json::parse(R"(["Base.Idle speed 1 slots 0 4 default",
                                                     "Base.Walk speed 1.2 slots 1 5"])"));
    // Clip numbers here index the controller's clip list, not the slots: Idle's motion in set 1 is
    // clip 0 although it takes slot 4. Walk's null motion for set 1 prints no line.
    EXPECT_EQ(view["blendTrees"], ordered_json::parse(R"(["Idle set 0: clip 0", "Idle set 1: clip 0",
                                                         "Walk set 0: 1d Speed [0.5 clip 1, 1 clip 2, 2 clip 3]"])"));
    // Clip 0 fills two slots but is counted once, so five slots use four clips.
    EXPECT_EQ(view["clips"], 4);

    // Written, read and written again from the printed fields: the same bytes.
    ordered_json again = text;
    for (ordered_json& item : again["objects"])
        item.erase("controllerView");
    // With the view gone, equal bytes show that the printed fields alone carry the whole
    // controller.
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(Build(again, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

// The locomotion controller with Idle's second motion a 2D tree of the given type over X and Y.
ordered_json TwoDimensional(const char* type)
{
    ordered_json controller = ordered_json::parse(kLocomotion);
    // The tree refers to X and Y by name, so both must be declared. Appending them leaves Speed
    // and Jump at their old positions.
    controller["parameters"].push_back({{"name", "X"}, {"type", "float"}});
    controller["parameters"].push_back({{"name", "Y"}, {"type", "float"}});
    // State 0 is Idle and motion 1 is its motion for set 1, the set the second layer plays. The
    // first layer still plays the plain clip.
    controller["stateMachines"][0]["states"][0]["motions"][1] = ordered_json::parse(
        R"({"blend2d": "simpleDirectional", "x": "X", "y": "Y",
            "children": [{"position": [1, 0], "motion": {"clip": 1}}, {"position": [0, 1], "motion": {"clip": 2}},
                         {"position": [-1, 0], "motion": {"clip": 3}}, {"position": [0, -1], "motion": {"clip": 0}}]})");
    // The type is put in unchecked, so the same helper can also produce a description with an
    // unknown type.
    controller["stateMachines"][0]["states"][0]["motions"][1]["blend2d"] = type;
    return controller;
}

TEST_F(ControllerBundleTextTest, TwoDimensionalTreesArePrintedBackAndRebuildByteForByte)
{
    for (const char* type : {"simpleDirectional", "freeformDirectional", "freeformCartesian"})
    {
        SCOPED_TRACE(type);
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Build(ControllerFileText(TwoDimensional(type)), bytes, error)) << error;
        const ordered_json text = Inspect(bytes);
        EXPECT_FALSE(text.contains("warnings")) << text["warnings"].dump();
        ordered_json again = text;
        for (ordered_json& item : again["objects"])
            if (item.contains("controllerView"))
            {
                // Entry 1 is Idle's set 1, printed after its set 0 and before Walk's tree.
                // Positions are written as whole numbers, in the order of the children.
                EXPECT_EQ(item["controllerView"]["blendTrees"][1],
                          std::string("Idle set 1: 2d ") + type +
                              " X Y [(1, 0) clip 1, (0, 1) clip 2, (-1, 0) clip 3, (0, -1) clip 0]");
                item.erase("controllerView");
            }
        std::vector<uint8_t> rebuilt;
        ASSERT_TRUE(Build(again, rebuilt, error)) << error;
        EXPECT_EQ(rebuilt, bytes);
    }
    ordered_json unknown = TwoDimensional("radial");
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(Build(ControllerFileText(unknown), bytes, error));
    EXPECT_NE(error.find("'blend2d' is simpleDirectional, freeformDirectional or freeformCartesian"),
              std::string::npos)
        << error;
    // The type is a valid one here, so the missing position is what gets refused. Children are
    // counted from 0 in the message: child 2 is the one that stood at (-1, 0).
    ordered_json unplaced = TwoDimensional("freeformCartesian");
    unplaced["stateMachines"][0]["states"][0]["motions"][1]["children"][2].erase("position");
    error.clear();
    EXPECT_FALSE(Build(ControllerFileText(unplaced), bytes, error));
    EXPECT_NE(error.find("child 2: needs a 'position' of two finite numbers"), std::string::npos) << error;
}

// Each row makes one change to a description that otherwise builds, so the refusal can only come
// from that change.
TEST_F(ControllerBundleTextTest, DescriptionsThatDescribeNoControllerAreRefused)
{
    struct Case
    {
        const char* name;
        const char* path; // JSON pointer into the locomotion description
        // The value is parsed as JSON, so a string needs its own quotes inside the raw literal.
        const char* value;
        const char* error;
    };
    // Some rows replace a value and others add one. Writing to motions/2 appends to a list of two,
    // giving three motions for the two sets the layers use; the threshold row makes the children
    // run 0.5, 0.1, 2.
    const Case cases[] = {
        {"an unknown key", "/blendTrees", "[]", "controller: unknown key 'blendTrees'"},
        {"a transition to no state", "/stateMachines/0/states/0/transitions/0/to", R"("Run")",
         "no state 'Run'"},
        {"a clip past the list", "/stateMachines/0/states/0/motions/0/clip", "9", "clip 9 of 4"},
        {"thresholds that decrease", "/stateMachines/0/states/1/motions/0/children/1/threshold", "0.1",
         "thresholds must not decrease"},
        {"an unknown condition mode", "/stateMachines/0/states/0/transitions/0/conditions/0/mode",
         R"("above")", "unknown mode 'above'"},
        {"an unknown parameter type", "/parameters/0/type", R"("vector")", "unknown type 'vector'"},
        {"more motions than sets", "/stateMachines/0/states/0/motions/2", R"({"clip": 0})",
         "3 motions for 2"},
        {"a missing default state", "/stateMachines/0/default", R"("Sleep")", "no state 'Sleep' to start in"},
        {"a layer on no machine", "/layers/1/stateMachine", "3", "no state machine 3"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        ordered_json controller = ordered_json::parse(kLocomotion);
        // Indexing a non-const JSON value by pointer creates a missing last key or element, which
        // is how the rows that add something work. The description is parsed anew for each row, so
        // changes do not pile up.
        controller[ordered_json::json_pointer(row.path)] = ordered_json::parse(row.value);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Build(ControllerFileText(controller), bytes, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    ordered_json notAController = ControllerFileText(ordered_json::parse(kLocomotion));
    // Object 0 is the Idle clip. The empty description is refused because of the object's class,
    // not for what it lacks.
    notAController["objects"][0]["controller"] = ordered_json::object();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(Build(notAController, bytes, error));
    EXPECT_NE(error.find("only an AnimatorController takes a 'controller' description"), std::string::npos)
        << error;
}
