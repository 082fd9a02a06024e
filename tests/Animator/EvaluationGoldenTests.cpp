// Golden tables of muscle space, value blending and a state machine's timeline. The expected
// values come from tests/Animator/Reference/evaluation_reference.py (double precision, written
// from the rules); the kernels work in float. Tolerances: 1e-6 for blending and times, 1e-5
// through the rational tangent, the arc tangent and the square roots of normalising.
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/MuscleSpace.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"
#include "tests/Animator/StateMachineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinara;

namespace
{
float4 AxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2.0f);
    return float4(x * s, y * s, z * s, std::cos(angle / 2.0f));
}

// The reference's three nodes, each the child of the one before.
struct AxesSkeleton
{
    // The constructor binds the skeleton and the pose to these vectors, and the tests read results
    // straight out of locals, so none of the three may be resized afterwards.
    std::vector<Node> nodes{3};
    std::vector<Axes> axes{3};
    std::vector<xform> locals{3};
    Skeleton skeleton;
    SkeletonPose pose;

    AxesSkeleton()
    {
        // One row for each axes type, with limits of unequal size on the two sides of zero in
        // types 1 and 2, so that a mix-up of minimum and maximum shows. The numbers have to agree
        // with the reference script that produced the tables below.
        const struct
        {
            uint32_t type;
            float4 pre, post, sign, min, max;
        } rows[] = {
            {1, AxisAngle(0, 0, 1, 0.3f), AxisAngle(0, 1, 0, -0.2f), float4(1, -1, 1, 1),
             float4(-0.6f, -1, -0.8f, 0), float4(0.7f, 0.9f, 1.2f, 0)},
            {2, AxisAngle(1, 0, 0, 0.5f), AxisAngle(0, 0, 1, 0.25f), float4(-1, 1, -1, 1),
             float4(-1.1f, -0.4f, -0.3f, 0), float4(0.5f, 0.6f, 1.4f, 0)},
            {3, AxisAngle(0, 1, 0, -0.4f), float4(0, 0, 0, 1), float4(1, 1, 1, 1), float4(-1, -1, -1, 0),
             float4(1, 1, 1, 0)},
        };
        for (int i = 0; i < 3; ++i)
        {
            // Parents come out as -1, 0 and 1, so node 0 is the root of a chain.
            nodes[i].m_ParentId = i - 1;
            // Each node has axes of its own, so the node column of the tables also picks the type:
            // node 0 is type 1, node 1 type 2, node 2 type 3.
            nodes[i].m_AxesId = i;
            axes[i].m_Type = rows[i].type;
            axes[i].m_PreQ = rows[i].pre;
            axes[i].m_PostQ = rows[i].post;
            axes[i].m_Sgn = rows[i].sign;
            axes[i].m_Limit.m_Min = rows[i].min;
            axes[i].m_Limit.m_Max = rows[i].max;
        }
        skeleton.m_Count = 3;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_AxesCount = 3;
        skeleton.m_AxesArray.Set(axes.data());
        pose.m_Count = 3;
        pose.m_X.Set(locals.data());
    }
};

// A quaternion and its negation are one rotation.
void ExpectSameRotation(const float4& q, const float* expected, float tolerance)
{
    // Flipping by the sign of w works because each expected rotation in the table has a clearly
    // positive w. A new row with w near 0 would need a comparison by dot product instead.
    const float sign = q.w < 0.0f ? -1.0f : 1.0f;
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(sign * q[k], expected[k], tolerance) << "lane " << k;
}
} // namespace

TEST(EvaluationGolden, MuscleToAngle)
{
    // Columns are muscle, minimum, maximum and expected angle. A positive muscle scales the
    // maximum (0.6 * 1.7 = 1.02) and a negative one the size of the minimum. A bound of 0 gives 0,
    // and a bound on the wrong side of zero hands the muscle back as it is: -0.5 with minimum 0.2
    // stays -0.5.
    const float table[][4] = {
        {1, -0.5, 0.8, 0.800000012},  {-1, -0.5, 0.8, -0.5},          {-0.3, 0, 0.8, 0},
        {-0.5, 0.2, 0.8, -0.5},       {0.4, -0.5, -0.1, 0.400000006}, {0.25, -1, 0, 0},
        {0.6, -0.5, 1.7, 1.02000007},
    };
    for (const auto& row : table)
    {
        Limit limit{float4(row[1], row[1], row[1], row[1]), float4(row[2], row[2], row[2], row[2])};
        const float4 angle = MuscleToAngle(float4(row[0], row[0], row[0], 0), limit);
        EXPECT_NEAR(angle.x, row[3], 1e-6f) << row[0] << " in " << row[1] << ".." << row[2];
    }
}

TEST(EvaluationGolden, MusclesToRotationAndBack)
{
    AxesSkeleton rig;
    // Columns are the node, three muscles and the expected quaternion as x, y, z, w. With zero
    // muscles only the two frames remain: node 2 has no post-rotation, so it yields its
    // pre-rotation of -0.4 about y, (0, sin -0.2, 0, cos 0.2) = (0, -0.1987, 0, 0.9801).
    const float rotations[][8] = {
        {0, 0, 0, 0, -0.0149189183, 0.0987123913, 0.148691559, 0.983831342},
        {0, 0.5, -0.25, 0.75, 0.0723863986, 0.287033955, 0.543077976, 0.785772251},
        {0, -1, 1, -0.5, -0.187859458, -0.300911326, -0.187880231, 0.915894217},
        {0, 0.300000012, 0.800000012, 0.100000001, 0.124472361, -0.233428126, 0.244160787, 0.932954153},
        {1, 0, 0, 0, 0.245473636, 0.0308450216, -0.120798891, 0.961352644},
        {1, 0.5, -0.25, 0.75, 0.104510181, 0.0327915192, -0.605253925, 0.788460541},
        {1, -1, 1, -0.5, 0.659024337, 0.238020107, 0.176525566, 0.691282921},
        {1, 0.300000012, 0.800000012, 0.100000001, 0.136820175, 0.264482948, -0.144395592, 0.943651908},
        {2, 0, 0, 0, 0, -0.198669326, 0, 0.980066579},
        {2, 0.5, -0.25, 0.75, 0.191568375, -0.197520004, 0.427396834, 0.861173242},
        {2, -1, 1, -0.5, -0.303903335, 0.342000318, -0.0287850976, 0.888735036},
        {2, 0.300000012, 0.800000012, 0.100000001, 0.118372811, 0.202357264, 0.0111347272, 0.972067607},
    };
    for (const auto& row : rotations)
    {
        SCOPED_TRACE(testing::Message()
                     << "node " << row[0] << " muscles " << row[1] << " " << row[2] << " " << row[3]);
        const int32_t node = int32_t(row[0]);
        MusclesToRotation(rig.skeleton, rig.pose, float4(row[1], row[2], row[3], 0), node);
        ExpectSameRotation(rig.locals[node].q, row + 4, 1e-5f);
    }
    // Types 1 and 2 read their muscles back.
    const float muscles[][4] = {
        {0, 4.7695418e-10, -9.35374009e-10, 7.94586852e-09},
        {0, 0.500000002, -0.249999964, 0.750000028},
        {0, -1.00000004, 1.00000003, -0.499999995},
        {0, 0.300000013, 0.800000025, 0.100000011},
        {1, -2.77344269e-09, -2.28685181e-09, 2.08573367e-09},
        {1, 0.500000012, -0.250000006, 0.749999997},
        {1, -1.00000001, 0.999999991, -0.499999974},
        {1, 0.29999999, 0.80000001, 0.0999999973},
    };
    // Row i here belongs to row i of the rotations table, so the first eight rows of both must
    // keep the same order.
    for (size_t i = 0; i < std::size(muscles); ++i)
    {
        const auto& row = muscles[i];
        SCOPED_TRACE(i);
        const int32_t node = int32_t(row[0]);
        // The input is the tabled rotation and not what the forward pass left behind, so matching
        // errors in the two directions cannot cancel out.
        rig.locals[node].q = float4(rotations[i][4], rotations[i][5], rotations[i][6], rotations[i][7]);
        const float4 back = RotationToMuscles(rig.skeleton, rig.pose, node);
        EXPECT_NEAR(back.x, row[1], 1e-5f);
        EXPECT_NEAR(back.y, row[2], 1e-5f);
        EXPECT_NEAR(back.z, row[3], 1e-5f);
    }
}

namespace
{
// One float, rotation, scale and integer; slots A, B, C and the defaults of the reference.
struct BlendValues
{
    memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* layout = nullptr;
    ValueArray* slots[3] = {};
    ValueArray* defaults = nullptr;
    ValueArray* output = nullptr;
    ValueArrayMask* mask = nullptr;

    // Index 0 is enough because the layout holds one value of each type. Rotations are normalised
    // on the way in, as the literals are rounded: (0, 0, 0.38, 0.92) has length 0.995.
    static void Set(ValueArray& v, float f, float4 q, float4 s, int32_t i)
    {
        v.m_FloatValues[0] = f;
        v.m_QuaternionValues[0] = math::Normalize(q);
        v.m_ScaleValues[0] = s;
        v.m_IntValues[0] = i;
    }

    // The layout has to come first, because the arrays and the mask are all sized from it. The
    // mask is then switched on for every value, so the blends below leave nothing out.
    BlendValues()
    {
        const uint32_t types[] = {kFloatType, kQuaternionType, kScaleType, kIntType};
        layout = CreateValueArrayConstant(types, 4, allocator);
        for (ValueArray*& slot : slots)
            slot = CreateValueArray(*layout, allocator);
        defaults = CreateValueArray(*layout, allocator);
        output = CreateValueArray(*layout, allocator);
        mask = CreateValueArrayMask(*layout, allocator);
        ValueArrayMaskSetAll(*mask, true);
        Set(*slots[0], 2.0f, float4(0.1f, 0.7f, 0.0f, 0.7f), float4(2.0f, 1.0f, -3.0f, 1.0f), 4);
        // This rotation lies on the far side of slot A's (their dot product is negative), so a
        // blend that adds the lanes without turning one of them round would nearly cancel and miss
        // the table.
        Set(*slots[1], -1.0f, float4(-0.2f, -0.6f, 0.1f, -0.75f), float4(0.5f, 4.0f, -1.0f, 1.0f), 9);
        Set(*slots[2], 0.5f, float4(0.0f, 0.0f, 0.38f, 0.92f), float4(1.5f, 1.5f, 2.0f, 1.0f), 6);
        Set(*defaults, 10.0f, float4(0, 0, 0, 1), float4(1, 1, 1, 1), 0);
    }

    // The row must point at the first expected column: float, four rotation lanes, three scale
    // lanes, integer. The fourth scale lane is not compared.
    void Expect(const float* row) const
    {
        EXPECT_NEAR(output->m_FloatValues[0], row[0], 1e-5f);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(output->m_QuaternionValues[0][k], row[1 + k], 1e-5f) << "rotation lane " << k;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(output->m_ScaleValues[0][k], row[5 + k], 1e-5f) << "scale lane " << k;
        EXPECT_EQ(output->m_IntValues[0], int32_t(row[8]));
    }
};
} // namespace

TEST(EvaluationGolden, ValueSlotAndLayerBlends)
{
    BlendValues v;
    // Columns are three slot weights, a flag for defaults, then the nine results. Row two gives
    // 0.2 * 2 - 0.3 + 0.1 * 0.5 = 0.15, and the missing weight of 0.4 adds 0.4 * 10 for 4.15;
    // without defaults it stays 0.15. Scales blend as powers of their sizes, so -3 and -1 at half
    // each give the root of 3. The integer comes from the heaviest slot, the first one on a tie.
    const float slotTable[][13] = {
        {0.5, 0.5, 0, 1, 0.5, 0.152286216, 0.658701621, -0.0509127365, 0.735070729, 1, 2, 1.73205081, 4},
        {0.200000003, 0.300000012, 0.100000001, 1, 4.14999983, 0.0876451696, 0.349995804, 0.00839689497,
         0.932604286, 0.971641652, 1.57843656, 1.33514137, 9},
        {0.200000003, 0.300000012, 0.100000001, 0, 0.149999995, 0.142228971, 0.56796676, 0.0136263269,
         0.81055475, 0.971641652, 1.57843656, 1.33514137, 9},
        {0.25, 0.25, 0.5, 1, 0.5, 0.0834055396, 0.360763868, 0.182070593, 0.910902435, 1.22474487, 1.73205081,
         1.86120972, 6},
        {0.699999988, 0, 0, 1, 4.4000001, 0.0751894704, 0.52632632, 0, 0.84695168, 1.62450478, 1, 2.15766925,
         4},
    };
    for (const auto& row : slotTable)
    {
        SCOPED_TRACE(testing::Message()
                     << row[0] << " " << row[1] << " " << row[2] << " defaults " << row[3]);
        // The row itself serves as the weight array, which is why the weights have to stay its
        // first three columns. A null for the defaults selects the variant that does not fill up
        // missing weight.
        BlendValueSlots(row[3] != 0 ? v.defaults : nullptr, *v.output, v.slots, row, 3, *v.mask);
        v.Expect(row + 4);
    }
    ValueArrayMask* fresh = CreateValueArrayMask(*v.layout, v.allocator);
    // Columns are weight, additive flag and the nine results, starting from slot A. Override at
    // 0.25 gives 0.75 * 2 + 0.25 * 0.5 = 1.625; additive at 0.25 gives 2 + 0.25 * -1 = 1.75. An
    // override takes sign and integer from the layer only above one half: at 0.5 the z scale is
    // still negative, at 0.6 it is positive.
    const float layerTable[][11] = {
        {0.25, 0, 1.625, 0.080867407, 0.566071879, 0.102390688, 0.813965133, 1.86120972, 1.10668192,
         -2.71080601, 4},
        {0.5, 0, 1.25, 0.0553214452, 0.387250137, 0.210136606, 0.89600194, 1.73205081, 1.22474487,
         -2.44948974, 4},
        {0.6, 0, 1.09999996, 0.0440707379, 0.308495182, 0.251101798, 0.916425873, 1.68293271, 1.27542451,
         2.35215802, 6},
        {1, 0, 0.5, 0, 0, 0.38176015, 0.924261451, 1.5, 1.5, 2, 6},
        {0.25, 1, 1.75, -0.121224197, -0.828911428, 0.0491449499, -0.543870744, 1.68179283, 1.41421356, 3, 4},
        {0.75, 1, 1.25, -0.143887073, -0.956425848, 0.126959193, -0.220062593, 1.18920712, 2.82842712, 3, 9},
    };
    for (const auto& row : layerTable)
    {
        SCOPED_TRACE(testing::Message() << "weight " << row[0] << (row[1] != 0 ? " additive" : " override"));
        // The blend writes into the output in place, so both the output and the mask must be reset
        // for each row, or a row would build on the one before.
        ValueArrayCopy(*v.slots[0], *v.output);
        ValueArrayMaskSetAll(*fresh, false);
        const bool additive = row[1] != 0;
        // Additive rows use slot B as the layer and override rows slot C.
        BlendLayerValues(*v.defaults, additive ? *v.slots[1] : *v.slots[2], *v.mask, row[0], additive,
                         *v.output, *fresh);
        v.Expect(row + 2);
    }
}

TEST(EvaluationGolden, ExitTimeTimeline)
{
    using namespace statemachineharness;
    memory::ChainedAllocator scratch(4096);
    // The condition lives in scratch, which is declared before the harness and therefore outlives
    // it.
    ConditionConstant* exit = controllerfixture::Condition(scratch, kConditionExitTime, 0, 0.0f, 0.75f);
    MachineHarness h({{"Idle", {{{exit}, 1, 0.5f}}}, {"Walk"}}, {}, -1, {1.0f, 2.0f});
    // Columns are frame, current state, next state or -1, the two normalised times and the blend
    // factor. In frame 7 Idle reaches 0.8, which is 0.05 s past the exit time of 0.75: Walk, 2 s
    // long, stands at 0.05 / 2 = 0.025, and the blend at 0.05 / 0.5 = 0.1. In frame 12 the blend
    // would be 1.1 and is held at 1.
    const float timeline[][6] = {
        {0, 0, -1, 0.100000001, 0, 0},
        {1, 0, -1, 0.200000003, 0, 0},
        {2, 0, -1, 0.300000004, 0, 0},
        {3, 0, -1, 0.400000006, 0, 0},
        {4, 0, -1, 0.500000007, 0, 0},
        {5, 0, -1, 0.600000009, 0, 0},
        {6, 0, -1, 0.70000001, 0, 0},
        {7, 0, 1, 0.800000012, 0.025000006, 0.0999999791},
        {8, 0, 1, 0.900000013, 0.0750000067, 0.299999982},
        {9, 0, 1, 1.00000001, 0.125000007, 0.499999985},
        {10, 0, 1, 1.10000002, 0.175000008, 0.699999988},
        {11, 0, 1, 1.20000002, 0.225000009, 0.899999991},
        {12, 1, 1, 0.27500001, 0.27500001, 1},
        {13, 1, -1, 0.32500001, 0, 0},
    };
    for (const auto& row : timeline)
    {
        SCOPED_TRACE(testing::Message() << "frame " << row[0]);
        // The step comes before the checks, so frame 0 already shows a time of 0.1.
        h.Step(0.1f);
        EXPECT_EQ(h.memory->m_CurrentStateIndex, uint32_t(row[1]));
        const bool next = row[2] >= 0.0f;
        // In the frame that completes the blend the memory has already moved on to Walk and left
        // the transition, while the output still reports a next state with factor 1.
        EXPECT_EQ(h.memory->m_InTransition, next && row[5] < 1.0f);
        // For that same frame the current state's time is found in the output's next slot, so
        // columns four and five both hold 0.275. One frame later it is back in the current slot.
        EXPECT_NEAR(next && row[5] >= 1.0f ? h.output->m_Next.m_Time : h.output->m_Current.m_Time, row[3],
                    1e-6f);
        if (next)
        {
            EXPECT_NEAR(h.output->m_Next.m_Time, row[4], 1e-6f);
        }
        EXPECT_NEAR(h.output->m_BlendFactor, row[5], 1e-6f);
    }
}
