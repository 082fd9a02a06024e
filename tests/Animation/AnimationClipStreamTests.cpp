/*
 * Checks the bytes an animation clip is written to, and what reading gives back from intact and
 * from damaged bytes. A test takes the fixture clip or builds a small one, passes it through
 * WriteClip, in some cases patches a word of the result, and hands it to ReadClip. A LogCapture
 * opened just before the step under test records what that step reports. The words to patch or
 * inspect are found by searching for known values, not at fixed offsets, so those searches depend
 * on the contents of the fixture.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Animation/ClipTestSupport.h"
#include "tests/Support/AnimationClipFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads four bytes in the machine's own byte order. The copy through memcpy allows an offset of
// any alignment, but there is no range check: the caller must keep offset + 4 within the bytes.
uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// The position of the first occurrence of the bytes of a string.
size_t Find(const std::vector<uint8_t>& bytes, const std::string& text)
{
    // Adding the text's length on the left, not subtracting it from the size, keeps the unsigned
    // arithmetic from wrapping when the text is longer than the bytes.
    for (size_t at = 0; at + text.size() <= bytes.size(); ++at)
        if (std::memcmp(bytes.data() + at, text.data(), text.size()) == 0)
            return at;
    return std::string::npos;
}

TestClip Fixture(const AnimationClipFixtureOptions& options = AnimationClipFixtureOptions())
{
    return TestClip(MakeFixtureAnimationClip(options));
}

// Keeps the children in tree order, so comparing the result with a list also checks the order in
// which fields are stored.
std::vector<std::string> ChildNames(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST(AnimationClipStream, TheFixtureRoundTripsByteForByte)
{
    TestClip clip = Fixture();
    ASSERT_NE(clip->GetMuscleClip(), nullptr);
    const std::vector<uint8_t> bytes = WriteClip(*clip);
    // Opened after the write, so an entry found here can only come from reading.
    LogCapture log;
    TestClip read = ReadClip(bytes);
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    EXPECT_EQ(read->GetRotationCurves().size(), 1u);
    EXPECT_EQ(read->GetPositionCurves().size(), 1u);
    EXPECT_EQ(read->GetFloatCurves().size(), 2u);
    EXPECT_EQ(read->GetPPtrCurves().size(), 1u);
    EXPECT_EQ(read->GetEvents().size(), 3u);
    EXPECT_EQ(read->GetEvents()[1].data, "left");
    ASSERT_NE(read->GetMuscleClip(), nullptr);
    // Three streamed curves against five bindings below: the two counts measure different things
    // and need not agree.
    EXPECT_EQ(read->GetMuscleClip()->m_Clip->m_StreamedClip.curveCount, 3u);
    EXPECT_EQ(read->GetBindingConstant().genericBindings.size(), 5u);
    // Equal capacity and size show that the reader reserved room for exactly the stored keys and
    // did not grow the vector step by step.
    EXPECT_EQ(read->GetRotationCurves()[0].curve.m_Curve.capacity(),
              read->GetRotationCurves()[0].curve.m_Curve.size());
    // The range is compared only after loading has finished, and the second write comes later
    // still, so whatever FinishLoading sets up must not leak into the stored bytes.
    read->FinishLoading(0);
    EXPECT_EQ(read->GetRange(), clip->GetRange());
    EXPECT_EQ(WriteClip(*read), bytes);
}

TEST(AnimationClipStream, FieldsAndVersionsOfTheTypeTree)
{
    TestClip clip = Fixture();
    TypeTree tree;
    BuildObjectTypeTree(*clip, tree, 0);
    EXPECT_EQ(tree.m_Type, "AnimationClip");
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_Name", "m_AnimationType", "m_Compressed", "m_UseHighQualityCurve",
                                        "m_RotationCurves", "m_CompressedRotationCurves", "m_PositionCurves",
                                        "m_ScaleCurves", "m_FloatCurves", "m_PPtrCurves", "m_SampleRate",
                                        "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                                        "m_ClipBindingConstant", "m_Events"}));
    const TypeTree* muscle = TypeTree::FindChildByPath(tree, "m_MuscleClip");
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_Type, "ClipMuscleConstant");
    EXPECT_EQ(muscle->m_Version, 2);
    // The "data" step goes through the pointer m_Clip to what it points at; in the paths with
    // "Array.data" below it stands for a container's element.
    const TypeTree* clipData = TypeTree::FindChildByPath(tree, "m_MuscleClip.m_Clip.data");
    ASSERT_NE(clipData, nullptr);
    EXPECT_EQ(clipData->m_Type, "Clip");
    const TypeTree* index = TypeTree::FindChildByPath(tree, "m_MuscleClip.m_IndexArray");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->m_Type, "staticvector");
    const TypeTree* curve = TypeTree::FindChildByPath(tree, "m_FloatCurves.Array.data.curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_Type, "AnimationCurve");
    EXPECT_EQ(curve->m_Version, 2);
    const TypeTree* binding =
        TypeTree::FindChildByPath(tree, "m_ClipBindingConstant.genericBindings.Array.data");
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(ChildNames(*binding), (std::vector<std::string>{"path", "attribute", "script", "classID",
                                                              "customType", "isPPtrCurve"}));
    // The fields fill the 20 bytes without gaps: path 4, attribute 4, script reference 8, classID
    // 2, customType 1 and isPPtrCurve 1.
    EXPECT_EQ(binding->m_ByteSize, 20);
    // Describing a clip allocated nothing in it.
    TestClip fresh = MakeTestClip();
    BuildObjectTypeTree(*fresh, tree, 0);
    EXPECT_EQ(fresh->GetMuscleClipAllocator().GetHead(), nullptr);
}

TEST(AnimationClipStream, GenericBindingsTakeTwentyBytesEach)
{
    TestClip clip = Fixture();
    const std::vector<uint8_t> bytes = WriteClip(*clip);
    const AnimationClipBindingConstant& bindings = clip->GetBindingConstant();
    // Locate the bindings by their count followed by the first path hash.
    size_t at = 0;
    // Count and path hash are both whole words, so stepping by four is enough. Asking for two
    // matching words avoids stopping at some other 5 in the stream.
    for (; at + 8 <= bytes.size(); at += 4)
        if (Word(bytes, at) == 5 && Word(bytes, at + 4) == bindings.genericBindings[0].path)
            break;
    ASSERT_LT(at + 8, bytes.size());
    // The first binding has no script: the null reference, file ID 0 and path ID 0.
    EXPECT_EQ(Word(bytes, at + 4 + 8), 0u);
    EXPECT_EQ(Word(bytes, at + 4 + 12), 0u);
    // Skips the count word and the 20 bytes of the first binding. Binding n therefore starts at at
    // + 4 + n * 20, which gives n = 4 for the reference binding further down.
    const size_t second = at + 4 + 20;
    EXPECT_EQ(Word(bytes, second), bindings.genericBindings[1].path);
    EXPECT_EQ(Word(bytes, second + 4), bindings.genericBindings[1].attribute);
    // The reference binding's class, custom type and flag in its last four bytes.
    const size_t reference = at + 4 + 4 * 20;
    // The class takes two bytes, low byte first, so 212 is stored as 212 and 0. The shift binds
    // tighter than the |, which is why no parentheses are needed.
    EXPECT_EQ(bytes[reference + 16] | bytes[reference + 17] << 8, 212);
    EXPECT_EQ(bytes[reference + 18], 23);
    EXPECT_EQ(bytes[reference + 19], 1);
    // Then the one reference of the mapping.
    EXPECT_EQ(Word(bytes, at + 4 + 5 * 20), 1u);
}

TEST(AnimationClipStream, CompressedRotationsStoreHundredthsAndReadBackAsCurves)
{
    TestClip clip = MakeTestClip("Turn");
    clip->SetCompressed(true);
    // Together the two curves give unit quaternions at each key: (w, y) is (1, 0), then (0, 1),
    // then (-1, 0). Both are set on the same path, so they end up in a single rotation curve and
    // in one packed record.
    const AnimationCurve w = MakeFloatCurve({{0.0f, 1.0f}, {0.5f, 0.0f}, {1.25f, -1.0f}});
    const AnimationCurve y = MakeFloatCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.25f, 0.0f}});
    clip->SetCurve("Root", 4, 0, "m_LocalRotation.w", &w);
    clip->SetCurve("Root", 4, 0, "m_LocalRotation.y", &y);
    const AnimationClip::CompressedCurves records = clip->CompressRotationCurves();
    ASSERT_EQ(records.size(), 1u);
    // UnpackInts gets no length, so the array must have room for all the packed times, here one
    // for each of the three keys.
    uint32_t hundredths[3];
    records[0].m_Times.UnpackInts(hundredths);
    EXPECT_EQ(hundredths[0], 0u);
    EXPECT_EQ(hundredths[1], 50u);
    // Times are kept as steps from the previous key in hundredths of a second: 0.5 - 0 gives 50
    // and 1.25 - 0.5 gives 75, not 125.
    EXPECT_EQ(hundredths[2], 75u);
    // Equal in- and out-slopes: four per key.
    EXPECT_EQ(records[0].m_Slopes.m_NumItems, 12u);

    const std::vector<uint8_t> bytes = WriteClip(*clip);
    EXPECT_NE(Find(bytes, "Root"), std::string::npos);
    TestClip read = ReadClip(bytes);
    ASSERT_EQ(read->GetRotationCurves().size(), 1u);
    const AnimationCurveQuat& curve = read->GetRotationCurves()[0].curve;
    ASSERT_EQ(curve.GetKeyCount(), 3);
    // The steps add up again on reading: 0 + 50 + 75 = 125 hundredths, or 1.25 seconds.
    EXPECT_FLOAT_EQ(curve.GetKey(2).time, 1.25f);
    EXPECT_NEAR(curve.GetKey(1).value.y, 1.0f, 0.002f);
    // Both 1 and -1 in w stand for the same rotation, so this also checks that packing keeps the
    // sign. The tolerance is there because packed values are rounded.
    EXPECT_NEAR(curve.GetKey(2).value.w, -1.0f, 0.002f);
    EXPECT_EQ(read->GetRotationCurves()[0].path, "Root");
    // Read back and written again, the packed records are the same.
    EXPECT_EQ(WriteClip(*read), bytes);
}

TEST(AnimationClipStream, CompressingNegativeTimesLogsOnceAndShiftsTheKeys)
{
    TestClip clip = MakeTestClip("Early");
    clip->SetCompressed(true);
    const AnimationCurve w = MakeFloatCurve({{-0.5f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}});
    clip->SetCurve("A", 4, 0, "m_LocalRotation.w", &w);
    clip->SetCurve("B", 4, 0, "m_LocalRotation.w", &w);
    LogCapture log;
    const std::vector<uint8_t> bytes = WriteClip(*clip);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    // Both curves start at -0.5, yet the whole write reports only one message.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(
        entries[0].message,
        "Animation Clip Early contains negative time keys. This may cause your animation to look wrong, as "
        "negative time keys are not supported in compressed animation clips!");
    EXPECT_EQ(entries[0].instanceID, clip->GetInstanceID());
    TestClip read = ReadClip(bytes);
    // Index 1 is curve "B", the one that got no message of its own, and its keys are shifted all
    // the same: -0.5, 0 and 0.5 become 0, 0.5 and 1, with the gaps between them kept.
    const AnimationCurveQuat& curve = read->GetRotationCurves()[1].curve;
    EXPECT_FLOAT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(curve.GetKey(2).time, 1.0f);

    // A later curve that starts early is reported too, after one that does not.
    TestClip late = MakeTestClip("Late");
    late->SetCompressed(true);
    const AnimationCurve onTime = MakeFloatCurve({{0.0f, 1.0f}, {0.5f, 1.0f}});
    // A curve without keys goes first, so the search for early keys also meets a curve that has no
    // first key to look at.
    late->GetRotationCurves().emplace_back();
    late->SetCurve("A", 4, 0, "m_LocalRotation.w", &onTime);
    late->SetCurve("B", 4, 0, "m_LocalRotation.w", &w);
    LogCapture lateLog;
    WriteClip(*late);
    ASSERT_EQ(lateLog.Entries().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // message's prefix.
    EXPECT_EQ(lateLog.Entries()[0].message.rfind("Animation Clip Late contains negative time keys.", 0), 0u);
}

TEST(AnimationClipStream, DifferentInAndOutSlopesStoreEightPerKey)
{
    TestClip clip = MakeTestClip();
    const AnimationCurve w = MakeFloatCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    clip->SetCurve("", 4, 0, "m_LocalRotation.w", &w);
    // The slopes are changed in place on the second key, because the float curves above are built
    // from times and values alone.
    KeyframeTpl<Quaternionf>& key = clip->GetRotationCurves()[0].curve.m_Curve[1];
    key.inSlope = Quaternionf(0.5f, 0.0f, 0.0f, 0.0f);
    key.outSlope = Quaternionf(-0.5f, 0.0f, 0.0f, 0.0f);
    const AnimationClip::CompressedCurves records = clip->CompressRotationCurves();
    // Two keys times four components times two directions make 16; with equal slopes it would be 2
    // * 4 = 8.
    EXPECT_EQ(records[0].m_Slopes.m_NumItems, 16u);
    clip->SetCompressed(true);
    TestClip read = ReadClip(WriteClip(*clip));
    const KeyframeTpl<Quaternionf>& back = read->GetRotationCurves()[0].curve.GetKey(1);
    EXPECT_NEAR(back.inSlope.x, 0.5f, 0.02f);
    EXPECT_NEAR(back.outSlope.x, -0.5f, 0.02f);
    // A curve without keys keeps its wrap modes.
    TestClip empty = MakeTestClip();
    empty->SetCompressed(true);
    empty->GetRotationCurves().emplace_back();
    // The number 2 passed here is what shows up as kRepeat in m_PostInfinity after the round trip.
    empty->GetRotationCurves()[0].curve.SetPostInfinity(2);
    TestClip emptyRead = ReadClip(WriteClip(*empty));
    ASSERT_EQ(emptyRead->GetRotationCurves().size(), 1u);
    EXPECT_EQ(emptyRead->GetRotationCurves()[0].curve.GetKeyCount(), 0);
    EXPECT_EQ(emptyRead->GetRotationCurves()[0].curve.m_PostInfinity, AnimationCurveQuat::kRepeat);
}

TEST(AnimationClipStream, DamagedClipsAreRefusedWithAMessage)
{
    const std::vector<uint8_t> good = WriteClip(*Fixture());
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        // Each returns a damaged copy and leaves the good bytes for the next case.
        std::vector<uint8_t> (*damage)(const std::vector<uint8_t>&);
        const char* message;
        // True where the damage lies inside the muscle clip, which is then dropped alone while the
        // legacy curves and events stay. False where the stream itself can't be followed, which
        // leaves the clip empty.
        bool keepsLegacyCurves;
    };
    const Case cases[] = {
        {"a truncated stream",
         [](const std::vector<uint8_t>& b)
         { return std::vector<uint8_t>(b.begin(), b.begin() + b.size() / 2); },
         "could not be read: its data ends early or holds an impossible count", false},
        {"a negative curve count",
         [](const std::vector<uint8_t>& b)
         {
             std::vector<uint8_t> d = b;
             // The position curves' count follows the empty compressed curves (count 0) after
             // the rotation curve's path "Root/Arm" (padded).
             const size_t path = Find(d, "Root/Arm");
             // The path's 8 characters fill two whole words, so + 8 passes them without padding
             // and + 4 passes the empty compressed curves' count.
             const int32_t negative = -3;
             std::memcpy(d.data() + path + 8 + 4, &negative, 4);
             return d;
         },
         "could not be read", false},
        {"a streamed frame without the late frame",
         [](const std::vector<uint8_t>& b)
         {
             std::vector<uint8_t> d = b;
             // With any finite time here, the streamed data no longer has the closing frame at
             // infinity that the reader demands.
             const float early = 0.01f;
             const float late = std::numeric_limits<float>::infinity();
             // The late frame: its time (+inf), then no keys.
             for (size_t at = 0; at + 8 <= d.size(); at += 4)
                 if (std::memcmp(d.data() + at, &late, 4) == 0 && Word(d, at + 4) == 0)
                 {
                     std::memcpy(d.data() + at, &early, 4);
                     break;
                 }
             return d;
         },
         "unusable muscle clip (a streamed frame", true},
        {"a key naming a curve beyond the streamed curves",
         [](const std::vector<uint8_t>& b)
         {
             // The searched words also give the layout: time at 0, key count at 4, the first key's
             // curve at 8 and the second key's curve at 28, so a key takes 20 bytes.
             std::vector<uint8_t> d = b;
             // Frame 0 at time 0 with three keys, the first for curve 0.
             for (size_t at = 0; at + 16 <= d.size(); at += 4)
                 if (Word(d, at) == 0 && Word(d, at + 4) == 3 && Word(d, at + 8) == 0 &&
                     Word(d, at + 28) == 1)
                 {
                     // The fixture streams three curves, numbered 0 to 2, so 7 is out of range and
                     // appears in the expected message.
                     const uint32_t curve = 7;
                     std::memcpy(d.data() + at + 8, &curve, 4);
                     break;
                 }
             return d;
         },
         "names curve 7 of 3", true},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> damaged = row.damage(good);
        // A search that finds nothing returns the bytes unchanged. Stopping here shows that the
        // damage missed its place, instead of letting the checks below fail for a misleading
        // reason.
        ASSERT_NE(damaged, good);
        LogCapture log;
        TestClip read = ReadClip(damaged);
        EXPECT_TRUE(log.Contains(row.message)) << log.ConsoleText();
        // Whatever the kind of damage, the muscle clip and its bindings go together: neither stays
        // without the other.
        EXPECT_EQ(read->GetMuscleClip(), nullptr);
        EXPECT_EQ(read->GetBindingConstant().genericBindings.size(), 0u);
        EXPECT_EQ(read->GetRotationCurves().size(), row.keepsLegacyCurves ? 1u : 0u);
        EXPECT_EQ(read->GetEvents().size(), row.keepsLegacyCurves ? 3u : 0u);
        // A refused clip is still a usable, empty or legacy clip.
        read->FinishLoading(0);
        // Finishing, measuring and writing the refused clip must all work without its muscle clip.
        // The written bytes are not compared, since only getting through counts.
        EXPECT_GE(read->GetLength(), 0.0f);
        WriteClip(*read);
    }
}

TEST(AnimationClipStream, BindingsAndReferencesThatOverrunTheCurvesAreRefused)
{
    struct Case
    {
        const char* name;
        // Works on a copy of the bindings, which is then put back into the clip, so the damage
        // passes through the normal writer instead of being patched into bytes.
        void (*damage)(AnimationClipBindingConstant&);
        const char* message;
    };
    const Case cases[] = {
        {"bindings for more curves than the clip has",
         [](AnimationClipBindingConstant& b) { b.genericBindings.push_back(b.genericBindings[0]); },
         "its bindings name more than its 7 curves"},
        {"a reference curve selecting an entry the mapping lacks",
         [](AnimationClipBindingConstant& b) { b.pptrCurveMapping.clear(); }, "selects entry 0 of 0"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        TestClip clip = Fixture();
        AnimationClipBindingConstant bindings = clip->GetBindingConstant();
        row.damage(bindings);
        // The clip gets back its own muscle clip and size with only the bindings changed. The cast
        // is needed because the getter returns a const pointer and the setter takes a non-const
        // one.
        clip->SetMuscleClip(const_cast<kinara::ClipMuscleConstant*>(clip->GetMuscleClip()),
                            clip->GetMuscleClipSize(), bindings);
        const std::vector<uint8_t> bytes = WriteClip(*clip);
        LogCapture log;
        TestClip read = ReadClip(bytes);
        EXPECT_TRUE(log.Contains(row.message)) << log.ConsoleText();
        EXPECT_EQ(read->GetMuscleClip(), nullptr);
        // The damage touches only muscle data, so the legacy float curves survive the refusal.
        EXPECT_EQ(read->GetFloatCurves().size(), 2u);
    }
}

TEST(AnimationClipStream, AHugeStoredMuscleClipSizeReservesNothing)
{
    TestClip clip = Fixture();
    std::vector<uint8_t> bytes = WriteClip(*clip);
    // m_MuscleClipSize follows the bounds (six floats) and comes right before the delta pose's
    // root transform; the fixture stores 2048.
    size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4)
        if (Word(bytes, at) == 2048u)
            break;
    ASSERT_LT(at, bytes.size());
    // This is 4,294,967,040 bytes, just under 4 GiB, so an allocation made from the stored number
    // would stand out.
    const uint32_t huge = 0xFFFFFF00u;
    std::memcpy(bytes.data() + at, &huge, 4);
    LogCapture log;
    TestClip read = ReadClip(bytes);
    // The size alone is no reason to refuse the clip: it is read without a message and the stored
    // number is kept as it is.
    EXPECT_TRUE(log.Entries().empty()) << log.ConsoleText();
    EXPECT_EQ(read->GetMuscleClipSize(), huge);
    // The first block stays within the usual block size, which shows that the reader did not size
    // it by the stored number.
    EXPECT_LE(read->GetMuscleClipAllocator().GetHead()->capacity, AnimationClip::kMuscleClipBlockSize);
}
