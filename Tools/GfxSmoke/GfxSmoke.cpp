// vorna-gfx-smoke [--size WxH] [--out FILE]: makes a surfaceless GL ES context on Mesa and the
// OpenGL ES 2.0 device on it, prints the capabilities, draws immediate triangles, a sphere lit
// through the fixed-function generator by two lights and a quad with a GLSL program, draws the
// same frame again counting its GL calls, and writes the frame as a PNG (default smoke.png).
// Exit status 1 when there is no context or the file cannot be written.

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// These count only while CountSmokeCall is installed, which main does for the second frame.
// Whatever is in the total but in neither of the other two is per-draw data.
int s_SmokeGLCalls = 0;
int s_SmokeStateCalls = 0;
int s_SmokeDrawCalls = 0;

// Receives the name of each GL call and sorts it into draw, per-draw data or state. A name that is
// in neither list counts as state, so glUseProgram lands there.
void CountSmokeCall(const char* name)
{
    ++s_SmokeGLCalls;
    static const std::set<std::string> kPerDraw = {
        "glBindBuffer", "glVertexAttribPointer", "glUniformMatrix4fv", "glUniformMatrix3fv", "glBufferData"};
    const std::string call = name;
    if (call == "glDrawElements" || call == "glDrawArrays")
        ++s_SmokeDrawCalls;
    else if (!kPerDraw.count(call))
    {
        ++s_SmokeStateCalls;
        // With the variable set, the names behind the state count are listed; draws and per-draw
        // calls are left out.
        if (std::getenv("VORNA_SMOKE_TRACE"))
            std::printf("  %s\n", name);
    }
}

// One text holds both stages, each under its own #ifdef. The rings come from the distance to the
// middle of the quad times six: the centre gives 0, and a corner, 0.707 away, gives fract(4.24) =
// 0.24.
const char* const kSmokeProgram = "!!GLES\n#ifdef VERTEX\n"
                                  "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
                                  "uniform mat4 glstate_matrix_mvp;\nvarying vec2 uv;\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
                                  "_glesMultiTexCoord0.xy; }\n#endif\n#ifdef FRAGMENT\nvarying vec2 uv;\n"
                                  "void main() { float ring = fract(length(uv - 0.5) * 6.0);\n"
                                  "  gl_FragColor = vec4(ring, uv.y, 1.0 - ring, 1.0); }\n#endif\n";

// Makes its buffers and program once, in the constructor, while Draw sets the state it needs on
// every call. Draw can therefore be repeated for the same picture, which the call count in main
// relies on. The scene holds a reference to the device and must end before it.
struct SmokeScene
{
    GfxDeviceGLES20& device;
    VBO* sphere = nullptr;
    uint32_t sphereIndices = 0;
    // Draw leaves out the quad when this is null, and draws the rest.
    GpuProgram* program = nullptr;
    CreateGpuProgramOutput output;
    std::vector<float> sphereVertices;
    std::vector<uint16_t> indices;

    explicit SmokeScene(GfxDeviceGLES20& d) : device(d)
    {
        const int rings = 16, segments = 24;
        // Both loops include their end value, so a ring has 25 vertices, the last at the same
        // place as the first, and there are 17 * 25 = 425 in all, well within 16-bit indices.
        for (int r = 0; r <= rings; ++r)
            for (int s = 0; s <= segments; ++s)
            {
                // theta runs from the top pole to the bottom one and phi once around: r = 0 gives
                // (0, 1, 0), and r = 8 with s = 0 gives (1, 0, 0).
                const float theta = 3.14159265f * (float)r / rings, phi = 6.2831853f * (float)s / segments;
                const float n[3] = {std::sin(theta) * std::cos(phi), std::cos(theta),
                                    std::sin(theta) * std::sin(phi)};
                // On a unit sphere around the origin the position is also the normal, so the same
                // three numbers go in twice.
                sphereVertices.insert(sphereVertices.end(), {n[0], n[1], n[2], n[0], n[1], n[2]});
            }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < segments; ++s)
            {
                // a is a vertex on this ring and b the one below it on the next. For r = 1, s = 2
                // they are 27 and 52, giving the triangles (27, 28, 52) and (52, 28, 53).
                const uint16_t a = (uint16_t)(r * (segments + 1) + s), b = (uint16_t)(a + segments + 1);
                indices.insert(indices.end(),
                               {a, (uint16_t)(a + 1), b, b, (uint16_t)(a + 1), (uint16_t)(b + 1)});
            }
        VertexBufferData data;
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, kChannelFormatFloat, 3};
        // The normal starts after the 12 bytes of position, and both together make the stride of
        // 24. The mask 3 has one bit for each of the two channels.
        data.channels[kShaderChannelNormal] = ChannelInfo{0, 12, kChannelFormatFloat, 3};
        data.streams[0].channelMask = 3;
        data.streams[0].stride = 24;
        data.buffer = reinterpret_cast<const uint8_t*>(sphereVertices.data());
        data.bufferSize = (uint32_t)(sphereVertices.size() * sizeof(float));
        data.vertexCount = (uint32_t)(sphereVertices.size() / 6);
        sphere = device.CreateVBO();
        sphere->UpdateVertexData(data);
        sphere->UpdateIndexData(IndexBufferData{indices.data(), (uint32_t)indices.size(), 1});
        sphereIndices = (uint32_t)indices.size();
        program = device.CreateGpuProgram(kSmokeProgram, output);
    }
    ~SmokeScene()
    {
        // Both are released while the device still exists; main closes the scene's block before it
        // drops the device for this reason.
        device.DeleteVBO(sphere);
        delete program;
    }

    void Draw(int width, int height)
    {
        const float clear[4] = {0.12f, 0.12f, 0.18f, 1.0f};
        device.Clear(kGfxClearAll, clear, 1.0f, 0);
        device.SetViewport(0, 0, width, height);
        device.SetBlendState(device.CreateBlendState(GfxBlendStateDesc()), 0.0f);
        // With culling off, the winding of the triangle, the quad and the sphere does not matter.
        device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
        device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLEqual}));
        Matrix4x4f projection, view, world;
        // The triangle and the quad are placed directly in -1 to 1 coordinates: the triangle fills
        // the upper left quarter of the picture and the quad the upper right, leaving the lower
        // half to the sphere.
        projection.SetOrtho(-1, 1, -1, 1, -10, 10);
        view.SetIdentity();
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        device.SetFixedFunctionLighting(false, false, 0);
        device.ImmediateBegin(kPrimitiveTriangles);
        // A colour applies to the vertices that follow it, so it is set ahead of each one.
        device.ImmediateColor(1, 0.2f, 0.2f, 1);
        device.ImmediateVertex(-0.95f, 0.05f, 0);
        device.ImmediateColor(1, 0.9f, 0.2f, 1);
        device.ImmediateVertex(-0.05f, 0.05f, 0);
        device.ImmediateColor(0.8f, 0.2f, 1, 1);
        device.ImmediateVertex(-0.5f, 0.95f, 0);
        device.ImmediateEnd();

        if (program && output.GetParams() && output.GetChannelBindings())
        {
            // The arrays have one slot for each shader type; slot 1 alone is filled and the others
            // stay null.
            GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
            const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, output.GetParams()};
            const uint8_t* values[kShaderTypeCount] = {};
            device.SetShadersThreadable(programs, params, values);
            DynamicVBO& dynamic = device.GetDynamicVBO();
            void* memory = nullptr;
            // Asks for four vertices with position and texture coordinate and no indices. The
            // order is fixed: fill the memory, release the chunk with the counts really used, then
            // draw it.
            if (dynamic.GetChunk(1u | (1u << kShaderChannelTexCoord0), 4, 0, DynamicVBO::kDrawQuads, &memory,
                                 nullptr))
            {
                // Five floats a vertex, x, y, z, u, v, in the order of the channels asked for
                // above.
                const float quad[20] = {0.05f, 0.05f, 0, 0, 0, 0.95f, 0.05f, 0, 1, 0,
                                        0.95f, 0.95f, 0, 1, 1, 0.05f, 0.95f, 0, 0, 1};
                std::memcpy(memory, quad, sizeof(quad));
                dynamic.ReleaseChunk(4, 0);
                dynamic.DrawChunk(*output.GetChannelBindings());
            }
            // Takes the quad's program off again, so that the sphere is drawn by the
            // fixed-function path.
            GpuProgram* none[kShaderTypeCount] = {};
            const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
            device.SetShadersThreadable(none, noParams, values);
        }

        // The casts keep the aspect ratio from being an integer division: 300x200 gives 1.5, not
        // 1.
        projection.SetPerspective(50.0f, (float)width / (float)height, 0.1f, 100.0f);
        device.SetProjectionMatrix(projection);
        device.SetViewMatrix(view);
        device.SetFixedFunctionLighting(true, true, 0);
        const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.9f, 0.9f, 0.9f, 1},
                    specular[4] = {1, 1, 1, 1}, emissive[4] = {0, 0, 0, 1}, sky[4] = {0.15f, 0.15f, 0.2f, 1};
        device.SetMaterial(ambient, diffuse, specular, emissive, 0.4f);
        device.SetAmbient(sky);
        VertexLightData key;
        key.type = 1;
        // A w of 0 makes this a direction; the second light has w 1, a place near the sphere, and
        // fades with distance.
        key.position = Vector4f(0.6f, -0.4f, -1.0f, 0);
        key.color = Vector4f(1.0f, 0.7f, 0.4f, 1);
        device.SetLight(0, key);
        VertexLightData fill;
        fill.type = 2;
        fill.position = Vector4f(-1.5f, -1.0f, -4.0f, 1);
        fill.color = Vector4f(0.3f, 0.5f, 1.0f, 1);
        fill.quadAtten = 0.3f;
        device.SetLight(1, fill);
        // Lights 0 and 1 are in use, so the rest are switched off from 2 on.
        device.DisableLights(2);
        world.SetTranslate(Vector3f(0.0f, -0.9f, -5.0f));
        // The matrix only moves the sphere, so its normals keep their length and can be declared
        // unscaled.
        device.SetWorldMatrixAndType(world, kNoScaleTransform);
        VertexChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, kVertexCompVertex);
        bindings.Bind(kShaderChannelNormal, kVertexCompNormal);
        sphere->DrawVBO(bindings, 0, sphereIndices, kPrimitiveTriangles, 0,
                        (uint32_t)(sphereVertices.size() / 6));
    }
};
} // namespace

int main(int argc, char** argv)
{
    int width = 256, height = 256;
    std::string out = "smoke.png";
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // The extra ++i steps over the value and happens only for a size that parses and is in
        // range. Any other, such as 0x100, falls through to the usage message.
        if (option == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
            width > 0 && height > 0 && width <= 4096 && height <= 4096)
            ++i;
        else if (option == "--out" && i + 1 < argc)
            out = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: vorna-gfx-smoke [--size WxH] [--out FILE]\n");
            return 1;
        }
    }
    AttachCurrentThreadToMemoryManager();
    auto context = CreateSurfacelessGLContext();
    std::string error;
    if (!context->Create(2, width, height, error))
    {
        std::fprintf(stderr, "vorna-gfx-smoke: no GL ES context: %s\n", error.c_str());
        return 1;
    }
    // The device needs the GL context made above. The cast below holds because the device just set
    // is the GLES20 one.
    SetGfxDevice(CreateGfxDeviceGLES20());
    GfxDeviceGLES20& device = static_cast<GfxDeviceGLES20&>(GetGfxDevice());
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    std::printf(
        "capabilities: shader level %d, %d lights, %d texture units, max texture %d, %d vertex attributes, "
        "driver %s\n",
        caps.shaderLevel, caps.maxLights, caps.maxTextureUnits, caps.maxTextureSize, caps.maxVertexAttribs,
        caps.driverVersion.c_str());
    bool written = false;
    {
        SmokeScene scene(device);
        scene.Draw(width, height);
        // The first frame also pays for one-time work, so the calls are counted on the second. The
        // observer is removed before the screenshot, whose own calls would otherwise be added.
        SetGlesCallObserver(&CountSmokeCall);
        scene.Draw(width, height);
        SetGlesCallObserver(nullptr);
        // Beyond the draws and their per-draw data: the clear and what switching between the
        // frame's three kinds of drawing needs (programs, vertex inputs, depth after the clear).
        std::printf(
            "second frame: %d draw calls, %d calls for the clear and the program switches, %d GL calls "
            "in all\n",
            s_SmokeDrawCalls, s_SmokeStateCalls, s_SmokeGLCalls);
        std::vector<uint8_t> pixels((size_t)width * height * 4);
        device.CaptureScreenshot(0, 0, width, height, pixels.data());
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = (png_uint_32)width;
        image.height = (png_uint_32)height;
        image.format = PNG_FORMAT_RGBA;
        // The negative stride tells libpng that the first row in memory is the bottom one, the
        // order in which GL reads pixels; a positive one would write the picture upside down.
        written = png_image_write_to_file(&image, out.c_str(), 0, pixels.data(), -width * 4, nullptr) != 0;
    }
    // Comes after the scene has released its buffers and while the context is still there for the
    // device's own clean-up.
    SetGfxDevice(nullptr);
    if (!written)
    {
        std::fprintf(stderr, "vorna-gfx-smoke: could not write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
