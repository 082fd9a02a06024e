// 10,000 draws of one small mesh on Mesa through the OpenGL ES 3.0 device with a "!!GLES3"
// program whose model-view-projection matrix lives in a uniform block, so every draw writes a
// new block: the setters, the block's upload and the buffer's draw through its vertex array
// object. The two blend and two depth states alternate and the world matrix changes per draw.
// The peer in the same run is a hand-written ES 3.0 loop issuing the same work: state switches,
// the block's upload, the vertex array kept bound and the draw. cpu_ns_per_draw against the
// peer's; both wait for the GPU at the end.

#include "BenchCubeDraws.h"
#include "BenchGLContext.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Times one workload twice, through the engine's device and through plain GL calls, so the gap
// between the two counters is the device's own cost. Both benchmarks ask for the same 64 by 64
// context, fill a BenchCube and report processor time per draw. The device one sets its shaders
// once and leaves states, matrices and draws to DrawBenchCubes, while the hand-written one spells
// these out in its loop. Both take the draw count from one constant, so changing it moves the two
// sides together.
constexpr int kGLES30BenchDraws = 10000;

// Both stages share one string, split by VERTEX and FRAGMENT, with a #version line inside each
// branch. The matrix has to stay in the PerDraw block, because the benchmark gives up when the
// built program reports no constant buffer.
const char* const kGLES30BenchProgram = "!!GLES3\n"
                                        "#ifdef VERTEX\n"
                                        "#version 300 es\n"
                                        "in vec4 _glesVertex;\n"
                                        "in vec3 _glesNormal;\n"
                                        "uniform PerDraw { mat4 glstate_matrix_mvp; };\n"
                                        "out lowp vec4 c;\n"
                                        "void main() { gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                        "  c = vec4(_glesNormal * 0.5 + 0.5, 1.0); }\n"
                                        "#endif\n"
                                        "#ifdef FRAGMENT\n"
                                        "#version 300 es\n"
                                        "in lowp vec4 c;\n"
                                        "out lowp vec4 fragColor;\n"
                                        "void main() { fragColor = c; }\n"
                                        "#endif\n";

void BM_GLES30DeviceBlockDraws(benchmark::State& state)
{
    // SkipWithError only marks the run as failed, so the return is what keeps the GL work below
    // from running without a context.
    if (!GetBenchGLContext(3, 64, 64))
    {
        state.SkipWithError("no GL context");
        return;
    }
    GfxDeviceGLES30* device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
    SetGfxDevice(device);
    CreateGpuProgramOutput output;
    GpuProgram* program = device->CreateGpuProgram(kGLES30BenchProgram, output);
    // The order matters: the null test guards the IsSupported call, and the output's parameters
    // are read only once the program is known to be usable.
    if (!program || !program->IsSupported() || output.GetParams()->GetConstantBuffers().empty())
    {
        state.SkipWithError("the block program did not build");
        delete program;
        SetGfxDevice(nullptr);
        return;
    }
    BenchCube cube;
    VBO* buffer = CreateBenchCubeVBO(*device, cube);
    // This reference and the params pointer below come from output, which therefore has to outlive
    // the draws.
    const VertexChannelBindings& bindings = *output.GetChannelBindings();
    const BenchCubeStates states = SetUpBenchCubeDraws(*device);
    const GpuProgramParamSet* params = output.GetParams();
    // Sized once and not resized afterwards, so the pointer handed to the device in prepared stays
    // valid through the loop.
    std::vector<uint8_t> values((size_t)params->GetValuesSize());
    GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
    const GpuProgramParamSet* sets[kShaderTypeCount] = {nullptr, params};
    const uint8_t* prepared[kShaderTypeCount] = {nullptr, values.data()};
    device->SetShadersThreadable(programs, sets, prepared);
    for (auto _ : state)
        DrawBenchCubes(*device, *buffer, bindings, states, kGLES30BenchDraws);
    // The library divides the draws by processor time and inverts the result: 5 iterations are
    // 50,000 draws, and 0.1 s for them gives 2e-6 s per draw, which the console prints with an SI
    // suffix.
    state.counters["cpu_ns_per_draw"] =
        benchmark::Counter((double)state.iterations() * kGLES30BenchDraws,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Empty braces make these arrays all null, so the call below replaces the pointers to program,
    // params and values before the program is deleted.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    const uint8_t* noValues[kShaderTypeCount] = {};
    device->SetShadersThreadable(none, noParams, noValues);
    device->DeleteVBO(buffer);
    delete program;
    SetGfxDevice(nullptr);
}

GLuint CompileGLES30BenchShader(GLenum type, const char* text)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_GLES30HandWrittenBlockDraws(benchmark::State& state)
{
    if (!GetBenchGLContext(3, 64, 64))
    {
        state.SkipWithError("no GL context");
        return;
    }
    BenchCube cube;
    const GLuint program = glCreateProgram();
    const GLuint vertex = CompileGLES30BenchShader(
        GL_VERTEX_SHADER, "#version 300 es\nlayout(location = 0) in vec4 p; layout(location = 2) in vec3 n;\n"
                          "uniform PerDraw { mat4 mvp; };\nout lowp vec4 c;\n"
                          "void main() { gl_Position = mvp * p; c = vec4(n * 0.5 + 0.5, 1.0); }");
    const GLuint fragment = CompileGLES30BenchShader(
        GL_FRAGMENT_SHADER,
        "#version 300 es\nin lowp vec4 c; out lowp vec4 fragColor; void main() { fragColor = c; }");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glUseProgram(program);
    // Ties the block to binding point 0, the same index glBindBufferBase gives the uniform buffer
    // below.
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "PerDraw"), 0);
    GLuint buffers[3], array;
    glGenBuffers(3, buffers);
    glGenVertexArrays(1, &array);
    // The vertex array comes first because the element buffer binding and the attribute set-up
    // that follow are recorded in it, and the loop relies on that record.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(cube.vertices.size() * 4), cube.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(cube.indices.size() * 2), cube.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(2);
    // Reads from buffers[0], still the bound array buffer. A vertex is six floats, 24 bytes, with
    // the normal 12 bytes in; the missing fourth position component reads as 1.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (const void*)0);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 24, (const void*)12);
    glBindBuffer(GL_UNIFORM_BUFFER, buffers[2]);
    // 64 bytes hold one 4 by 4 float matrix.
    glBufferData(GL_UNIFORM_BUFFER, 64, nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffers[2]);
    glViewport(0, 0, 64, 64);
    Matrix4x4f projection, world, mvp;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 100.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < kGLES30BenchDraws; ++i)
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
            // Steps x through -3 to 3, so i = 10 gives 10 % 7 - 3 = 0. Neighbouring draws never
            // share a matrix, and z = -8 lies between the near and far planes.
            world.SetTranslate(Vector3f((float)(i % 7) - 3.0f, 0.0f, -8.0f));
            MultiplyMatrices4x4(&projection, &world, &mvp);
            // Mesa takes as long for glBufferSubData or a ring of unsynchronized mapped slots.
            glBufferData(GL_UNIFORM_BUFFER, 64, mvp.GetPtr(), GL_DYNAMIC_DRAW);
            // With an element buffer bound, the null pointer means offset 0 in it.
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        // Inside the timed loop, so the wait belongs to the iteration.
        glFinish();
    }
    state.counters["cpu_ns_per_draw"] =
        benchmark::Counter((double)state.iterations() * kGLES30BenchDraws,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(3, buffers);
    // A program in use is only flagged for deletion, so it is released first.
    glUseProgram(0);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}
} // namespace

BENCHMARK(BM_GLES30DeviceBlockDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLES30HandWrittenBlockDraws)->Unit(benchmark::kMillisecond);
