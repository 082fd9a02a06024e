#pragma once
// The generated programs of transform-feedback skinning: a vertex shader that blends 1, 2 or 4
// bone matrices per source vertex and writes position (normal, tangent) to captured outputs,
// with one shared fragment shader. One program per (channels, bones per vertex, bone upload
// kind, bone count), cached for the process until ReleaseTransformFeedbackPrograms. Main thread.

#include <cstdint>
#include <string>

enum TransformFeedbackBoneKind
{
    kTFBonesUniforms = 0,
    kTFBonesUniformBuffer = 1,
    kTFBonesTexture = 2,
};

struct TransformFeedbackProgram
{
    unsigned program = 0;
    unsigned vertexShader = 0;
    // The "bones" uniform, or the index of the "MtxBlock" block.
    int bonesLocation = -1;
    int vertexAttribute = -1;
    int normalAttribute = -1;
    int tangentAttribute = -1;
    int boneIndicesAttribute = -1;
    int boneWeightsAttribute = -1;
};

uint64_t MakeTransformFeedbackProgramKey(uint32_t channelMap, int bonesPerVertex, int kind, int boneCount);
std::string BuildTransformFeedbackVertexShader(int boneCount, uint32_t channelMap, int bonesPerVertex,
                                               int kind);
const char* GetTransformFeedbackFragmentShader();

// The cached program of the key, built on first use; null (with the GL log printed) when its
// texts do not compile or link.
const TransformFeedbackProgram* GetTransformFeedbackProgram(uint32_t channelMap, int bonesPerVertex, int kind,
                                                            int boneCount);
size_t GetTransformFeedbackProgramCount();
// Deletes every cached program, its vertex shader and the shared fragment shader.
void ReleaseTransformFeedbackPrograms();
