// Compiled twice: in the test binary as it is, and in the scalar build of the human kernels
// (tests/Animator/CMakeLists.txt), where it defines the scalar run.
#include "tests/Animator/HumanChainRun.h"

#include "Runtime/Animator/Kinara/HumanIK.h"
#include "Runtime/Animator/Kinara/HumanRetarget.h"
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"
#include "tests/Animator/HumanTables.h"

#if defined(VORNA_KINARA_SCALAR)
// Both builds link into one test binary, so each needs its own function name here.
#define VORNA_HUMAN_CHAIN_RUN RunHumanChainsScalar
#else
#define VORNA_HUMAN_CHAIN_RUN RunHumanChainsLanes
#endif

namespace kinara
{
namespace goldentables
{
namespace
{
// Adds eight floats per transform, the four lanes of t and then of q, so two transforms give 16;
// scale is left out and a pose with m_Count 0 adds nothing.
void Append(std::vector<float>& out, const SkeletonPose& pose)
{
    for (uint32_t i = 0; i < pose.m_Count; ++i)
        for (const float4* v : {&pose.m_X[i].t, &pose.m_X[i].q})
            for (int k = 0; k < 4; ++k)
                out.push_back((*v)[k]);
}

// Returns four blocks of equal layout in a fixed order: retarget with reference, retarget without,
// twist, IK. A comparison by index relies on that order.
std::vector<float> Run()
{
    GoldenHuman h;
    const Table chains = ReadTable("human-chains.txt");
    const xform avatar = Xform(Row(chains, "avatarx"));
    std::vector<float> out;
    const HumanPose in = ReadPose(chains, "retarget.posed.in");
    const HumanPose reference = ReadPose(chains, "retarget.reference.reference");
    HumanPose posed;
    HumanPoseToSkeleton(h.human, in, &reference, avatar, posed, h.local, h.global);
    Append(out, h.local);
    HumanPoseToSkeleton(h.human, in, nullptr, avatar, posed, h.local, h.global);
    Append(out, h.local);
    // Saved because the twist step writes into the local pose, while the IK below must start from
    // the untwisted retarget.
    const std::vector<xform> base = h.localX;
    DistributeTwist(h.human, h.local, h.work);
    Append(out, h.local);
    h.localX = base;
    // The solve takes local and global poses together, so the globals are rebuilt from the
    // restored locals first.
    PoseToGlobal(h.skeleton, h.local, h.global);
    SolveHumanIK(h.human, ReadPose(chains, "solve.in"), h.local, h.global, h.work);
    Append(out, h.local);
    return out;
}
} // namespace
} // namespace goldentables
} // namespace kinara

std::vector<float> VORNA_HUMAN_CHAIN_RUN()
{
    return kinara::goldentables::Run();
}
