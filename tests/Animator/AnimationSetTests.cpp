/*
 * Builds small clips and a fixture controller in memory, merges them into an animation set and
 * checks the result value by value. MakeClip lays out a clip's curves, Build turns the clips into
 * numbered slots, and Layout and Map turn the merged layout and the curve maps into lists that can
 * be compared. Curve positions follow from the bindings' order: a position or scale takes three
 * curves, a rotation four, a float or reference one. Inputs have to outlive the set, which keeps
 * pointers into them. Most tests leave their memory to a ChainedAllocator; the last one counts
 * allocations and destroys everything explicitly.
 */
#include "Runtime/Animator/Kinara/AnimationSet.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ClipSampling.h"
#include "Runtime/Animator/Kinara/PortIDTable.h"
#include "tests/Animator/ControllerFixture.h"
#include "tests/Animator/CountingAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinara;
using namespace controllerfixture;

namespace
{
constexpr uint16_t kLightClassID = 108;
constexpr uint16_t kAnimatorClassID = 95;

uint32_t Path(const char* path)
{
    return NameHash(path);
}

GenericBinding TransformCurve(const char* path, uint32_t attribute)
{
    GenericBinding binding;
    binding.path = Path(path);
    binding.attribute = attribute;
    binding.classID = kTransformBindingClassID;
    return binding;
}

// The path keeps its default, so two such bindings are the same value when class, attribute and
// custom type agree.
GenericBinding FloatBinding(uint16_t classID, const char* attribute, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.attribute = NameHash(attribute);
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

// The isPPtrCurve flag is what makes it a reference: it gets a place among the reference values
// and not among the floats.
GenericBinding ReferenceBinding(const char* attribute)
{
    GenericBinding binding = FloatBinding(212, attribute);
    binding.isPPtrCurve = 1;
    return binding;
}

// A muscle clip whose first `animated` curves are streamed and whose constants follow; the
// bindings are kept beside it.
struct TestClip
{
    // Comes from the allocator given to MakeClip and is not released by this struct, whereas the
    // two vectors belong to it.
    ClipMuscleConstant* muscle = nullptr;
    std::vector<GenericBinding> bindings;
    std::vector<int32_t> references;

    // Hands out pointers into the vectors. A set's slot goes on using the reference table, so the
    // TestClip has to live as long as the set.
    AnimationSetClip Input() const
    {
        return {muscle, bindings.data(), uint32_t(bindings.size()), references.data()};
    }
};

// The animated argument counts curves, not bindings: an animated position and rotation make 7. The
// constants then supply one float for each remaining curve, in binding order.
TestClip MakeClip(memory::Allocator& allocator, std::vector<GenericBinding> bindings, uint32_t animated,
                  std::vector<float> constants)
{
    TestClip clip;
    clip.muscle = memory::Construct<ClipMuscleConstant>(allocator);
    Clip* curves = memory::Construct<Clip>(allocator);
    // The count is set without any stream data. These tests build sets and their memory but do not
    // sample a clip.
    curves->m_StreamedClip.curveCount = animated;
    if (!constants.empty())
    {
        float* data = static_cast<float*>(allocator.Allocate(4 * constants.size(), 4));
        std::copy(constants.begin(), constants.end(), data);
        curves->m_ConstantClip.dataCount = uint32_t(constants.size());
        curves->m_ConstantClip.data.Set(data);
    }
    clip.muscle->m_Clip.Set(curves);
    clip.bindings = std::move(bindings);
    clip.references = {11, 22};
    return clip;
}

// A null entry becomes a default input, so the slot exists without a clip and later clips keep
// their index. The inputs array itself lives just for the call.
AnimationSet* Build(const ControllerConstant* controller, const std::vector<const TestClip*>& clips,
                    memory::Allocator& allocator)
{
    std::vector<AnimationSetClip> inputs;
    for (const TestClip* clip : clips)
        inputs.push_back(clip != nullptr ? clip->Input() : AnimationSetClip());
    return CreateAnimationSet(controller, inputs.data(), uint32_t(inputs.size()), allocator);
}

// "pos Hips", "float m_Intensity", ... in layout order, names from the hashes given.
std::vector<std::string> Layout(const ClipSet& set, const std::vector<std::string>& names)
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < set.m_ValueLayout->m_Count; ++i)
    {
        const ValueConstant& value = set.m_ValueLayout->m_ValueArray[i];
        std::string name = "?";
        for (const std::string& candidate : names)
            if (NameHash(candidate) == value.m_ID)
                name = candidate;
        // Indexed by the value's type number: 1 float, 3 reference, 6 position, 7 rotation, 8
        // scale. Types without a label here print as an empty string, and numbers past the table
        // as "?".
        static const char* kTypes[] = {"", "float", "", "ref", "", "", "pos", "rot", "scale"};
        lines.push_back(std::string(value.m_Type < 9 ? kTypes[value.m_Type] : "?") + "[" +
                        std::to_string(value.m_Index) + "] " + name);
    }
    return lines;
}

// A slot without this map gives an empty list. The count must not exceed the layout's number of
// values of that kind, since the map carries no length of its own.
std::vector<int> Map(const ClipSet& set, uint32_t slot, ClipCurveMap map, uint32_t count)
{
    std::vector<int> entries;
    const int16_t* data = set.m_Slots[slot].m_CurveMaps[map];
    for (uint32_t i = 0; data != nullptr && i < count; ++i)
        entries.push_back(data[i]);
    return entries;
}
} // namespace

TEST(AnimationSet, MergesTheClipsBindingsIntoOneLayout)
{
    // Controller, clips and set share this allocator, which is why nothing is destroyed one by
    // one.
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = Locomotion(allocator);
    // Clip 0: Hips position and rotation and the light animated; Prop's position constant;
    // Spine's rotation constant at identity. Clip 1 animates the Hips position and gives the
    // light a constant (still an animated float), Prop the same constant, Spine another one.
    TestClip first = MakeClip(
        allocator,
        {TransformCurve("Hips", kBindTransformPosition), TransformCurve("Hips", kBindTransformRotation),
         FloatBinding(kLightClassID, "m_Intensity"), TransformCurve("Prop", kBindTransformPosition),
         TransformCurve("Hips/Spine", kBindTransformRotation)},
        8, {1, 2, 3, 0, 0, 0, 1});
    // With 0 animated curves, all 15 are constants. By position: Spine's rotation 0 to 3, the
    // light 4, Hips 5 to 7, Prop 8 to 10, the scale 11 to 13, the reference 14.
    TestClip second = MakeClip(
        allocator,
        {TransformCurve("Hips/Spine", kBindTransformRotation), FloatBinding(kLightClassID, "m_Intensity"),
         TransformCurve("Hips", kBindTransformPosition), TransformCurve("Prop", kBindTransformPosition),
         TransformCurve("Hips/Spine", kBindTransformScale), ReferenceBinding("m_Sprite")},
        0, {0, 1, 0, 0, 0.5f, 0, 0, 0, 1, 2, 3, 2, 2, 2, 0});
    AnimationSet* set = Build(controller, {&first, nullptr, &second}, allocator);
    ASSERT_NE(set, nullptr);
    const ClipSet& clips = *set->m_ClipSet;

    // Floats come first, then references, then transforms, and the number in brackets restarts for
    // each kind. Among the transforms, those that can change stand before the constants.
    EXPECT_EQ(
        Layout(clips, {"Hips", "Hips/Spine", "Prop", "m_Intensity", "m_Sprite"}),
        (std::vector<std::string>{"float[0] m_Intensity", "ref[0] m_Sprite", "pos[0] Hips",
                                  "rot[0] Hips/Spine", "rot[1] Hips", "pos[1] Prop", "scale[0] Hips/Spine"}));
    EXPECT_EQ(set->m_TransformCount, 5u);
    // A transform counts as constant if every clip that has it holds the same constant. Spine's
    // rotation is constant in both clips but with different values, so it joins the two Hips
    // values in front. Prop's position agrees, and the scale occurs in one clip, so they follow
    // from index 3.
    EXPECT_EQ(set->m_FirstConstant, 3u);
    // Prop's position and then Spine's scale, packed in the order of the constant bindings.
    EXPECT_EQ(std::vector<float>(set->m_ConstantValues, set->m_ConstantValues + set->m_ConstantValueCount),
              (std::vector<float>{1, 2, 3, 2, 2, 2}));
    ASSERT_EQ(set->m_FloatCount, 1u);
    EXPECT_EQ(set->m_FloatBindings[0].attribute, NameHash("m_Intensity"));
    ASSERT_EQ(set->m_ReferenceCount, 1u);

    // Curve maps: per value of each kind, the clip's first curve; -1 where it lacks the value.
    EXPECT_EQ(Map(clips, 0, kPositionCurveMap, 2), (std::vector<int>{0, 8}));
    EXPECT_EQ(Map(clips, 0, kRotationCurveMap, 2), (std::vector<int>{11, 3}));
    EXPECT_EQ(Map(clips, 0, kScaleCurveMap, 1), (std::vector<int>{-1}));
    EXPECT_EQ(Map(clips, 0, kFloatCurveMap, 1), (std::vector<int>{7}));
    EXPECT_EQ(Map(clips, 0, kReferenceCurveMap, 1), (std::vector<int>{-1}));
    EXPECT_EQ(Map(clips, 2, kPositionCurveMap, 2), (std::vector<int>{5, 8}));
    // This clip has no Hips rotation, hence the -1 in second place.
    EXPECT_EQ(Map(clips, 2, kRotationCurveMap, 2), (std::vector<int>{0, -1}));
    EXPECT_EQ(Map(clips, 2, kScaleCurveMap, 1), (std::vector<int>{11}));
    EXPECT_EQ(Map(clips, 2, kReferenceCurveMap, 1), (std::vector<int>{14}));

    // An empty slot has no clip and no maps; every slot knows its index.
    EXPECT_EQ(clips.m_ClipCount, 3u);
    EXPECT_EQ(clips.m_Slots[1].m_Clip, nullptr);
    EXPECT_EQ(clips.m_Slots[1].m_CurveMaps[kPositionCurveMap], nullptr);
    EXPECT_EQ(clips.m_Slots[2].m_SlotIndex, 2);
    // The same pointer, not a copy: the slot borrows the clip's table.
    EXPECT_EQ(clips.m_Slots[2].m_ReferenceTable, second.references.data());
    EXPECT_EQ(clips.m_ReferenceStride, 4);
    // Sampled: up to the last animated binding (clip 0: its rotation of Spine; clip 1: the
    // reference, whose binding is not a transform).
    EXPECT_EQ(clips.m_Slots[0].m_SampledCurveCount, 15u);
    EXPECT_EQ(clips.m_Slots[2].m_SampledCurveCount, 15u);
}

TEST(AnimationSet, ConstantTransformsAndSampledCurves)
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = Locomotion(allocator);
    // Constant in the one clip that has it: after the first constant. A trailing constant
    // transform is not sampled, but the muscle curves raise the count.
    TestClip clip = MakeClip(
        allocator,
        {TransformCurve("Hips", kBindTransformPosition), TransformCurve("Prop", kBindTransformScale)}, 3,
        {1, 1, 1, 5});
    // Curve 6 is the constant 5 at the end, which no binding covers. A muscle index pointing at it
    // forces 6 + 1 = 7 sampled curves.
    clip.muscle->m_IndexArray[0] = 6;
    AnimationSet* set = Build(controller, {&clip}, allocator);
    EXPECT_EQ(set->m_FirstConstant, 1u);
    // The three floats of Prop's scale. The fourth constant belongs to no binding and is left out.
    EXPECT_EQ(set->m_ConstantValueCount, 3u);
    EXPECT_EQ(set->m_ClipSet->m_Slots[0].m_SampledCurveCount, 7u);
    // -1 means that this muscle has no curve. The count is worked out while the set is built, so
    // the set is built again, and it falls to the three curves of the animated position.
    clip.muscle->m_IndexArray[0] = -1;
    set = Build(controller, {&clip}, allocator);
    EXPECT_EQ(set->m_ClipSet->m_Slots[0].m_SampledCurveCount, 3u);
}

TEST(AnimationSet, AnimatorCurvesDriveParametersOrTakeCurvesWithoutAValue)
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = Locomotion(allocator);
    // The gravity weight is bound by its port ID, not by the hash of a name, so FloatBinding
    // cannot make this one.
    const uint32_t gravity = GetPortID(kGravityWeightPort);
    GenericBinding gravityBinding;
    gravityBinding.attribute = gravity;
    gravityBinding.classID = kAnimatorClassID;
    // A custom type 8 curve takes curve 0 and no value; "Speed" drives the parameter.
    TestClip clip = MakeClip(allocator,
                             {FloatBinding(kAnimatorClassID, "Muscle", 8),
                              FloatBinding(kAnimatorClassID, "Speed"), gravityBinding},
                             3, {});
    AnimationSet* set = Build(controller, {&clip}, allocator);
    const ClipSet& clips = *set->m_ClipSet;
    ASSERT_EQ(set->m_FloatCount, 2u);
    EXPECT_EQ(clips.m_ValueLayout->m_Count, 2u);
    // The merged order of the two floats is not assumed. The test looks up where Speed landed, and
    // the gravity weight is then at 1 - speed.
    const uint32_t speed = set->m_FloatBindings[0].attribute == NameHash("Speed") ? 0u : 1u;
    // Speed is curve 1 because the custom type 8 binding still uses up curve 0, although it has no
    // value in the layout.
    EXPECT_EQ(Map(clips, 0, kFloatCurveMap, 2)[speed], 1);
    ASSERT_EQ(clips.m_ParameterCount, 2u);
    EXPECT_EQ(clips.m_ParameterMap[0], int32_t(speed));
    // The controller's second parameter has no curve in the clip.
    EXPECT_EQ(clips.m_ParameterMap[1], -1);
    EXPECT_EQ(clips.m_GravityWeightIndex, int32_t(1 - speed));
}

TEST(AnimationSet, LayerMasksFollowTheSkeletonMask)
{
    memory::ChainedAllocator allocator(4096);
    ControllerConstant* controller = Locomotion(allocator);
    // Layer 0 masks Hips (weight 1) and Hips/Spine (0 here); layer 1 has no mask. Positions
    // merge by path hash: Hips/Spine, then Hips.
    controller->m_LayerArray[0]->m_SkeletonMask->m_Data[1].m_Weight = 0.0f;
    TestClip clip = MakeClip(allocator,
                             {TransformCurve("Hips", kBindTransformPosition),
                              TransformCurve("Hips/Spine", kBindTransformPosition),
                              FloatBinding(kLightClassID, "m_Intensity")},
                             7, {});
    AnimationSet* set = Build(controller, {&clip}, allocator);
    const ValueArrayMask& masked = *set->m_ClipSet->m_LayerMasks[0];
    const ValueArrayMask& open = *set->m_ClipSet->m_LayerMasks[1];
    ASSERT_EQ(masked.m_PositionCount, 2u);
    EXPECT_EQ(masked.m_PositionValues[0], 0);
    EXPECT_EQ(masked.m_PositionValues[1], 1);
    // The skeleton mask covers transforms; a float stays open in a masked layer.
    EXPECT_EQ(masked.m_FloatValues[0], 1);
    // Two positions and one float, each 1 when open, add up to 3.
    EXPECT_EQ(open.m_PositionValues[0] + open.m_PositionValues[1] + open.m_FloatValues[0], 3);
}

TEST(AnimationSet, SlotCapacityEmptyControllersAndNone)
{
    memory::ChainedAllocator allocator(4096);
    // Walk's 1D tree of three clips weighs two at once.
    ControllerConstant* controller = Locomotion(allocator);
    // No clips still gives a complete set with an empty layout, unlike the null controller below,
    // which gives no set at all.
    AnimationSet* set = Build(controller, {}, allocator);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_ClipSet->m_BlendSlotCapacity, 4u);
    EXPECT_EQ(set->m_ClipSet->m_ClipCount, 0u);
    EXPECT_EQ(set->m_ClipSet->m_ValueLayout->m_Count, 0u);
    EXPECT_EQ(set->m_ClipSet->m_GravityWeightIndex, -1);
    EXPECT_EQ(Build(nullptr, {}, allocator), nullptr);

    // No state machine: the capacity is the least, 2.
    controller->m_LayerArray[0]->m_StateMachineIndex = kNoIndex;
    controller->m_LayerArray[1]->m_StateMachineIndex = kNoIndex;
    EXPECT_EQ(CreateClipSet(*controller, 0, allocator)->m_BlendSlotCapacity, 2u);
}

TEST(AnimationSet, DestroyingGivesBackEverything)
{
    memory::ChainedAllocator constants(4096);
    ControllerConstant* controller = Locomotion(constants);
    TestClip first = MakeClip(constants,
                              {TransformCurve("Hips", kBindTransformPosition), ReferenceBinding("m_Sprite"),
                               FloatBinding(kLightClassID, "m_Intensity")},
                              4, {0.25f});
    TestClip second = MakeClip(constants, {TransformCurve("Prop", kBindTransformRotation)}, 0, {0, 0, 0, 1});
    // The inputs live in the other allocator, so this one counts nothing but the sets and memories
    // under test.
    CountingAllocator allocator;
    AnimationSet* set = Build(controller, {&first, nullptr, &second}, allocator);
    ASSERT_NE(set, nullptr);
    EXPECT_GT(allocator.Live(), 0u);

    // Memory: with constant sampling each slot takes its sampled curves, else all of them.
    AnimationSetMemory* memory = CreateAnimationSetMemory(*set->m_ClipSet, true, allocator);
    ASSERT_EQ(memory->m_ClipCount, 3u);
    EXPECT_EQ(memory->m_ClipMemories[1], nullptr);
    // The second clip's one binding is a constant rotation, which is not sampled, so its slot
    // needs no constants.
    EXPECT_EQ(memory->m_ClipMemories[2]->m_ConstantCount, 0u);
    // The output is shared by the slots and takes the largest count. The first clip has 3 + 1 + 1
    // = 5 curves, and its constant light is still sampled because floats count as animated.
    EXPECT_EQ(memory->m_ClipOutput->m_Count, 5u);
    AnimationSetMemory* full = CreateAnimationSetMemory(*set->m_ClipSet, false, allocator);
    // Without constant sampling the rotation's four curves are back.
    EXPECT_EQ(full->m_ClipMemories[2]->m_ConstantCount, 4u);
    EXPECT_EQ(full->m_ClipMemories[0]->m_StreamedCount, 4u);
    DestroyAnimationSetMemory(memory, allocator);
    DestroyAnimationSetMemory(full, allocator);
    DestroyAnimationSet(set, allocator);
    // Null is accepted by both destroy functions and must not add to the bad frees checked below.
    DestroyAnimationSet(nullptr, allocator);
    DestroyAnimationSetMemory(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
    EXPECT_EQ(allocator.BadFrees(), 0u);
}
