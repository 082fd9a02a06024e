/*
 * Checks the conversions between local and global poses, pose copying and scattering, skin
 * matrices, and the creation of poses. Rig and Pose own plain vectors and point kinara records at
 * them, so the kernels work on the tests' own memory. Most tests use the four-node pose from
 * Locals: the global pose is computed first, and the partial and in-place conversions are then
 * held against it.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/Human.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "Runtime/Animator/Kinara/SkinMatrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinara;

// Expected values come from tests/Animator/Reference/kinara_kernels_reference.py (double
// precision); tolerance 2e-6 on values of a few units.
namespace
{
// Builds a skeleton from a list of parent indices, with -1 for a root. The vectors are filled
// before their addresses are stored and must not grow after that.
struct Rig
{
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    Skeleton skeleton;
    explicit Rig(std::vector<int32_t> parents)
    {
        for (int32_t parent : parents)
            nodes.push_back({parent, -1});
        ids.resize(parents.size());
        skeleton.m_Count = uint32_t(parents.size());
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
    }
};

struct Pose
{
    std::vector<xform> x;
    SkeletonPose pose;
    explicit Pose(size_t count) : x(count) { Bind(); }
    // The record points at its own vector, so a copy has to be bound again; otherwise it would go
    // on referring to the data of the pose it was copied from.
    Pose(const Pose& other) : x(other.x) { Bind(); }
    // Has to run again whenever x changes its size or storage.
    void Bind()
    {
        pose.m_Count = uint32_t(x.size());
        pose.m_X.Set(x.data());
    }
};

// Root, a child, and two grandchildren under it; rotations and uneven scales.
Pose Locals()
{
    Pose p(4);
    // Each quaternion holds the sine and cosine of half its angle: node 0 turns by 0.3 radians
    // about y (sin 0.15 = 0.149438), node 1 by 0.5 about x and node 2 by -0.7 about z.
    p.x[0] = {{0.5, 1, 0, 0}, {0, 0.149438132f, 0, 0.988771078f}, {2, 2, 2, 1}};
    p.x[1] = {{0, 1, 0.5, 0}, {0.247403959f, 0, 0, 0.968912422f}, {1, 0.5, 1, 1}};
    p.x[2] = {{1, 0, 0, 0}, {0, 0, -0.342897807f, 0.939372713f}, {1, 1, 3, 1}};
    p.x[3] = {{0, -1, 2, 0}, {0.313612337f, 0.418149783f, 0, 0.852524522f}, {0.5, 1, 1, 1}};
    return p;
}

void ExpectXform(const xform& a, const xform& b, float tolerance, int node)
{
    // Translation and scale are compared on x, y and z; their fourth lane is ignored. Rotations
    // are compared with their sign, so q and -q count as different here.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(a.t[i], b.t[i], tolerance) << "node " << node << " t" << i;
        EXPECT_NEAR(a.s[i], b.s[i], tolerance) << "node " << node << " s" << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a.q[i], b.q[i], tolerance) << "node " << node << " q" << i;
}
} // namespace

TEST(SkeletonPose, LocalAndGlobal)
{
    // Node 0 is the root, node 1 its child, and nodes 2 and 3 are both children of node 1.
    Rig rig({-1, 0, 1, 1});
    const Pose local = Locals();
    Pose global(4);
    PoseToGlobal(rig.skeleton, local.pose, global.pose);
    // For node 1 the root's scale turns (0, 1, 0.5) into (0, 2, 1); the turn of 0.3 about y makes
    // that (0.2955, 2, 0.9553), and adding the root's (0.5, 1, 0) gives the translation below.
    // Scales multiply lane by lane: node 2 gets 2*1*3 = 6 on z.
    const xform expected[] = {
        {{0.5, 1, 0, 0}, {0, 0.149438132, 0, 0.988771078}, {2, 2, 2, 1}},
        {{0.795520207, 3, 0.955336489, 0},
         {0.244625879, 0.144792463, -0.0369715856, 0.95803258},
         {2, 1, 2, 1}},
        {{2.70619318, 3, 0.364296076, 0}, {0.180145858, 0.219895766, -0.36323737, 0.887272188}, {2, 1, 6, 1}},
        {{1.69121379, 0.204715284, 3.85087035, 0},
         {0.524460058, 0.512445495, 0.0253623724, 0.679483636},
         {1, 1, 2, 1}},
    };
    for (int i = 0; i < 4; ++i)
        ExpectXform(global.x[i], expected[i], 2e-6f, i);

    // Back to locals along each chain, out of place and in place alike.
    for (int32_t node = 0; node < 4; ++node)
    {
        // A fresh pose for each chain, so a value left over from an earlier chain can't hide a
        // node that wasn't written.
        Pose back(4);
        NodeToLocal(rig.skeleton, global.pose, back.pose, node, 0);
        ExpectXform(back.x[uint32_t(node)], local.x[uint32_t(node)], 2e-6f, node);
    }
    Pose inPlace = global;
    // Node 2's local needs node 1's global, which the same call overwrites, so it must be used
    // before it is replaced. The tolerance of 0 below demands the same values as out of place.
    NodeToLocal(rig.skeleton, inPlace.pose, inPlace.pose, 2, 1);
    Pose outOfPlace(4);
    NodeToLocal(rig.skeleton, global.pose, outOfPlace.pose, 2, 1);
    for (int i = 1; i <= 2; ++i)
        ExpectXform(inPlace.x[i], outOfPlace.x[i], 0.0f, i);
    // Node 0 lies above the stop node 1 and must stay global.
    ExpectXform(inPlace.x[0], global.x[0], 0.0f, 0);
    Pose rotations = global;
    // Converts rotations along the chain 3, 1, 0 in place; the translations must stay exactly as
    // they were.
    NodeRotationToLocal(rig.skeleton, rotations.pose, rotations.pose, 3, 0);
    for (int i : {0, 1, 3})
    {
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(rotations.x[i].q[k], local.x[i].q[k], 2e-6f) << i;
        EXPECT_EQ(rotations.x[i].t, global.x[i].t);
    }

    // The chain from the stop node down: only nodes 1 and 3 are recomputed from the root's global.
    Pose partial(4);
    // The chain starts at node 1, whose parent is the root, so the root's global has to be in the
    // output pose beforehand. Node 2 isn't on the chain and keeps the default transform.
    partial.x[0] = global.x[0];
    NodeToGlobal(rig.skeleton, local.pose, partial.pose, 3, 1);
    ExpectXform(partial.x[3], global.x[3], 2e-6f, 3);
    EXPECT_EQ(partial.x[2], xform());
    // The node is its own stop: only it, from its parent's current global.
    Pose single(4);
    // Only the parent's global is filled in; node 0 is still the default afterwards, so the call
    // didn't walk above the stop node.
    single.x[1] = global.x[1];
    NodeToGlobal(rig.skeleton, local.pose, single.pose, 2, 2);
    ExpectXform(single.x[2], global.x[2], 2e-6f, 2);
    EXPECT_EQ(single.x[0], xform());
    Pose rotationOnly(4);
    // With the root as the stop node no global has to be supplied first.
    NodeRotationToGlobal(rig.skeleton, local.pose, rotationOnly.pose, 2, 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(rotationOnly.x[2].q[k], global.x[2].q[k], 2e-6f);
    EXPECT_EQ(rotationOnly.x[2].t, float4());

    // One node: copied, nothing else.
    Rig lone({-1});
    Pose one(1);
    // The local pose still has four nodes, while the skeleton's count of one limits the work.
    PoseToGlobal(lone.skeleton, local.pose, one.pose);
    EXPECT_EQ(one.x[0], local.x[0]);
}

TEST(SkeletonPose, CopyScatterAndZeroScale)
{
    Pose small(10), large(25);
    for (size_t i = 0; i < 25; ++i)
        large.x[i].t = float4(float(i), 0, 0, 0);
    // The smaller of the two counts is copied, 10 in both directions. The second copy therefore
    // changes nodes 0 to 9 of the large pose and leaves node 10 alone.
    CopyPose(large.pose, small.pose);
    EXPECT_EQ(small.x[9].t.x, 9.0f);
    for (size_t i = 0; i < 10; ++i)
        small.x[i].t.y = 1.0f;
    CopyPose(small.pose, large.pose);
    EXPECT_EQ(large.x[9].t.y, 1.0f);
    EXPECT_EQ(large.x[10].t.y, 0.0f);

    // Entry i names the destination of source node i: source 0 goes to node 4 and source 3 to node
    // 0. The -1 and the 30, which is past the 25 nodes, are skipped, so node 1 keeps its old
    // value.
    const int32_t map[] = {4, -1, 30, 0};
    Pose source(4);
    for (size_t i = 0; i < 4; ++i)
        source.x[i].t = float4(100.0f + float(i), 0, 0, 0);
    ScatterPose(source.pose, large.pose, 4, map);
    EXPECT_EQ(large.x[4].t.x, 100.0f);
    EXPECT_EQ(large.x[0].t.x, 103.0f);
    EXPECT_EQ(large.x[1].t.x, 1.0f);

    // A parent flattened to zero scale on x: huge but finite.
    xform parent;
    // Going into the parent's space divides by its scale. Zero has no inverse, so a very large
    // finite factor takes its place, and the child's ones keep the products within the float
    // range.
    parent.s = float4(0, 1, 1, 1);
    xform child;
    child.t = float4(1, 1, 1, 0);
    const xform relative = XformRelative(parent, child);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(std::isfinite(relative.t[i])) << i;
        EXPECT_TRUE(std::isfinite(relative.s[i])) << i;
    }
    EXPECT_GT(relative.s.x, 1e30f);
}

TEST(SkinMatrices, FromThePose)
{
    Pose pose = Locals();
    // Matrices are stored column by column: elements 12 to 14 hold the translation, here (1, 2,
    // 3).
    const float rootData[16] = {
        0.968912422f, 0.247403959f, 0, 0, -0.247403959f, 0.968912422f, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1};
    const float bindData[2][16] = {
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1},
        {2, 0, 0, 0, 0, 1.84212199f, 0.778836685f, 0, 0, -0.778836685f, 1.84212199f, 0, 0.5f, 0, 0, 1}};
    // Each result is root times node transform times bind pose, with the pose taken as it stands
    // and no parents applied. For bone 0 the root's turn of 0.25 radians about z and the node's
    // -0.7 add up to -0.45, whose cosine is the 0.900447 in element 0.
    const float expected[2][16] = {
        {0.900447102f, -0.434965534f, 0, 0, 0.434965534f, 0.900447102f, 0, 0, 0, 0, 3, 0, 1.53394689f,
         1.34695686f, 3, 1},
        {1.93782484f, 0.494807919f, 0, 0, -0.107599166f, 0.421392482f, 1.12507366f, 0, 0.30304686f,
         -1.18682768f, 1.42991704f, 0, 1.23705225f, 3.0926144f, 3.5f, 1},
    };
    const Matrix4x4f binds[2] = {Matrix4x4f(bindData[0]), Matrix4x4f(bindData[1])};
    // Bone 0 uses node 2 and bone 1 uses node 1, so mixing up bone and node numbers would show.
    const uint16_t nodes[2] = {2, 1};
    Matrix4x4f output[2];
    SkinMatrixJob job;
    // The job stores addresses, so the pose and the arrays must live until it has run.
    job.pose = &pose.pose;
    job.boneNodeIndices = nodes;
    job.rootMatrix = Matrix4x4f(rootData);
    job.boneCount = 2;
    job.bindPoses = binds;
    job.output = output;
    EXPECT_EQ(ComputeSkinMatricesJob(&job), 0);
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(output[b][i], expected[b][i], 2e-6f) << "bone " << b << " element " << i;

    // A rotation off unit length gives the same matrices.
    pose.x[2].q = float4(0, 0, -0.342897807f * 3, 0.939372713f * 3);
    // The squared lengths are now 9 and 0.25, so the rotation must be built without assuming a
    // unit quaternion.
    pose.x[1].q = float4(0.247403959f * 0.5f, 0, 0, 0.968912422f * 0.5f);
    Matrix4x4f scaled[2];
    job.output = scaled;
    ComputeSkinMatricesJob(&job);
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(scaled[b][i], expected[b][i], 2e-6f) << "bone " << b << " element " << i;

    // Identity root and binds: the TRS of the nodes; two bones of one node agree; a node past
    // the pose is the identity.
    Matrix4x4f identity[3];
    for (Matrix4x4f& m : identity)
        m.SetIdentity();
    // The pose has four nodes, so index 40 is out of range and that bone must get the identity.
    const uint16_t shared[3] = {3, 3, 40};
    Matrix4x4f trs[3];
    job.boneNodeIndices = shared;
    job.rootMatrix.SetIdentity();
    job.bindPoses = identity;
    job.boneCount = 3;
    job.output = trs;
    ComputeSkinMatricesJob(&job);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(trs[0][i], trs[1][i]);
        EXPECT_EQ(trs[2][i], identity[0][i]);
    }
    // Element 14 is the z translation, which is 2 for node 3.
    EXPECT_NEAR(trs[0][14], 2.0f, 1e-6f);
    // Index 40 isn't below the node count of 4; with just the first two entries looked at, both 3,
    // the check passes.
    EXPECT_FALSE(CheckBoneNodeIndices(shared, 3, 4));
    EXPECT_TRUE(CheckBoneNodeIndices(shared, 2, 4));

    // No bones: nothing written.
    Matrix4x4f untouched[1];
    untouched[0].SetIdentity();
    // The node indices and bind poses are still set from before, so the count alone has to stop
    // the work.
    job.boneCount = 0;
    job.output = untouched;
    ComputeSkinMatricesJob(&job);
    EXPECT_EQ(untouched[0][0], 1.0f);
}

TEST(SkeletonPose, CreatedPosesAndHandMuscles)
{
    memory::ChainedAllocator allocator(4096);
    Rig rig({-1, 0, 1});
    SkeletonPose* pose = CreateSkeletonPose(rig.skeleton, allocator);
    ASSERT_EQ(pose->m_Count, 3u);
    // A new pose starts out with identity transforms.
    EXPECT_EQ(pose->m_X[2], xform());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pose->m_X.Get()) % 16, 0u);
    DestroySkeletonPose(pose, allocator);
    // Destroying null is allowed.
    DestroySkeletonPose(nullptr, allocator);
    Rig empty({});
    SkeletonPose* none = CreateSkeletonPose(empty.skeleton, allocator);
    // A skeleton without nodes still gets a pose record, with a count of 0 and a null array, so
    // callers must look at the count before reading transforms.
    EXPECT_EQ(none->m_Count, 0u);
    EXPECT_TRUE(none->m_X.IsNull());

    HandPose source, destination;
    for (int i = 0; i < human::kHandMuscleCount; ++i)
        source.m_DoFArray[i] = float(i + 1);
    // Set on the source alone: the destination's grab is still 0 after the copy, which shows that
    // just the muscle values are carried over.
    source.m_Grab = 0.5f;
    destination.m_GrabX.t = float4(1, 2, 3, 0);
    CopyHandPoseMuscles(source, destination);
    // The muscles were filled with index plus one, so the twentieth holds 20.
    EXPECT_EQ(destination.m_DoFArray[19], 20.0f);
    EXPECT_EQ(destination.m_Grab, 0.0f);
    EXPECT_EQ(destination.m_GrabX.t, float4(1, 2, 3, 0));
}
