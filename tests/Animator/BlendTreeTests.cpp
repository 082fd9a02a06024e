/*
 * Checks how blend trees share out weight between their children, and how a whole tree is reduced
 * to a list of playing clips and a duration. The weight tests feed tables of inputs and expected
 * weights straight to the kernels for one-dimensional, directional and cartesian blending, and add
 * layouts where a division by zero or an all-zero result threatens. The evaluation tests build
 * small trees in an arena, set the Speed parameter and read the leaves written to a shared output.
 * Each evaluation overwrites that output, so its results have to be checked before the next one.
 */
#include "Runtime/Animator/Kinara/BlendTreeEvaluation.h"
#include "Runtime/Animator/Kinara/BlendTreeWeights.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "tests/Animator/ControllerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinara;
using namespace controllerfixture;

// Expected weights come from tests/Animator/Reference/blend_weights_reference.py, double
// precision; the kernels work in float. Absolute tolerances: 1e-6, and 1e-5 where the
// directional weights go through acos.
namespace
{
// One row of the one-dimensional table: the child thresholds in ascending order, the input, and a
// weight for each child.
struct Case1d
{
    std::vector<float> thresholds;
    float x;
    std::vector<float> weights;
};
struct Case2d
{
    float x, y;
    std::vector<float> weights;
};

// The layouts differ in what they offer the kernels: four directions without a centre, the same
// with a centre, two opposite children on one line, and a set with two speeds in one direction.
const std::vector<float2> kCardinal = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
const std::vector<float2> kCentred = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
const std::vector<float2> kStrafe = {{1, 0}, {-1, 0}};
const std::vector<float2> kRuns = {{0, 0}, {0, 1}, {0, 3}, {1, 1}, {-1, 1}, {2, 0}};

// The data lives in the caller's allocator and must not be used after that allocator is gone.
Blend2dDataConstant* Data2d(memory::Allocator& allocator, uint32_t type, const std::vector<float2>& positions)
{
    return CreateBlend2dDataConstant(type, positions.data(), uint32_t(positions.size()), allocator);
}

// Runs one kernel over all cases for a layout. Any type other than the two directional ones goes
// to the cartesian kernel, so a new type needs its own branch here.
void Check2d(uint32_t type, const std::vector<float2>& positions, const std::vector<Case2d>& cases,
             float tolerance)
{
    memory::ChainedAllocator allocator(4096);
    const Blend2dDataConstant* data = Data2d(allocator, type, positions);
    for (const Case2d& test : cases)
    {
        // Weights start at -1, a value none of the tables expects, so a child the kernel forgets
        // to write fails its comparison.
        std::vector<float> weights(positions.size(), -1.0f);
        // The freeform kernels take working arrays from the caller, with one entry for each child.
        std::vector<float2> points(positions.size());
        std::vector<int32_t> scratch(positions.size());
        if (type == kBlendSimpleDirectional2d)
            ComputeBlendSimpleDirectional2dWeights(*data, weights.data(), test.x, test.y);
        else if (type == kBlendFreeformDirectional2d)
            ComputeBlendFreeformDirectional2dWeights(*data, weights.data(), points.data(), scratch.data(),
                                                     test.x, test.y);
        else
            ComputeBlendFreeformCartesian2dWeights(*data, weights.data(), points.data(), scratch.data(),
                                                   test.x, test.y);
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], test.weights[i], tolerance)
                << "type " << type << " at (" << test.x << ", " << test.y << ") child " << i;
    }
}
} // namespace

TEST(BlendTreeWeights, OneDimensional)
{
    // The second row group has two equal thresholds: the later child takes the input there.
    const std::vector<Case1d> cases = {
        {{0, 1, 2}, -3, {1, 0, 0}},
        {{0, 1, 2}, 0, {1, 0, 0}},
        {{0, 1, 2}, 0.25, {0.75, 0.25, 0}},
        {{0, 1, 2}, 1, {0, 1, 0}},
        {{0, 1, 2}, 1.5, {0, 0.5, 0.5}},
        {{0, 1, 2}, 2, {0, 0, 1}},
        {{0, 1, 2}, 5, {0, 0, 1}},
        {{0, 1, 1, 2}, -3, {1, 0, 0, 0}},
        {{0, 1, 1, 2}, 0, {1, 0, 0, 0}},
        {{0, 1, 1, 2}, 0.25, {0.75, 0.25, 0, 0}},
        {{0, 1, 1, 2}, 1, {0, 0, 1, 0}},
        {{0, 1, 1, 2}, 1.5, {0, 0, 0.5, 0.5}},
        {{0, 1, 1, 2}, 2, {0, 0, 0, 1}},
        {{0, 1, 1, 2}, 5, {0, 0, 0, 1}},
        {{-1, 0.5, 3}, -3, {1, 0, 0}},
        {{-1, 0.5, 3}, 0, {0.333333333, 0.666666667, 0}},
        {{-1, 0.5, 3}, 0.25, {0.166666667, 0.833333333, 0}},
        {{-1, 0.5, 3}, 1, {0, 0.8, 0.2}},
        {{-1, 0.5, 3}, 1.5, {0, 0.6, 0.4}},
        {{-1, 0.5, 3}, 2, {0, 0.4, 0.6}},
        {{-1, 0.5, 3}, 5, {0, 0, 1}},
    };
    memory::ChainedAllocator allocator(4096);
    for (const Case1d& test : cases)
    {
        // The thresholds are copied into arena memory because the constant only points at them. At
        // 4 bytes a float, three thresholds take 12 bytes.
        Blend1dDataConstant data;
        data.m_ChildThresholdCount = uint32_t(test.thresholds.size());
        float* thresholds = static_cast<float*>(allocator.Allocate(4 * test.thresholds.size(), 4));
        std::copy(test.thresholds.begin(), test.thresholds.end(), thresholds);
        data.m_ChildThresholdArray.Set(thresholds);
        std::vector<float> weights(test.thresholds.size(), -1.0f);
        // Between two thresholds the weight is linear: for {-1, 0.5, 3} at 1, the last child gets
        // (1 - 0.5) / 2.5 = 0.2 and the middle one 0.8. Inputs beyond either end give the end
        // child everything.
        ComputeBlend1dWeights(data, weights.data(), test.x);
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], test.weights[i], 1e-6f) << "x " << test.x << " child " << i;
    }
}

TEST(BlendTreeWeights, SimpleDirectional)
{
    // With no centre child, the weight the direction leaves over is spread evenly. At (0.2, 0) the
    // right child takes 0.2, the remaining 0.8 gives 0.2 to each of the four, and the right child
    // ends at 0.4. Beyond the children the weights are scaled to sum to 1: at (0.9, -0.4) the
    // right child gets 0.9 / 1.3 = 0.692.
    Check2d(kBlendSimpleDirectional2d, kCardinal,
            {
                {0.2, 0, {0.4, 0.2, 0.2, 0.2}},
                {0.5, 0.5, {0.5, 0.5, 0, 0}},
                {0, 0, {0.25, 0.25, 0.25, 0.25}},
                {-0.3, 0.7, {1.38777878e-17, 0.7, 0.3, 1.38777878e-17}},
                {0.9, -0.4, {0.692307692, 0, 0, 0.307692308}},
                {2, 2, {0.5, 0.5, 0, 0}},
                {0, -0.25, {0.1875, 0.1875, 0.1875, 0.4375}},
            },
            1e-6f);
    // Here the centre child takes the whole remainder, so (0.2, 0) gives it 0.8 and the right
    // child 0.2. At (0.5, 0.5) the two outer children already add up to 1 and leave it nothing.
    Check2d(kBlendSimpleDirectional2d, kCentred,
            {
                {0.2, 0, {0.8, 0.2, 0, 0, 0}},
                {0.5, 0.5, {0, 0.5, 0.5, 0, 0}},
                {0, 0, {1, 0, 0, 0, 0}},
                {-0.3, 0.7, {5.55111512e-17, 0, 0.7, 0.3, 0}},
                {0.9, -0.4, {0, 0.692307692, 0, 0, 0.307692308}},
                {2, 2, {0, 0.5, 0.5, 0, 0}},
                {0, -0.25, {0.75, 0, 0, 0, 0.25}},
            },
            1e-6f);
    // Enclosing children on one line: the nearer one takes the input, no NaN.
    Check2d(kBlendSimpleDirectional2d, kStrafe,
            {
                {0.2, 0, {0.5, 0.5}},
                {0.5, 0.5, {0.75, 0.25}},
                {0, 0, {0.5, 0.5}},
                {-0.3, 0.7, {0.35, 0.65}},
                {0.9, -0.4, {0.95, 0.05}},
                {2, 2, {1, 0}},
                {0, -0.25, {0.5, 0.5}},
            },
            1e-6f);
    // Two children at the centre and an input off it: nothing.
    Check2d(kBlendSimpleDirectional2d, {{0, 0}, {0, 0}, {1, 0}}, {{0.5f, 0.5f, {0, 0, 0}}}, 0.0f);
    // A lone child gets the full weight wherever the input lies, exactly, hence the zero
    // tolerance.
    Check2d(kBlendSimpleDirectional2d, {{3, 4}}, {{0.5f, 0.5f, {1}}}, 0.0f);
}

TEST(BlendTreeWeights, FreeformDirectional)
{
    // Along an axis the result equals the simple blend, as at (0.2, 0). Off the axes the angle
    // counts too: at (0.5, 0.5) the centre keeps 0.279 while right and up share the rest equally.
    Check2d(kBlendFreeformDirectional2d, kCentred,
            {
                {0.2, 0, {0.8, 0.2, 0, 0, 0}},
                {0.5, 0.5, {0.279211055, 0.360394473, 0.360394473, 0, 0}},
                {0, 0, {1, 0, 0, 0, 0}},
                {-0.3, 0.7, {0.213400101, 0, 0.581662802, 0.204937097, 0}},
                {0.9, -0.4, {0.0533681458, 0.694591239, 0, 0, 0.252040615}},
                {2, 2, {0, 0.5, 0.5, 0, 0}},
                {0, -0.25, {0.75, 0, 0, 0, 0.25}},
            },
            1e-5f);
    // The children at (0, 1) and (0, 3) differ only in length, so direction alone cannot separate
    // them. At (2, 2), whose length is about 2.83, the longer one gets weight and the shorter one
    // none.
    Check2d(kBlendFreeformDirectional2d, kRuns,
            {
                {0.2, 0, {0.797487806, 0, 0, 0.111506221, 0, 0.091005973}},
                {0.5, 0.5, {0.333650586, 0.235686571, 0, 0.430662843, 0, 0}},
                {0, 0, {1, 0, 0, 0, 0, 0}},
                {-0.3, 0.7, {0.211609251, 0.519843358, 0, 0, 0.268547391, 0}},
                {0.9, -0.4, {0.508814491, 0, 0, 0, 0, 0.491185509}},
                {2, 2, {0, 0, 0.29294364, 0.428050106, 0, 0.279006255}},
                {0, -0.25, {0.859090879, 0, 0, 0, 0.068927125, 0.0719819956}},
            },
            1e-5f);

    // Two children in one place: their pair bounds neither (no 0 / 0), and they share alike.
    memory::ChainedAllocator allocator(4096);
    // The first two children coincide, so the vector between them has no length to divide by.
    const Blend2dDataConstant* twins =
        Data2d(allocator, kBlendFreeformDirectional2d, {{1, 0}, {1, 0}, {0, 1}});
    float weights[3] = {};
    float2 points[3];
    int32_t scratch[3];
    ComputeBlendFreeformDirectional2dWeights(*twins, weights, points, scratch, 0.5f, 0.5f);
    for (float weight : weights)
        EXPECT_TRUE(std::isfinite(weight));
    // Identical children must come out equal. The checks that follow make sure this is not met by
    // both being zero or by a sum other than 1.
    EXPECT_FLOAT_EQ(weights[0], weights[1]);
    EXPECT_NEAR(weights[0] + weights[1] + weights[2], 1.0f, 1e-6f);
    EXPECT_GT(weights[0], 0.0f);
}

TEST(BlendTreeWeights, FreeformCartesian)
{
    // Each child is limited by how far the input has moved from it towards every other child, and
    // the limits are then scaled to sum to 1. At (0.5, 0.5) the centre, right and up children are
    // each limited to 0.5, which gives a third each.
    Check2d(kBlendFreeformCartesian2d, kCentred,
            {
                {0.2, 0, {0.8, 0.2, 0, 0, 0}},
                {0.5, 0.5, {0.333333333, 0.333333333, 0.333333333, 0, 0}},
                {0, 0, {1, 0, 0, 0, 0}},
                {-0.3, 0.7, {0.230769231, 0, 0.538461538, 0.230769231, 0}},
                {0.9, -0.4, {0.0909090909, 0.681818182, 0, 0, 0.227272727}},
                {2, 2, {0, 0.5, 0.5, 0, 0}},
                {0, -0.25, {0.75, 0, 0, 0, 0.25}},
            },
            1e-6f);
    // At (0.2, 0) the centre is limited to 0.9 and the children at (1, 1) and (2, 0) to 0.1 each.
    // Divided by the sum 1.1, that makes 0.818, 0.0909 and 0.0909.
    Check2d(kBlendFreeformCartesian2d, kRuns,
            {
                {0.2, 0, {0.818181818, 0, 0, 0.0909090909, 0, 0.0909090909}},
                {0.5, 0.5, {0.333333333, 0.333333333, 0, 0.333333333, 0, 0}},
                {0, 0, {1, 0, 0, 0, 0, 0}},
                {-0.3, 0.7, {0.230769231, 0.538461538, 0, 0, 0.230769231, 0}},
                {0.9, -0.4, {0.44, 0, 0, 0.2, 0, 0.36}},
                {2, 2, {0, 0, 0.2, 0.8, 0, 0}},
                {0, -0.25, {1, 0, 0, 0, 0, 0}},
            },
            1e-6f);

    // Every child bounded to 0: all share evenly.
    memory::ChainedAllocator allocator(4096);
    // Entries 1 and 2 are the two off-diagonal ones of the two-by-two pair table. Raising them to
    // 100 pushes the limits of both children below zero, a state the unaltered data would not
    // reach at this input.
    Blend2dDataConstant* data = Data2d(allocator, kBlendFreeformCartesian2d, {{1, 0}, {-1, 0}});
    data->m_ChildPairAvgMagInvArray[2] = 100.0f;
    data->m_ChildPairAvgMagInvArray[1] = 100.0f;
    float weights[2] = {};
    float2 points[2];
    int32_t scratch[2];
    ComputeBlendFreeformCartesian2dWeights(*data, weights, points, scratch, 0.5f, 0.0f);
    // With a total of zero there is nothing to scale by, so each child gets one over the child
    // count, here exactly 0.5.
    EXPECT_EQ(weights[0], 0.5f);
    EXPECT_EQ(weights[1], 0.5f);
}

namespace
{
// Holds what one evaluation needs: parameters, clip slots, output and workspace. The allocator is
// declared first, so it outlives the raw pointers taken from it, which are not freed one by one.
struct EvaluationFixture
{
    memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* values = nullptr;
    ValueArray* parameters = nullptr;
    std::vector<ClipMuscleConstant> clips;
    std::vector<const ClipMuscleConstant*> slots;
    BlendTreeOutput* output = nullptr;
    BlendTreeWorkspace* workspace = nullptr;

    // Clip slots of lengths 1, 2, 4 and 8 from slot 0; Speed and Jump parameters.
    EvaluationFixture()
    {
        Parameters(allocator, values, parameters);
        // Sized before the loop takes addresses, because growing the vector later would leave the
        // slots dangling.
        clips.resize(4);
        for (size_t i = 0; i < clips.size(); ++i)
        {
            // Clips start at 1 and not at 0, so code that took the stop time for the length would
            // give wrong durations.
            clips[i].m_StartTime = 1.0f;
            clips[i].m_StopTime = 1.0f + float(1 << i);
            slots.push_back(&clips[i]);
        }
        output = CreateBlendTreeOutput(4, allocator);
        workspace = CreateBlendTreeWorkspace(8, allocator);
    }
    // Returns how many leaves got a weight. The first slot says where in the clip set the tree's
    // own clips begin, and Speed is the first float parameter.
    uint32_t Evaluate(const BlendTreeConstant& tree, float speed, uint32_t firstSlot = 0)
    {
        parameters->m_FloatValues[0] = speed;
        return EvaluateBlendTree(tree, {values, parameters}, *output, *workspace,
                                 {slots.data(), uint32_t(slots.size())}, firstSlot);
    }
};
} // namespace

TEST(BlendTreeEvaluation, LeavesAndDuration)
{
    EvaluationFixture f;
    // One clip: weight 1, duration its length times the node's.
    BlendTreeConstant* single = Tree(f.allocator, {ClipNode(f.allocator, 7, 0.5f)});
    // Slot 2 is the clip of length 4, and the node's factor of 0.5 brings the duration to 2.
    ASSERT_EQ(f.Evaluate(*single, 0.0f, 2), 1u);
    EXPECT_EQ(f.output->m_Leaves[0].m_Weight, 1.0f);
    EXPECT_EQ(f.output->m_Leaves[0].m_ClipID, 7u);
    EXPECT_FLOAT_EQ(f.output->m_Duration, 2.0f);
    // Entries past the returned count carry no clip ID, so a leaf left from an earlier evaluation
    // cannot be mistaken for a playing one.
    EXPECT_EQ(f.output->m_Leaves[1].m_ClipID, kNoIndex);

    // Three walk speeds at thresholds 0, 1, 2; the third is reversed and mirrored.
    BlendTreeNodeConstant* reversed = ClipNode(f.allocator, 3, -1.0f);
    reversed->m_Mirror = true;
    reversed->m_CycleOffset = 0.25f;
    BlendTreeConstant* walk =
        Tree(f.allocator, {Blend1dNode(f.allocator, NameHash("Speed"), {1, 2, 3}, {0, 1, 2}),
                           ClipNode(f.allocator, 1), ClipNode(f.allocator, 2), reversed});
    // At 0.5 the input lies halfway between the first two thresholds. The third clip has no weight
    // and is not written, so the count is 2.
    ASSERT_EQ(f.Evaluate(*walk, 0.5f), 2u);
    EXPECT_FLOAT_EQ(f.output->m_Leaves[0].m_Weight, 0.5f);
    EXPECT_EQ(f.output->m_Leaves[1].m_ClipID, 2u);
    EXPECT_FLOAT_EQ(f.output->m_Duration, 0.5f * 1 + 0.5f * 2);
    // The weightless first leaf still takes its slot: the third reads slot 2 (length 4).
    ASSERT_EQ(f.Evaluate(*walk, 1.75f), 2u);
    // Leaves are packed: the first clip has no weight at 1.75, so entry 0 holds the second clip
    // and entry 1 the third.
    EXPECT_EQ(f.output->m_Leaves[1].m_ClipID, 3u);
    // The node's factor of -1 turns into a reverse flag, while the duration below uses its size
    // only: 0.25 * 2 + 0.75 * 4 = 3.5.
    EXPECT_EQ(f.output->m_Leaves[1].m_Reverse, 1);
    EXPECT_EQ(f.output->m_Leaves[1].m_Mirror, 1);
    EXPECT_EQ(f.output->m_Leaves[1].m_CycleOffset, 0.25f);
    EXPECT_EQ(f.output->m_Leaves[0].m_Reverse, 0);
    EXPECT_FLOAT_EQ(f.output->m_Duration, 0.25f * 2 + 0.75f * 4);

    // Slots past the clip set have no clip: length 0, still a leaf, not reversed.
    ASSERT_EQ(f.Evaluate(*walk, 2.0f, 2), 1u);
    // The third leaf would read slot 2 + 2 = 4, one past the last of the four. Its length is 0, so
    // the negative factor no longer makes it a reversed clip.
    EXPECT_EQ(f.output->m_Leaves[0].m_Reverse, 0);
    EXPECT_EQ(f.output->m_Duration, 0.0f);
}

TEST(BlendTreeEvaluation, NestedTreesMultiplyWeights)
{
    EvaluationFixture f;
    // A 1D node over a clip and a second 1D node on the same parameter over two clips.
    BlendTreeConstant* tree = Tree(f.allocator, {Blend1dNode(f.allocator, NameHash("Speed"), {1, 2}, {0, 2}),
                                                 ClipNode(f.allocator, 1),
                                                 Blend1dNode(f.allocator, NameHash("Speed"), {3, 4}, {0, 1}),
                                                 ClipNode(f.allocator, 2), ClipNode(f.allocator, 3)});
    // At 0.5 the outer node gives its clip 0.75 and the inner node 0.25. The inner node splits
    // evenly, so its clips get 0.25 * 0.5 = 0.125 each.
    ASSERT_EQ(f.Evaluate(*tree, 0.5f), 3u);
    EXPECT_FLOAT_EQ(f.output->m_Leaves[0].m_Weight, 0.75f);
    EXPECT_FLOAT_EQ(f.output->m_Leaves[1].m_Weight, 0.125f);
    EXPECT_FLOAT_EQ(f.output->m_Leaves[2].m_Weight, 0.125f);
    float sum = 0.0f;
    for (uint32_t i = 0; i < 3; ++i)
        sum += f.output->m_Leaves[i].m_Weight;
    // Weights multiplied down the tree still sum to 1, provided that every node's children do.
    EXPECT_FLOAT_EQ(sum, 1.0f);
}

TEST(BlendTreeEvaluation, NothingToPlayLastsOne)
{
    EvaluationFixture f;
    // A tree without nodes yields no leaves and a duration of 1 instead of 0, so a caller dividing
    // time by it gets a usable number. The missing clip in the previous test is different: there a
    // leaf does play, and the duration is 0.
    EXPECT_EQ(f.Evaluate(BlendTreeConstant(), 0.0f), 0u);
    EXPECT_EQ(f.output->m_Duration, 1.0f);
    // A parameter the controller lacks gives its children nothing.
    BlendTreeConstant* unknown =
        Tree(f.allocator, {Blend1dNode(f.allocator, NameHash("Nope"), {1, 2}, {0, 1}),
                           ClipNode(f.allocator, 1), ClipNode(f.allocator, 2)});
    EXPECT_EQ(f.Evaluate(*unknown, 0.5f), 0u);
    EXPECT_EQ(f.output->m_Duration, 1.0f);
    // A node type without a weight function likewise.
    BlendTreeConstant* strange =
        Tree(f.allocator, {Blend1dNode(f.allocator, NameHash("Speed"), {1, 2}, {0, 1}),
                           ClipNode(f.allocator, 1), ClipNode(f.allocator, 2)});
    // The tree is built as a valid one-dimensional blend first and only then given another type,
    // so the type is the sole difference from a tree that plays.
    strange->m_NodeArray[0]->m_BlendType = 7;
    EXPECT_EQ(f.Evaluate(*strange, 0.5f), 0u);
    EXPECT_EQ(f.output->m_Duration, 1.0f);
}
