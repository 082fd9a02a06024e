#pragma once
// Skinning of one renderer on the OpenGL ES 3.0 device: a generated vertex shader reads the
// source vertices with their bone indices and weights from a GL buffer, blends the bone
// matrices and writes the skinned vertices through transform feedback into stream 0 of the
// renderer's buffer, with rasterisation off. Skins of a frame are queued and drawn together,
// grouped by program, when the frame's last one arrives (or at the frame's end at the latest).
// A record leaves the queue when it is destroyed. Main thread.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"

#include <cstdint>
#include <memory>

class GfxDeviceGLES30;
class TFMethod;
struct TransformFeedbackProgram;

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
  public:
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    explicit TransformFeedbackSkinningInfo(GfxDeviceGLES30& device);
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertices, const void* boneData, bool dirty) override;
    void UpdateSourceBones(int boneCount, const Matrix4x4f* poses) override;
    void SkinOnGPU(bool lastThisFrame) override;

    // Draws every queued skin and empties the queue.
    static void RunQueue();
    static size_t GetQueuedCount();

    int GetRoundedBoneCount() const { return m_BoneCount; }
    // The bone upload kind in use, -1 before the first bones.
    int GetBoneMethodKind() const;
    const TransformFeedbackProgram* GetProgram() const { return m_Program; }
    unsigned GetSourceBuffer() const { return m_SourceBuffer; }
    unsigned GetVertexArray() const { return m_VertexArray; }
    int GetWordsPerVertex() const;

  private:
    void BuildProgramAndVertexArray();
    void DeleteVertexArray();
    void Draw();

    GfxDeviceGLES30& m_Device;
    unsigned m_SourceBuffer = 0;
    int m_SourceBufferSize = 0;
    std::unique_ptr<TFMethod> m_BoneMethod;
    int m_BoneCount = 0;
    unsigned m_VertexArray = 0;
    unsigned m_FeedbackObject = 0;
    const TransformFeedbackProgram* m_Program = nullptr;
    // What the vertex array was built for: a change of layout builds it again.
    uint64_t m_ArrayLayout = 0;
    // A key whose texts failed: not compiled again every frame.
    uint64_t m_FailedKey = ~0ull;
};
