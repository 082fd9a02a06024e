#pragma once
// One skinned renderer's record for skinning on the GPU. The renderer sets the five fields and
// calls UpdateSourceData when the mesh is new or changed; every frame UpdateSourceBones with the
// current poses, then SkinOnGPU (lastThisFrame for the frame's last one), then draws the
// destination buffer as usual. Made and destroyed by the device. Main thread.

#include <cstdint>

class VBO;
struct BoneInfluence;
struct Matrix4x4f;

struct GPUSkinningInfo
{
    virtual ~GPUSkinningInfo() = default;

    int GetVertexCount() const { return m_VertexCount; }
    // Channel mask of the source and the output: position, normal (bit 1), tangent (bit 5).
    uint32_t GetChannelMap() const { return m_ChannelMap; }
    // Bytes of one source vertex, a multiple of 4, position first.
    int GetStride() const { return m_Stride; }
    // The buffer whose stream 0 receives the skinned vertices.
    VBO* GetDestVBO() const { return m_DestVBO; }
    int GetBonesPerVertex() const { return m_BonesPerVertex; }
    void SetVertexCount(int count) { m_VertexCount = count; }
    void SetChannelMap(uint32_t map) { m_ChannelMap = map; }
    void SetStride(int stride) { m_Stride = stride; }
    void SetDestVBO(VBO* buffer) { m_DestVBO = buffer; }
    void SetBonesPerVertex(int count) { m_BonesPerVertex = count; }

    // boneData holds per vertex one bone index (1 bone), two weights and two indices (2) or a
    // BoneInfluence (4). dirty: upload even when the source buffer did not change.
    virtual void UpdateSourceData(const void* vertices, const void* boneData, bool dirty) = 0;
    virtual void UpdateSourceBones(int boneCount, const Matrix4x4f* poses) = 0;
    virtual void SkinOnGPU(bool lastThisFrame) = 0;

  protected:
    int m_VertexCount = 0;
    uint32_t m_ChannelMap = 0;
    int m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int m_BonesPerVertex = 4;
};
