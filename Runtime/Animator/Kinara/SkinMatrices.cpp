/*
 * Builds a skinned mesh's bone matrices: the transform of each bone's node is written to output as
 * a matrix, and a batch multiply then combines it with the bind pose and the root.
 */
#include "Runtime/Animator/Kinara/SkinMatrices.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

namespace kinara
{
int ComputeSkinMatricesJob(SkinMatrixJob* job)
{
    if (job == nullptr || job->boneCount <= 0 || job->pose == nullptr || job->output == nullptr ||
        job->bindPoses == nullptr || job->boneNodeIndices == nullptr)
        return 0;
    const SkeletonPose& pose = *job->pose;
    for (int32_t i = 0; i < job->boneCount; ++i)
    {
        const uint16_t node = job->boneNodeIndices[i];
        const xform x = node < pose.m_Count ? pose.m_X[node] : xform();
        // SetTRS gets a unit quaternion even when the pose's rotation has drifted from unit
        // length.
        const float4 q = math::Normalize(x.q);
        job->output[i].SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w),
                              Vector3f(x.s.x, x.s.y, x.s.z));
    }
    // output is both input and result here, so the loop above must have filled it for all bones
    // first.
    MultiplyMatrixArrayWithBase4x4(&job->rootMatrix, job->output, job->bindPoses, job->output,
                                   job->boneCount);
    return 0;
}

bool CheckBoneNodeIndices(const uint16_t* indices, int32_t boneCount, uint32_t nodeCount)
{
    // Zero bones pass even with null indices; an index equal to nodeCount fails.
    for (int32_t i = 0; i < boneCount; ++i)
        if (indices == nullptr || indices[i] >= nodeCount)
            return false;
    return true;
}
} // namespace kinara
