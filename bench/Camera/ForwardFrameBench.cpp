// One frame of 2,000 lit, textured cubes with four lights (a directional light and three point
// lights) through the forward loop on Mesa's OpenGL ES 2.0 device (3.0 with VORNA_BENCH_GLES=3): culling,
// queue entries, light choice, sorting, pass set-up and the draws, then waiting for the GPU. The peer in the
// same run is a hand-written GL loop that issues the draw list of the same frame (the same base and additive
// draws, in the same order) with programs of its own: program switches, blending, the per-draw matrices and
// light vectors, buffer binds and the draw. The main thread's CPU time per frame against the peer's;
// heap_allocs_per_frame counts the engine heap's allocations in a steady frame.

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Memory/EngineMemoryManager.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Image/TextureImageServices.h"
#include "Runtime/Textures/Texture2D.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The grid is 50 by 40, so 2,000 cubes. A cube's index is row * 50 + column: row 2, column 7 is
// cube 107. That number is the link between a cube's object name, its entry in the positions list
// and the draws read back from the trace.
constexpr int kFrameBenchColumns = 50;
constexpr int kFrameBenchRows = 40;
// 96 by 64 gives an aspect of 1.5, which the hand-written loop's projection repeats as a literal;
// change one and the other must follow.
constexpr int kFrameBenchWidth = 96;
constexpr int kFrameBenchHeight = 64;

// Answers for exactly one built-in name and returns null for any other. The answer is also null
// until the world has loaded the error shader and stored it here.
class FrameBenchShaderProvider : public IBuiltinShaderProvider
{
  public:
    Shader* shader = nullptr;
    Shader* FindBuiltinShader(const char* name) override
    {
        return std::string(name) == "Internal-ErrorShader.shader" ? shader : nullptr;
    }
};

// What both loops draw: where each cube is and, per draw of the frame, which cube and pass.
struct FrameBenchDraw
{
    // Index into the world's positions, parsed from the object's name in the trace.
    int cube;
    bool additive;
    // A number from 1 to 3, counted from the order of the draws and not read from the trace. Base
    // draws carry one too, but the hand-written loop looks at it for additive draws only.
    int light; // the additive draw's point light
};

// The three point lights (the directional light comes first in the light list).
const Vector3f lightPositions[3] = {{-15, 5, -3}, {0, -6, -3}, {14, 8, -3}};

// Holds the scene that both benchmarks draw. The constructor starts the engine, builds the scene,
// renders it, and turns the trace of one frame into the draw list; the engine benchmark then
// renders the live scene, while the hand-written one replays draws and positions through the same
// GL context.
struct FrameBenchWorld
{
    std::unique_ptr<HostGLContext> context;
    FrameBenchShaderProvider provider;
    TextureImageServices textureImages;
    GfxDevice* device = nullptr;
    // One entry per cube in index order, so a draw finds its cube's place with
    // positions[draw.cube].
    std::vector<Vector3f> positions;
    std::vector<FrameBenchDraw> draws;
    // Set as the constructor's last step. While it is false the device may be null and the draw
    // list empty, so both benchmarks test it before touching anything else.
    bool ready = false;
    // One device per process: the engine's managers are global.
    const int generation =
        std::getenv("VORNA_BENCH_GLES") && std::atoi(std::getenv("VORNA_BENCH_GLES")) == 3 ? 3 : 2;

    // Creates a shader from a source file and enters it in the mapper under the name the parsed
    // text gave it. The name can be read only after SetScriptDefault, and the name index is
    // rebuilt after each entry so that it covers the new shader.
    Shader* LoadShader(ScriptMapper& mapper, const char* file)
    {
        std::string text;
        ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, file), text);
        Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
        shader->SetScriptDefault(text);
        mapper.GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = shader->GetName();
        mapper.GetShaders().RebuildNameIndex();
        return shader;
    }

    // The order matters throughout: memory and class tables before any object, the context before
    // the device, the device before shaders, textures and meshes, and the whole scene before the
    // traced frame.
    FrameBenchWorld()
    {
        AttachCurrentThreadToMemoryManager();
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        // The class callbacks run between creating the message table and building it, so whatever
        // they register with it is there when it is built.
        CreateMessageDispatchTable();
        CallClassInitCallbacks();
        BuildMessageDispatchTable();
        context = CreateSurfacelessGLContext();
        std::string error;
        // On failure the constructor stops with ready still false; the benchmarks then skip
        // themselves instead of crashing on a null device.
        if (!context->Create(generation, kFrameBenchWidth, kFrameBenchHeight, error))
            return;
        // The engine is given the address of a member, here and for the shader provider below, so
        // the world has to outlive every use of the device.
        SetTextureImages(&textureImages);
        device = generation == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
        SetGfxDevice(device);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kFrameBenchWidth, kFrameBenchHeight));

        ScriptMapper* mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
        SetManagerInTable(kScriptMapperSlot, mapper);
        // The error shader is loaded first because the provider hands it out, and its pointer must
        // be filled in before the provider is installed.
        provider.shader = LoadShader(*mapper, "Internal-ErrorShader.shader");
        InstallBuiltinShaderProvider(&provider);
        LoadShader(*mapper, "VertexLit.shader");
        Shader* lit = LoadShader(*mapper, "Lit-Diffuse.shader");

        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
        // i counts bytes, four to a texel. Every fourth byte is alpha, 255; the others change
        // every 8 bytes, so each row has stripes two texels wide: 60, 220, 60, 220. A row is 32
        // bytes, a whole number of stripe pairs, so all rows are alike.
        for (int i = 0; i < 64 * 4; ++i)
            texture->GetRawImageData()[i] = (uint8_t)((i % 4 == 3) ? 255 : ((i / 8) % 2 ? 220 : 60));
        texture->Apply(false, false);
        Material* materials[4];
        // Four materials share one shader and one texture and differ only in colour: red rises
        // from 0.5 to 0.95 while blue falls from 1 to 0.55.
        for (int m = 0; m < 4; ++m)
        {
            materials[m] = Material::CreateMaterial(lit, 0);
            materials[m]->SetTexture(FastPropertyName::GetID("_MainTex"), texture);
            materials[m]->SetColor(FastPropertyName::GetID("_Color"),
                                   ColorRGBAf(0.5f + 0.15f * m, 0.8f, 1.0f - 0.15f * m, 1));
        }

        Mesh* cube = CreateObjectFromCode<Mesh>();
        // Each face is its normal followed by two edge directions whose cross product is that
        // normal, so all six faces wind the same way.
        const Vector3f faces[6][3] = {
            {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        std::vector<Vector3f> points, normals;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        for (const auto& face : faces)
        {
            // Index of the face's first corner. Corners are not shared between faces, since each
            // face needs its own normal: 24 vertices and 36 indices in all. The third face starts
            // at 8 and adds 8, 9, 10 and 8, 10, 11.
            const uint32_t first = (uint32_t)points.size();
            for (const auto& corner : corners)
            {
                // Normal plus or minus both edges, halved, gives a cube of side 1 around the
                // origin. For the first face, corner (-1, -1) becomes (0.5, -0.5, 0.5).
                points.push_back((face[0] + face[1] * corner[0] + face[2] * corner[1]) * 0.5f);
                normals.push_back(face[0]);
                uvs.push_back(Vector2f((corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f));
            }
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        cube->SetVertices(points.data(), (uint32_t)points.size());
        cube->SetNormals(normals.data(), (uint32_t)normals.size());
        cube->SetUv(0, uvs.data(), (uint32_t)uvs.size());
        cube->SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
        cube->RecalculateBounds();

        GameObject* cameraObject = CreateGameObjectWithComponents("Camera", {"Transform", "Camera", nullptr});
        // Far enough back for the whole grid: with a 60 degree field of view and an aspect of 1.5,
        // the view at distance 42 reaches about 24.2 up and 36.4 sideways, and the cube centres go
        // no further than 24 and 30.
        cameraObject->QueryTransform()->SetPosition(Vector3f(0, 0, -42));
        Camera* camera = static_cast<Camera*>(cameraObject->FindComponentOfExactClass(Camera::kClassID));
        camera->SetRenderingPath(kRenderPathForward);
        camera->SetClearFlags(kClearSolidColor);
        for (int row = 0; row < kFrameBenchRows; ++row)
            for (int column = 0; column < kFrameBenchColumns; ++column)
            {
                const int index = row * kFrameBenchColumns + column;
                // Unit cubes 1.2 apart leave gaps of 0.2, and the depth steps through 0, 1 and 2
                // along rows and columns. Cube 0 is at (-30, -24, 0).
                const Vector3f position((column - kFrameBenchColumns / 2) * 1.2f,
                                        (row - kFrameBenchRows / 2) * 1.2f, (float)((column + row) % 3));
                positions.push_back(position);
                // The trace parser looks for this "c" and number, so the prefix must stay in step
                // with the text it searches for. The other objects' names begin with capitals and
                // cannot match.
                const std::string name = "c" + std::to_string(index);
                GameObject* object = CreateGameObjectWithComponents(
                    name.c_str(), {"Transform", "MeshFilter", "MeshRenderer", nullptr});
                object->QueryTransform()->SetPosition(position);
                static_cast<MeshFilter*>(object->FindComponentOfExactClass(MeshFilter::kClassID))
                    ->SetSharedMesh(cube);
                MeshRenderer* renderer =
                    static_cast<MeshRenderer*>(object->FindComponentOfExactClass(MeshRenderer::kClassID));
                renderer->SetMaterialCount(1);
                // Materials change in blocks of 4 rows by 5 columns, so neighbours mostly share
                // one: row 0, column 7 gets (0 + 1) % 4, material 1.
                renderer->SetMaterial(PPtr<Material>(materials[(row / 4 + column / 5) % 4]), 0);
            }
        RenderSettings* renderSettings = CreateObjectFromCode<RenderSettings>();
        SetManagerInTable(kRenderSettingsSlot, renderSettings);
        GameObject* sun = CreateGameObjectWithComponents("Sun", {"Transform", "Light", nullptr});
        Quaternionf rotation;
        // The sun shines along (0.3, -1, 0.6). The hand-written loop uses the negated vector,
        // which points towards the light.
        LookRotationToQuaternion(Vector3f(0.3f, -1, 0.6f), Vector3f(0, 1, 0), rotation);
        sun->QueryTransform()->SetRotation(rotation);
        static_cast<Light*>(sun->FindComponentOfExactClass(Light::kClassID))->SetType(kLightDirectional);
        for (const Vector3f& position : lightPositions)
        {
            GameObject* lamp = CreateGameObjectWithComponents("Lamp", {"Transform", "Light", nullptr});
            lamp->QueryTransform()->SetPosition(position);
            Light* light = static_cast<Light*>(lamp->FindComponentOfExactClass(Light::kClassID));
            light->SetType(kLightPoint);
            // The lamps hang at z = -3, so a range of 9 reaches a circle of radius about 8.5 in
            // the plane z = 0. Only cubes near a lamp are within reach, and the draw list is
            // therefore far from three additive draws per cube.
            light->SetRange(9.0f);
            light->SetColor(ColorRGBAf(1, 0.75f, 0.5f, 1));
            light->SetIntensity(2.0f);
        }
        // The hand-written loop draws object by object, so the frame it copies is unbatched.
        GetRenderLoopSettings().enableDynamicBatching = false;
        // One frame is rendered before the traced one, so the new objects' updates are already
        // applied and first-frame work is done when the trace begins.
        CompletePendingRenderUpdates();
        GetRenderManager().RenderCameras();

        // The frame's draw list, for the hand-written loop.
        std::string trace;
        // The trace is written into the local string, so it must be ended before the string is
        // parsed and goes out of scope.
        BeginRenderLoopTrace(&trace);
        GetRenderManager().RenderCameras();
        EndRenderLoopTrace();
        std::istringstream lines(trace);
        int lastBase = -1, additiveOfCube = 0;
        for (std::string line; std::getline(lines, line);)
        {
            // Only lines that start with "draw " and name a cube are kept; rfind with position 0
            // is a starts-with test.
            const size_t at = line.find("object=c");
            if (line.rfind("draw ", 0) != 0 || at == std::string::npos)
                continue;
            FrameBenchDraw draw;
            // Skips the 8 characters of "object=c"; stoi then stops at the first character that is
            // not a digit.
            draw.cube = std::stoi(line.substr(at + 8));
            draw.additive = line.find("mode=FORWARDADD") != std::string::npos;
            // Counts the additive draws that follow a cube's own base draw; a base draw, or an
            // additive draw of another cube, resets it to 0.
            additiveOfCube = draw.cube == lastBase && draw.additive ? additiveOfCube + 1 : 0;
            if (!draw.additive)
                lastBase = draw.cube;
            // Traced through: a base draw gets 1, then the additive draws after it get 2, 3 and 1
            // again. An additive draw whose cube is not the last base draw's gets 1. The result
            // always fits the three lamp positions.
            draw.light = 1 + additiveOfCube % 3;
            draws.push_back(draw);
        }
        ready = true;
    }
};

// Whichever benchmark runs first builds the world. Both call this ahead of their timing loop, so
// the set-up is not measured.
FrameBenchWorld& GetFrameBenchWorld()
{
    // Kept to the end of the process, as the driver is.
    static FrameBenchWorld* world = new FrameBenchWorld();
    return *world;
}

// Argument 1: the same frame with dynamic batching, against argument 0 (object by object, the
// frame the hand-written loop copies).
void BM_ForwardFrameOf2000LitCubes(benchmark::State& state)
{
    FrameBenchWorld& world = GetFrameBenchWorld();
    if (!world.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    // A global setting, so it is put back to false after the loop and does not carry over into
    // whatever runs next.
    GetRenderLoopSettings().enableDynamicBatching = state.range(0) != 0;
    EngineMemoryManager& memory = GetMemoryManager();
    uint64_t allocations = 0;
    GfxDeviceStats stats;
    for (auto _ : state)
    {
        const uint64_t before = memory.GetHeapAllocationCount();
        // Cleared every frame, so the copy taken at the end of the loop body describes the last
        // frame alone and not a running total.
        world.device->GetFrameStats().ResetCounters();
        CompletePendingRenderUpdates();
        GetRenderManager().RenderCameras();
        // Waits for the GPU, as glFinish does in the hand-written loop, so both times cover
        // finished frames.
        world.device->FinishRendering();
        allocations += memory.GetHeapAllocationCount() - before;
        stats = world.device->GetFrameStats();
    }
    GetRenderLoopSettings().enableDynamicBatching = false;
    // The length of the traced, unbatched list, the same for both arguments; the device's own
    // count beside it shows what batching saved.
    state.counters["draws_per_frame"] = (double)world.draws.size();
    state.counters["device_draw_calls"] = stats.drawCalls;
    state.counters["batched_objects"] = stats.batchedDrawCalls;
    state.counters["gles"] = world.generation;
    // An average over all measured frames, with no warm-up left out: 30 allocations in the first
    // of 100 frames and none later would read 0.3.
    state.counters["heap_allocs_per_frame"] = (double)allocations / (double)state.iterations();
}

GLuint CompileFrameBenchShader(GLenum type, const char* text)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint LinkFrameBenchProgram(const char* vertex, const char* fragment)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, CompileFrameBenchShader(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, CompileFrameBenchShader(GL_FRAGMENT_SHADER, fragment));
    // Attribute locations take effect only at the next link, so they are bound first. The numbers
    // 0, 1 and 2 are the ones the draw loop passes to glVertexAttribPointer.
    glBindAttribLocation(program, 0, "p");
    glBindAttribLocation(program, 1, "n");
    glBindAttribLocation(program, 2, "uv");
    glLinkProgram(program);
    return program;
}

void BM_HandWrittenFrameOfTheSameDraws(benchmark::State& state)
{
    FrameBenchWorld& world = GetFrameBenchWorld();
    if (!world.ready)
    {
        state.SkipWithError("no GL context");
        return;
    }
    // The GL calls below act on the current context, so the world's context is made current before
    // any of them.
    world.context->MakeCurrent();
    // lightPos.w picks the kind of light: at 0 the vector l is lightPos itself, a direction; at 1
    // the vertex's world position is subtracted, giving the vector to a point light.
    const char* vertex = "uniform highp mat4 mvp; uniform highp mat4 world; uniform highp vec4 lightPos;\n"
                         "attribute highp vec4 p; attribute mediump vec3 n; attribute highp vec2 uv;\n"
                         "varying highp vec2 t; varying mediump vec3 wn; varying highp vec3 l;\n"
                         "void main() { gl_Position = mvp * p; t = uv; wn = (world * vec4(n, 0.0)).xyz;\n"
                         "  l = lightPos.xyz - (world * p).xyz * lightPos.w; }";
    const char* fragment = "uniform sampler2D tex; uniform lowp vec4 color; uniform lowp vec4 lightColor;\n"
                           "varying highp vec2 t; varying mediump vec3 wn; varying highp vec3 l;\n"
                           "void main() { gl_FragColor = texture2D(tex, t) * color * lightColor *\n"
                           "  max(dot(normalize(wn), normalize(l)), 0.0); }";
    const GLuint program = LinkFrameBenchProgram(vertex, fragment);
    const GLint mvpLocation = glGetUniformLocation(program, "mvp");
    const GLint worldLocation = glGetUniformLocation(program, "world");
    const GLint lightPosLocation = glGetUniformLocation(program, "lightPos");
    const GLint colorLocation = glGetUniformLocation(program, "color");
    const GLint lightColorLocation = glGetUniformLocation(program, "lightColor");
    // A cube with positions, normals and texture coordinates, as the engine's.
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    for (int face = 0; face < 6; ++face)
    {
        for (int corner = 0; corner < 4; ++corner)
        {
            // Eight floats per vertex: position, normal, texture coordinates. That is 32 bytes,
            // with the parts at offsets 0, 12 and 24, as the attribute pointers expect. The
            // totals, 24 vertices and 36 indices, equal those of the engine's cube.
            const float v[8] = {(float)(corner & 1), (float)(corner >> 1), (float)face, 0, 0, 1, 0, 0};
            vertices.insert(vertices.end(), v, v + 8);
        }
        const uint16_t b = (uint16_t)(face * 4);
        indices.insert(indices.end(),
                       {b, (uint16_t)(b + 1), (uint16_t)(b + 2), b, (uint16_t)(b + 2), (uint16_t)(b + 3)});
    }
    GLuint buffers[2], texture;
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<uint8_t> pixels(8 * 8 * 4, 200);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only mip level 0 is uploaded, and GL's default minifying filter reads mipmaps; without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glViewport(0, 0, kFrameBenchWidth, kFrameBenchHeight);
    glEnable(GL_DEPTH_TEST);
    glUseProgram(program);
    Matrix4x4f projection, view, viewProjection, worldMatrix, mvp;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    // Moves the cubes from z = 0 to 2 to z = -42 to -40, in front of a GL camera that looks down
    // the negative z axis.
    view.SetTranslate(Vector3f(0, 0, -42));
    // Fixed for the whole run, so each draw needs just one further multiplication, by its cube's
    // world matrix.
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    for (auto _ : state)
    {
        glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Mirrors the GL blend state, which is off at the start of each frame because the end of
        // the loop body switches it off.
        bool blending = false;
        for (const FrameBenchDraw& draw : world.draws)
        {
            // State changes only when the kind of draw does: base, additive, additive, base costs
            // two switches, not four.
            if (draw.additive != blending)
            {
                blending = draw.additive;
                if (blending)
                {
                    glEnable(GL_BLEND);
                    // Adds the light to what the base draw left in the colour buffer. Depth writes
                    // are off because the base draws have already written the depth.
                    glBlendFunc(GL_ONE, GL_ONE);
                    glDepthMask(GL_FALSE);
                }
                else
                {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            const Vector3f lightPosition =
                draw.additive ? lightPositions[draw.light - 1] : Vector3f(-0.3f, 1, -0.6f);
            worldMatrix.SetTranslate(world.positions[(size_t)draw.cube]);
            MultiplyMatrices4x4(&viewProjection, &worldMatrix, &mvp);
            glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.GetPtr());
            glUniformMatrix4fv(worldLocation, 1, GL_FALSE, worldMatrix.GetPtr());
            // The fourth component is the w that the vertex shader reads: 1 for a lamp, 0 for the
            // sun's direction.
            const float position[4] = {lightPosition.x, lightPosition.y, lightPosition.z,
                                       draw.additive ? 1.0f : 0.0f};
            glUniform4fv(lightPosLocation, 1, position);
            glUniform4f(colorLocation, 1, 1, 1, 1);
            glUniform4f(lightColorLocation, 2.0f, 1.5f, 1.0f, 1);
            // Texture and buffers are the same for every draw but are bound each time, so the
            // binds count in the per-draw cost.
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
            // Must come before the attribute pointers, which record the array buffer bound at the
            // time of the call.
            glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (const void*)0);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (const void*)12);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (const void*)24);
            // With an element buffer bound, the null pointer is an offset of 0 into it. The index
            // type matches the 16-bit indices uploaded above.
            glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
        }
        glDisable(GL_BLEND);
        // glClear respects the depth mask. If a frame ended on an additive draw and the mask
        // stayed off, the next frame's clear would leave the old depth in place.
        glDepthMask(GL_TRUE);
        glFinish();
    }
    state.counters["draws_per_frame"] = (double)world.draws.size();
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &texture);
    // The program is still current here, so GL only marks it and frees it once it is no longer in
    // use.
    glDeleteProgram(program);
}
} // namespace

// Argument 0 is the run to hold against the hand-written loop, since that loop copies the
// unbatched frame. Real time makes the wait for the GPU count.
BENCHMARK(BM_ForwardFrameOf2000LitCubes)
    ->ArgName("batched")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HandWrittenFrameOfTheSameDraws)->Unit(benchmark::kMillisecond)->UseRealTime();
