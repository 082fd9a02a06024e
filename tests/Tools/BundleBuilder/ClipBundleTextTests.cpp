// Clips written from their text description and printed back by the inspector.
#include "tests/Tools/BundleBuilder/ToolBundleTest.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Tools/BundleBuilder/Builder/FileText.h"
#include "Tools/BundleBuilder/Builder/TextClip.h"

using nlohmann::ordered_json;

namespace
{
const char* const kClipFile = "sharedassets7.assets";

// One curve of every kind. A key is its time followed by its values; the position keys add six
// slopes, the others leave them to be computed. The middle rotation is 30 degrees about z, as
// 0.2588 is the sine of 15. The events are deliberately out of time order, to show that they are
// sorted.
const char* const kClipDescription = R"({
    "rotation": [{"path": "Arm", "keys": [[0, 0, 0, 0, 1], [0.5, 0, 0, 0.2588, 0.9659], [1, 0, 0, 0, 1]]}],
    "position": [{"path": "Arm", "keys": [[0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [0.25, 0, 1, 0, 0, 0, 0, 0, 0, 0]]}],
    "scale": [{"path": "", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 2]], "postInfinity": 2}],
    "float": [{"path": "", "class": "Light", "attribute": "m_Intensity", "keys": [[0, 1], [0.5, 3], [1, 1]]}],
    "reference": [{"path": "", "class": "SpriteRenderer", "attribute": "m_Sprite",
                   "keys": [[0, {"m_FileID": 0, "m_PathID": 5}], [0.75, {"m_FileID": 0, "m_PathID": 0}]]}],
    "events": [{"time": 0.9, "functionName": "OnLand"},
               {"time": 0.5, "functionName": "OnWave", "data": "up", "intParameter": 3,
                "objectReferenceParameter": {"m_FileID": 0, "m_PathID": 5}}]})";

// Wraps the clip description in a file with a texture of path ID 5, the object that the sprite
// keys and the event refer to. The texture stands first in the list although its ID is higher.
ordered_json ClipFileText(const ordered_json& clip, bool compressed)
{
    ordered_json fields = {{"m_Name", "Wave"}, {"m_WrapMode", 2}, {"m_SampleRate", 30}};
    // Left out when false; the first test expects it to read back as false all the same.
    if (compressed)
        fields["m_Compressed"] = true;
    ordered_json texture =
        ordered_json::parse(R"({"pathID": 5, "class": "Texture2D", "fields": {"m_Name": "Frame"},
        "image": {"width": 2, "height": 2, "solid": [1, 2, 3, 255]}})");
    ordered_json object = {{"pathID", 1}, {"class", "AnimationClip"}, {"fields", fields}, {"clip", clip}};
    return {{"objects", ordered_json::array({texture, object})}};
}

class ClipBundleTextTest : public ToolBundleTest
{
  protected:
    // Hands the result on without checking it, as the refusal tests expect false and look into the
    // error.
    bool Build(const ordered_json& text, std::vector<uint8_t>& bytes, std::string& error)
    {
        return BuildFileFromText(Manager(), kClipFile, text, bytes, error);
    }
    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // After a failure the caller still gets the text, whatever is in it.
    ordered_json Inspect(const std::vector<uint8_t>& bytes)
    {
        ordered_json text;
        std::string error;
        EXPECT_TRUE(InspectFileBytes(Manager(), kClipFile, bytes, text, error)) << error;
        return text;
    }
};
} // namespace

// Runs the same description plain and compressed. The view must be the same in both but for the
// precision of the rotation, while the fields show which list holds the curve.
TEST_F(ClipBundleTextTest, ADescribedClipIsPrintedBackAndRebuildsByteForByte)
{
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(Build(ClipFileText(ordered_json::parse(kClipDescription), compressed), bytes, error))
            << error;
        const ordered_json text = Inspect(bytes);
        EXPECT_FALSE(text.contains("warnings"));
        // The clip was given after the texture but comes back first, with the lower path ID; the
        // next line makes sure of it.
        const ordered_json& object = text["objects"][0];
        ASSERT_EQ(object["pathID"], 1);
        ASSERT_TRUE(object.contains("clipView"));
        const ordered_json& view = object["clipView"];
        // The rotation and the light run to 1, while position ends at 0.25 and scale at 0.5: the
        // range covers the longest curve.
        EXPECT_EQ(view["range"], ordered_json::array({0.0, 1.0}));
        EXPECT_EQ(view["rotation"][0]["path"], "Arm");
        ASSERT_EQ(view["rotation"][0]["keys"].size(), 3u);
        // Index 0 of a key is the time, so index 3 is z. Compression costs precision in the value,
        // hence the wider tolerance, but not in the time checked next.
        EXPECT_NEAR(view["rotation"][0]["keys"][1][3].get<double>(), 0.2588, compressed ? 0.003 : 1e-6);
        EXPECT_NEAR(view["rotation"][0]["keys"][1][0].get<double>(), 0.5, 1e-6);
        // Given slopes are kept; a plain key gets smooth ones (the middle of three: the mean).
        EXPECT_EQ(view["position"][0]["keys"][1][5].get<double>(), 0.0);
        // The light goes 1, 3, 1 in steps of 0.5, so the slopes on either side are 4 and -4, with
        // mean 0.
        EXPECT_NEAR(view["float"][0]["keys"][1][2].get<double>(), 0.0, 1e-6);
        // The first key has a neighbour on one side only and takes that slope: (3 - 1) / 0.5 = 4.
        EXPECT_NEAR(view["float"][0]["keys"][0][2].get<double>(), 4.0, 1e-6);
        EXPECT_EQ(view["float"][0]["class"], "Light");
        EXPECT_EQ(view["scale"][0]["postInfinity"], 2);
        EXPECT_EQ(view["reference"][0]["keys"][0][1],
                  ordered_json::parse(R"({"m_FileID": 0, "m_PathID": 5})"));
        // Events come back in time order.
        EXPECT_EQ(view["events"][0]["functionName"], "OnWave");
        EXPECT_EQ(view["events"][0]["objectReferenceParameter"]["m_PathID"], 5);
        EXPECT_EQ(view["events"][1]["functionName"], "OnLand");
        EXPECT_EQ(object["fields"]["m_Compressed"], compressed);
        // The rotation is in exactly one of the two lists, depending on the flag.
        EXPECT_EQ(object["fields"]["m_RotationCurves"].size(), compressed ? 0u : 1u);
        EXPECT_EQ(object["fields"]["m_CompressedRotationCurves"].size(), compressed ? 1u : 0u);

        // Written, read and written again: the same bytes.
        std::vector<uint8_t> rebuilt;
        // The text goes back with its clipView still in it, so the build has to take a printed
        // file as it is.
        ASSERT_TRUE(BuildFileFromText(Manager(), kClipFile, text, rebuilt, error)) << error;
        EXPECT_EQ(rebuilt, bytes);
    }
}

// Each case is valid JSON with one thing wrong in it, so it is the clip's reader and not the
// parser that has to object. The message must say which part is meant.
TEST_F(ClipBundleTextTest, DescriptionsThatDescribeNoClipAreRefused)
{
    struct Case
    {
        const char* name;
        const char* clip;
        const char* error;
    };
    // Two cases need a second look. The file has no externals, so file ID 3 leads nowhere. And
    // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so it only becomes
    // infinite when it is stored as one.
    const Case cases[] = {
        {"an unknown key", R"({"curves": []})", "unknown key 'curves'"},
        {"key times that do not increase",
         R"({"rotation": [{"path": "", "keys": [[1, 0, 0, 0, 1], [1, 0, 0, 0, 1]]}]})",
         "rotation 0, key 1: key times must increase"},
        {"a key of the wrong size", R"({"position": [{"path": "", "keys": [[0, 1, 2]]}]})",
         "position 0, key 0: a key is [time, 3 values]"},
        {"slopes given for some keys only", R"({"float": [{"path": "", "classID": 108, "attribute": "a",
                                                            "keys": [[0, 1, 0, 0], [1, 1]]}]})",
         "every key of a curve gives its slopes, or none does"},
        {"an unknown class",
         R"({"float": [{"path": "", "class": "Teapot", "attribute": "a", "keys": [[0, 1]]}]})",
         "float 0: unknown class 'Teapot'"},
        {"a reference to a file that is not an external",
         R"({"reference": [{"path": "", "classID": 212, "attribute": "m_Sprite",
                            "keys": [[0, {"m_FileID": 3, "m_PathID": 1}]]}]})",
         "names no object of this file or its externals"},
        {"an event without a function", R"({"events": [{"time": 0.5}]})", "event 0: needs 'functionName'"},
        {"an infinite time",
         R"({"float": [{"path": "", "classID": 108, "attribute": "a", "keys": [[1e39, 1]]}]})",
         "keys hold finite numbers"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Build(ClipFileText(ordered_json::parse(row.clip), false), bytes, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    // Index 0 is the texture here, as this is the text before it is built. An empty description is
    // put on it, so the class of the object is what gets refused, not the content.
    ordered_json notAClip = ClipFileText(ordered_json::object(), false);
    notAClip["objects"][0]["clip"] = ordered_json::object();
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(Build(notAClip, bytes, error));
    EXPECT_NE(error.find("only an AnimationClip takes a 'clip' description"), std::string::npos) << error;
}

namespace
{
// A walk: the hips move and bob, the arm's rotation never changes, a light flickers, and the
// humanoid's motion advances 1.5 units a second while the spine bends.
const char* const kAnimatorClipDescription = R"({
    "position": [{"path": "Hips", "keys": [[0, 0, 1, 0], [0.5, 0, 1.1, 0.5], [1, 0, 1, 1]]}],
    "rotation": [{"path": "Hips/Arm", "keys": [[0, 0, 0, 0, 1], [1, 0, 0, 0, 1]]}],
    "float": [{"path": "", "class": "Light", "attribute": "m_Intensity", "keys": [[0, 1], [0.25, 2], [1, 1]]}],
    "events": [{"time": 0.5, "functionName": "OnStep"}],
    "animator": {"type": "humanoid", "loopTime": true, "cycleOffset": 0.25,
                 "muscles": [{"name": "MotionT.z", "keys": [[0, 0, 1.5, 1.5], [1, 1.5, 1.5, 1.5]]},
                             {"name": "Spine Front-Back", "keys": [[0, 0], [0.5, 0.4], [1, 0]]}]}})";
} // namespace

// With an "animator" part the curves no longer stay in the clip's own lists: they are compiled
// into the muscle clip, and only the events are left outside. The test follows each curve to its
// number there.
TEST_F(ClipBundleTextTest, AnAnimatorClipCompilesItsCurvesIntoAMuscleClip)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(Build(ClipFileText(ordered_json::parse(kAnimatorClipDescription), false), bytes, error))
        << error;
    const ordered_json text = Inspect(bytes);
    EXPECT_FALSE(text.contains("warnings")) << text["warnings"].dump();
    const ordered_json& object = text["objects"][0];
    ASSERT_EQ(object["pathID"], 1);
    EXPECT_EQ(object["fields"]["m_AnimationType"], AnimationClip::kHumanoid);
    // The hips' curve was given under "position", yet both the field and the view are empty, since
    // it now lives in the muscle clip.
    EXPECT_TRUE(object["fields"]["m_PositionCurves"].empty());
    const ordered_json& view = object["clipView"];
    EXPECT_TRUE(view["position"].empty());
    EXPECT_EQ(view["events"].size(), 1u);
    ASSERT_TRUE(view.contains("muscleClip"));
    const ordered_json& muscle = view["muscleClip"];
    EXPECT_EQ(muscle["startTime"], 0.0);
    EXPECT_EQ(muscle["stopTime"], 1.0);
    // Animated: the position's three, the light, the two muscles; the arm's four are constants.
    EXPECT_EQ(muscle["streamedCurves"], 6);
    // Both keys of the arm's rotation are equal, so its x, y, z and w need no keys.
    EXPECT_EQ(muscle["constantCurves"], 4);
    // Only loopTime was asked for; keepOriginalPositionY is set without being given.
    EXPECT_EQ(muscle["flags"], ordered_json::parse(R"(["loopTime", "keepOriginalPositionY"])"));
    // MotionT.z goes from 0 to 1.5 in one second, and index 2 is z.
    EXPECT_NEAR(muscle["averageSpeed"][2].get<double>(), 1.5, 1e-6);
    const ordered_json& bindings = muscle["bindings"];
    // One binding for each described curve, numbered through: position 0-2, light 3, the muscles 4
    // and 5, rotation 6-9. The rotation comes last because constants follow the animated curves.
    ASSERT_EQ(bindings.size(), 5u);
    // Only the start and the curve numbers are compared; the text between them is left open.
    EXPECT_EQ(bindings[0].get<std::string>().substr(0, 9), "position ");
    EXPECT_NE(bindings[0].get<std::string>().find("curves 0-2"), std::string::npos);
    EXPECT_EQ(bindings[1].get<std::string>().substr(0, 12), "float Light ");
    EXPECT_EQ(bindings[2], "muscle MotionT.z curve 4");
    EXPECT_EQ(bindings[3], "muscle Spine Front-Back curve 5");
    EXPECT_NE(bindings[4].get<std::string>().find("rotation"), std::string::npos);
    EXPECT_NE(bindings[4].get<std::string>().find("curves 6-9"), std::string::npos);

    // Written, read and written again: the same bytes.
    std::vector<uint8_t> rebuilt;
    ASSERT_TRUE(BuildFileFromText(Manager(), kClipFile, text, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, bytes);
}

// Applies one description twice, with and without its "animator" part, and compares the two: the
// plain clip's curves, evaluated directly, are the measure for what the compiled clip gives.
TEST_F(ClipBundleTextTest, AnAnimatorClipSamplesAsItsCurvesEvaluate)
{
    const ordered_json description = ordered_json::parse(kAnimatorClipDescription);
    AnimationClip* legacy = CreateObjectFromCode<AnimationClip>();
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    std::string error;
    // Without this key the curves stay in the clip's own lists, where they can be evaluated.
    ordered_json plain = description;
    plain.erase("animator");
    ASSERT_TRUE(ApplyClipText(plain, *legacy, Manager(), error)) << error;
    ASSERT_TRUE(ApplyClipText(description, *clip, Manager(), error)) << error;
    const kinara::ClipMuscleConstant* muscle = clip->GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(clip->GetLength(), 1.0f);
    const kinara::Clip& curves = *muscle->m_Clip.Get();

    kinara::memory::ChainedAllocator allocator(4096);
    // Room for 10 values, the 6 animated and 4 constant ones; the output has to be of the same
    // size.
    kinara::ClipMemory* memory = kinara::CreateClipMemory(curves, 10, allocator);
    kinara::ClipOutput* output = kinara::CreateClipOutput(10, allocator);
    // These refer to curves inside the legacy clip, so it must live until the loop is done.
    const AnimationCurveTpl<Vector3f>& position = legacy->GetPositionCurves()[0].curve;
    const AnimationCurve& light = legacy->GetFloatCurves()[0].curve;
    // The times include keys and points between them, and the last one steps back from 1 to 0.2:
    // the memory is carried from sample to sample, so going backwards has to work too.
    for (float time : {0.0f, 0.1f, 0.3f, 0.5f, 0.75f, 1.0f, 0.2f})
    {
        SCOPED_TRACE(time);
        kinara::SampleClip(curves, time, *memory, *output);
        const Vector3f at = position.EvaluateClamp(time);
        EXPECT_NEAR(output->m_Values[0], at.x, 1e-5f);
        EXPECT_NEAR(output->m_Values[1], at.y, 1e-5f);
        EXPECT_NEAR(output->m_Values[2], at.z, 1e-5f);
        EXPECT_NEAR(output->m_Values[3], light.Evaluate(time), 1e-5f);
        // Both keys of MotionT.z have slope 1.5, the same as the line from 0 to 1.5, so the curve
        // is straight: at 0.5 it gives 0.75.
        EXPECT_NEAR(output->m_Values[4], 1.5f * time, 1e-5f);
        EXPECT_EQ(output->m_Values[9], 1.0f); // the arm rotation's w, a constant
    }
    // Output and memory are returned to the allocator they were made from, while it still exists.
    kinara::DestroyClipOutput(output, allocator);
    kinara::DestroyClipMemory(memory, allocator);
    DeleteObjectAndUnpersist(legacy);
    DeleteObjectAndUnpersist(clip);
}

// The same scheme as for plain descriptions, here for the "animator" part: a wrong key, type, flag
// or muscle must be refused with a message that names it.
TEST_F(ClipBundleTextTest, AnimatorDescriptionsThatDescribeNoMuscleClipAreRefused)
{
    struct Case
    {
        const char* name;
        const char* animator;
        const char* error;
    };
    // A flag must be a real boolean, so 1 is not taken for true. The generic case uses a muscle
    // name that is valid for a humanoid, so it is the missing type that makes it wrong.
    const Case cases[] = {
        {"an unknown key", R"({"loop": true})", "animator: unknown key 'loop'"},
        {"an unknown type", R"({"type": "legacy"})", "'type' is \"generic\" or \"humanoid\""},
        {"a flag that is not one", R"({"mirror": 1})", "'mirror' must be true or false"},
        {"muscles of a generic clip", R"({"muscles": [{"name": "MotionT.x", "keys": [[0, 1]]}]})",
         "muscles belong to humanoid clips"},
        {"an unknown muscle", R"({"type": "humanoid", "muscles": [{"name": "Tail Wag", "keys": [[0, 1]]}]})",
         "'Tail Wag' names no muscle clip curve"},
        {"a muscle given twice", R"({"type": "humanoid", "muscles": [{"name": "MotionT.x", "keys": [[0, 1]]},
                                                                     {"name": "MotionT.x", "keys": [[0, 2]]}]})",
         "'MotionT.x' is given twice"},
        {"keys out of order",
         R"({"type": "humanoid", "muscles": [{"name": "MotionT.x", "keys": [[1, 1], [0, 2]]}]})",
         "in time order"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        // One good float curve is the base of every case, so the animator part added to it is the
        // only thing that can fail.
        ordered_json clip = ordered_json::parse(R"({"float": [{"path": "", "classID": 108, "attribute": "a",
                                                              "keys": [[0, 1], [1, 2]]}]})");
        clip["animator"] = ordered_json::parse(row.animator);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(Build(ClipFileText(clip, false), bytes, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
}
