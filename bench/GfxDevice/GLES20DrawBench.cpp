// 10,000 draws of one small mesh (a 24-vertex cube, 36 indices) on Mesa through the OpenGL ES
// 2.0 device, with a state change on every draw (two blend and two depth states in turn) and a
// new world matrix per draw: the setters, the generated program's built-ins and the buffer's
// draw. The peer in the same run is a hand-written loop that issues the same GL calls (buffer
// binds, attribute pointers, blend and depth switches, the MVP uniform, the draw) on a program
// of its own. cpu_ns_per_draw against the peer's; both wait for the GPU at the end.

#include "BenchCubeDraws.h"
#include "BenchGLContext.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kGLES20BenchDraws = 10000;

void BM_GLES20DeviceDraws(benchmark::State& state)
{
    if (!GetBenchGLContext(2, 64, 64))
    {
        state.SkipWithError("no GL context");
        return;
    }
    GfxDeviceGLES20* device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
    SetGfxDevice(device);
    BenchCube cube;
    VBO* buffer = CreateBenchCubeVBO(*device, cube);
    VertexChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
    bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
    const BenchCubeStates states = SetUpBenchCubeDraws(*device);
    for (auto _ : state)
        DrawBenchCubes(*device, *buffer, bindings, states, kGLES20BenchDraws);
    state.counters["cpu_ns_per_draw"] =
        benchmark::Counter((double)state.iterations() * kGLES20BenchDraws,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    device->DeleteVBO(buffer);
    SetGfxDevice(nullptr);
}

GLuint CompileGLES20BenchShader(GLenum type, const char* text)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_GLES20HandWrittenDraws(benchmark::State& state)
{
    if (!GetBenchGLContext(2, 64, 64))
    {
        state.SkipWithError("no GL context");
        return;
    }
    BenchCube cube;
    const GLuint program = glCreateProgram();
    const GLuint vertex = CompileGLES20BenchShader(
        GL_VERTEX_SHADER, "uniform highp mat4 mvp; attribute highp vec4 p; attribute "
                          "mediump vec3 n; varying lowp vec4 c;\n"
                          "void main() { gl_Position = mvp * p; c = vec4(n * 0.5 + 0.5, 1.0); }");
    const GLuint fragment = CompileGLES20BenchShader(
        GL_FRAGMENT_SHADER, "varying lowp vec4 c; void main() { gl_FragColor = c; }");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 2, "n");
    glLinkProgram(program);
    glUseProgram(program);
    const GLint mvpLocation = glGetUniformLocation(program, "mvp");
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(cube.vertices.size() * 4), cube.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(cube.indices.size() * 2), cube.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    glViewport(0, 0, 64, 64);
    Matrix4x4f projection, world, mvp;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 100.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < kGLES20BenchDraws; ++i)
        {
            if (i & 1)
            {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_ALPHA);
                glDepthFunc(GL_ALWAYS);
                glDepthMask(GL_FALSE);
            }
            else
            {
                glDisable(GL_BLEND);
                glDepthFunc(GL_LEQUAL);
                glDepthMask(GL_TRUE);
            }
            world.SetTranslate(Vector3f((float)(i % 7) - 3.0f, 0.0f, -8.0f));
            MultiplyMatrices4x4(&projection, &world, &mvp);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (const void*)0);
            glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 24, (const void*)12);
            glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.GetPtr());
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    state.counters["cpu_ns_per_draw"] =
        benchmark::Counter((double)state.iterations() * kGLES20BenchDraws,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(2);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}
} // namespace

BENCHMARK(BM_GLES20DeviceDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLES20HandWrittenDraws)->Unit(benchmark::kMillisecond);
