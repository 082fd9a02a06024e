/*
 * Builds a cube on the CPU, uploads it through the device interface and issues the repeated draws
 * that a benchmark times. Geometry and upload agree on 24 bytes per vertex, and the draw's fixed
 * 36 indices and 24 vertices fit that cube alone. The setup must run before the draw loop, which
 * takes the states it returns and relies on the raster state, matrices and viewport it left on the
 * device.
 */
#include "BenchCubeDraws.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

BenchCube::BenchCube()
{
    const float normals[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face)
    {
        const float* n = normals[face];
        // Rotating the normal's components gives the face's two in-plane axes: for (1, 0, 0), u is
        // (0, 0, 1) and v is (0, 1, 0), so corner 0 lies at (0.5, -0.5, -0.5).
        const float u[3] = {n[1], n[2], n[0]}, v[3] = {n[2], n[0], n[1]};
        for (int corner = 0; corner < 4; ++corner)
        {
            const float su = corner == 1 || corner == 2 ? 1.0f : -1.0f, sv = corner >= 2 ? 1.0f : -1.0f;
            for (int i = 0; i < 3; ++i)
                vertices.push_back(0.5f * (n[i] + su * u[i] + sv * v[i]));
            vertices.insert(vertices.end(), n, n + 3);
        }
        // Faces share no vertices, since each needs its own normal; face 1 starts at vertex 4 and
        // gives the indices 4, 5, 6, 4, 6, 7.
        const uint16_t base = (uint16_t)(face * 4);
        const uint16_t quad[6] = {base, (uint16_t)(base + 1), (uint16_t)(base + 2),
                                  base, (uint16_t)(base + 2), (uint16_t)(base + 3)};
        indices.insert(indices.end(), quad, quad + 6);
    }
}

VBO* CreateBenchCubeVBO(GfxDevice& device, const BenchCube& cube)
{
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
    data.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
    data.streams[0].channelMask = 3;
    data.streams[0].stride = 24;
    data.buffer = reinterpret_cast<const uint8_t*>(cube.vertices.data());
    data.bufferSize = (uint32_t)(cube.vertices.size() * 4);
    data.vertexCount = 24;
    VBO* buffer = device.CreateVBO();
    buffer->UpdateVertexData(data);
    buffer->UpdateIndexData(IndexBufferData{cube.indices.data(), (uint32_t)cube.indices.size(), 1});
    return buffer;
}

BenchCubeStates SetUpBenchCubeDraws(GfxDevice& device)
{
    GfxBlendStateDesc alpha;
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    BenchCubeStates states{{device.CreateBlendState(GfxBlendStateDesc()), device.CreateBlendState(alpha)},
                           {device.CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLEqual}),
                            device.CreateDepthState(GfxDepthStateDesc{false, {}, kFuncAlways})}};
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullBack, 0, 0.0f}));
    Matrix4x4f projection, view;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 100.0f);
    view.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.SetViewport(0, 0, 64, 64);
    return states;
}

void DrawBenchCubes(GfxDevice& device, VBO& buffer, const VertexChannelBindings& bindings,
                    const BenchCubeStates& states, int draws)
{
    Matrix4x4f world;
    for (int i = 0; i < draws; ++i)
    {
        device.SetBlendState(states.blends[i & 1], 0.0f);
        device.SetDepthState(states.depths[i & 1]);
        // x runs from -3 to 3 and repeats every seven draws (i = 10 gives 0); at z = -8 the cubes
        // stay between the near and far planes at 0.1 and 100.
        world.SetTranslate(Vector3f((float)(i % 7) - 3.0f, 0.0f, -8.0f));
        device.SetWorldMatrixAndType(world, kNoScaleTransform);
        buffer.DrawVBO(bindings, 0, 36, kPrimitiveTriangles, 0, 24);
    }
    device.FinishRendering();
}
