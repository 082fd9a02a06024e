// The processor's side of skinning 50 meshes of 2048 vertices (4 bones each, 30 bones) by
// transform feedback on the OpenGL ES 3.0 device: each mesh's bone upload and its queued skin.
// Drawing the queue is left out of the timing, since Mesa's software rasteriser runs the vertex
// work inside the draw call on this thread. The peer in the same run skins the same meshes on
// the processor, one thread. ns per mesh for both.

#include "BenchGLContext.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Skinning.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr int kSkinBenchMeshes = 50;
constexpr int kSkinBenchVertices = 2048;
constexpr int kSkinBenchBones = 30;
constexpr int kSkinBenchStride = 24; // position, normal

struct SkinBenchMesh
{
    std::vector<float> vertices;
    std::vector<BoneInfluence> influences;
    std::vector<Matrix4x4f> bones;
    SkinBenchMesh()
    {
        for (int v = 0; v < kSkinBenchVertices; ++v)
        {
            const float p[6] = {(float)(v % 64) * 0.1f, (float)(v / 64) * 0.1f, 0, 0, 0, 1};
            vertices.insert(vertices.end(), p, p + 6);
            influences.push_back(BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f},
                                               {v % kSkinBenchBones, (v + 1) % kSkinBenchBones,
                                                (v + 2) % kSkinBenchBones, (v + 3) % kSkinBenchBones}});
        }
        for (int b = 0; b < kSkinBenchBones; ++b)
        {
            Matrix4x4f bone = Matrix4x4f::identity;
            bone.SetTranslate(Vector3f(0.01f * (float)b, 0, 0));
            bones.push_back(bone);
        }
    }
};

void BM_TransformFeedbackSkinningSetUp(benchmark::State& state)
{
    if (!GetBenchGLContext(3, 16, 16))
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    GfxDeviceGLES30* device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
    SetGfxDevice(device);
    const SkinBenchMesh mesh;
    VertexBufferData data;
    data.channels[0] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[1] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.streams[0] = StreamInfo{3u, 0, 0, kSkinBenchStride, 0};
    data.vertexCount = kSkinBenchVertices;
    std::vector<VBO*> buffers;
    std::vector<GPUSkinningInfo*> skins;
    for (int m = 0; m < kSkinBenchMeshes; ++m)
    {
        VBO* buffer = device->CreateVBO();
        buffer->UpdateVertexData(data);
        GPUSkinningInfo* skin = device->CreateGPUSkinningInfo();
        skin->SetVertexCount(kSkinBenchVertices);
        skin->SetChannelMap(3u);
        skin->SetStride(kSkinBenchStride);
        skin->SetDestVBO(buffer);
        skin->SetBonesPerVertex(4);
        device->UpdateSkinSourceData(skin, mesh.vertices.data(), mesh.influences.data(), true);
        buffers.push_back(buffer);
        skins.push_back(skin);
    }
    // The first frame builds the program and the vertex arrays: not part of the steady state.
    auto skinFrame = [&]()
    {
        for (int m = 0; m < kSkinBenchMeshes; ++m)
        {
            device->UpdateSkinBonePoses(skins[m], kSkinBenchBones, mesh.bones.data());
            device->SkinOnGPU(skins[m], false);
        }
    };
    skinFrame();
    device->SkinOnGPU(nullptr, true);
    glFinish();
    for (auto _ : state)
    {
        skinFrame();
        state.PauseTiming();
        device->SkinOnGPU(nullptr, true);
        glFinish();
        device->BeginFrame();
        device->EndFrame();
        state.ResumeTiming();
    }
    state.counters["ns_per_mesh"] =
        benchmark::Counter((double)state.iterations() * kSkinBenchMeshes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (GPUSkinningInfo* skin : skins)
        device->DeleteGPUSkinningInfo(skin);
    for (VBO* buffer : buffers)
        device->DeleteVBO(buffer);
    SetGfxDevice(nullptr);
}
// A fixed count: each iteration also waits, untimed, for the draw of its queue.
BENCHMARK(BM_TransformFeedbackSkinningSetUp)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The peer: the same meshes skinned by the processor on this thread.
void BM_ProcessorSkinning(benchmark::State& state)
{
    const SkinBenchMesh mesh;
    std::vector<float> out(mesh.vertices.size());
    for (auto _ : state)
    {
        for (int m = 0; m < kSkinBenchMeshes; ++m)
        {
            SkinMeshRecord record;
            record.bonesPerVertex = 4;
            record.influences = mesh.influences.data();
            record.boneCount = kSkinBenchBones;
            record.source = mesh.vertices.data();
            record.destination = out.data();
            record.sourceStride = record.destinationStride = kSkinBenchStride;
            record.normalOffset = 12;
            record.skinNormals = true;
            record.vertexCount = kSkinBenchVertices;
            record.Allocate();
            std::memcpy(record.matrices, mesh.bones.data(), mesh.bones.size() * sizeof(Matrix4x4f));
            DeformSkinnedMesh(record);
            record.Release();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["ns_per_mesh"] =
        benchmark::Counter((double)state.iterations() * kSkinBenchMeshes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProcessorSkinning)->Unit(benchmark::kMicrosecond);
} // namespace
