// Mesh skin data: bind poses, the derived one- and two-bone skin forms, the largest bone index
// and the per-bone bounds in bind-pose space.

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/ScratchArray.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// Expands box[bone] with bindpose[bone] x point for every influence of weight above 0.
void ExpandBoneBoundsForVertex(const BoneInfluence& influence, const Matrix4x4f* bindposes, int boneCount,
                               const Vector3f& point, MinMaxAABB* boxes)
{
    for (int i = 0; i < 4; ++i)
    {
        const int bone = influence.boneIndex[i];
        if (influence.weight[i] > 0.0f && bone >= 0 && bone < boneCount)
            boxes[bone].Encapsulate(bindposes[bone].MultiplyPoint3(point));
    }
}
} // namespace

void CalculateBoneBindPoseBounds(const Matrix4x4f* bindposes, int boneCount, const VertexData& vertices,
                                 const BoneInfluence* skin, const BlendShapeData& shapes,
                                 MinMaxAABB* outBoxes)
{
    StrideIterator<Vector3f> positions = vertices.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    const uint32_t count = vertices.GetVertexCount();
    if (positions.IsNull() || skin == nullptr)
        return;
    if (shapes.vertices.empty())
    {
        for (uint32_t v = 0; v < count; ++v)
            ExpandBoneBoundsForVertex(skin[v], bindposes, boneCount, positions[v], outBoxes);
        return;
    }
    // Each vertex's extremes over every blend-shape frame at full weight; small meshes keep
    // them on the stack.
    ScratchArray<Vector3f, 165> low(count), high(count);
    for (uint32_t v = 0; v < count; ++v)
        low[v] = high[v] = positions[v];
    for (const BlendShapeVertex& delta : shapes.vertices)
    {
        if (delta.index >= count)
            continue;
        const Vector3f moved = positions[delta.index] + delta.vertex;
        low[delta.index] = Min(low[delta.index], moved);
        high[delta.index] = Max(high[delta.index], moved);
    }
    for (uint32_t v = 0; v < count; ++v)
    {
        ExpandBoneBoundsForVertex(skin[v], bindposes, boneCount, low[v], outBoxes);
        ExpandBoneBoundsForVertex(skin[v], bindposes, boneCount, high[v], outBoxes);
    }
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, uint32_t count)
{
    WaitOnRenderThreadUse();
    m_BindPose.assign(matrices, matrices + count);
    m_CachedBonesAABB.clear();
}

void Mesh::ClearSkinCaches()
{
    m_CachedBonesAABB.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    m_MaxBoneIndex = -1;
}

const void* Mesh::GetSkinInfluence(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2)
    {
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize_uninitialized(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
            {
                const BoneInfluence& in = m_Skin[v];
                BoneInfluence2& out = m_CachedSkin2[v];
                const float sum = in.weight[0] + in.weight[1];
                // Two zero weights would make the vertex NaN: it follows its first bone.
                if (sum > 0.0f)
                {
                    const float scale = 1.0f / sum;
                    out.weight[0] = in.weight[0] * scale;
                    out.weight[1] = in.weight[1] * scale;
                }
                else
                {
                    out.weight[0] = 1.0f;
                    out.weight[1] = 0.0f;
                }
                out.boneIndex[0] = in.boneIndex[0];
                out.boneIndex[1] = in.boneIndex[1];
            }
        }
        return m_CachedSkin2.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize_uninitialized(m_Skin.size());
            for (size_t v = 0; v < m_Skin.size(); ++v)
                m_CachedSkin1[v] = m_Skin[v].boneIndex[0];
        }
        return m_CachedSkin1.data();
    }
    return nullptr;
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        int largest = 0;
        for (const BoneInfluence& influence : m_Skin)
            for (int i = 0; i < 4; ++i)
            {
                // A negative index must fail every "below the bone count" test.
                if (influence.boneIndex[i] < 0)
                    largest = std::numeric_limits<int>::max();
                else
                    largest = std::max(largest, influence.boneIndex[i]);
            }
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex;
}

const dynamic_array<MinMaxAABB>& Mesh::GetCachedBoneBounds()
{
    if (m_CachedBonesAABB.size() != m_BindPose.size())
    {
        m_CachedBonesAABB.clear();
        m_CachedBonesAABB.resize(m_BindPose.size(), MinMaxAABB());
        if (m_Skin.size() == m_VertexData.GetVertexCount())
            CalculateBoneBindPoseBounds(m_BindPose.data(), (int)m_BindPose.size(), m_VertexData,
                                        m_Skin.data(), m_Shapes, m_CachedBonesAABB.data());
    }
    return m_CachedBonesAABB;
}
