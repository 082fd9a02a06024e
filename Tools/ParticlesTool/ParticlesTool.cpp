// vorna-particles: the particle systems outside the player.
//
//   sim [--frames N] [--dt S] [--workers N] [--systems N]
//       steps a scene of varied systems (Scenes/ParticleScenes.h) on a job scheduler of N workers
//       (0: on this thread) and prints, every 60 frames and at the end, the live particles, their
//       bounds and a 64-bit FNV-1a checksum of every array; the lines are the same for any N.
//   render --mode billboard|stretch|horizontal|vertical|mesh --out F.png [--frame N] [--sheet]
//          [--fade] [--size WxH] [--shaders DIR]
//       draws the tilted fountain after N frames of 1/30 s on Mesa's OpenGL ES 2.0 device with the
//       sample "Particles/Alpha Blended" shader (read from DIR, the sample shaders by default)
//       and writes the frame as a PNG.
//
// Exit status 1 on a bad argument, a missing context or shader, or a file not written.

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Image/TextureImageServices.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/ParticlesTool/Scenes/ParticleScenes.h"

#include <png.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Supplies gravity to the particle systems without a physics module. Both commands declare it
// before the ModuleInstaller that registers it, so it is destroyed after the installer.
class FixedGravity : public IPhysics
{
  public:
    Vector3f GetGravity() const override { return Vector3f(0.0f, -9.81f, 0.0f); }
};

// Brings up the object system. Both commands call it once, after their options are accepted and
// before they create an object. The order matters: classes are registered before the registry is
// initialized, and the message table is created before the class callbacks run and built after
// them.
void StartEngineCore()
{
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CreateMessageDispatchTable();
    CallClassInitCallbacks();
    BuildMessageDispatchTable();
}

int Usage()
{
    std::fprintf(stderr, "usage: vorna-particles sim [--frames N] [--dt S] [--workers N] [--systems N]\n"
                         "       vorna-particles render --mode billboard|stretch|horizontal|vertical|mesh "
                         "--out F.png [--frame N] [--sheet] [--fade] [--size WxH] [--shaders DIR]\n");
    return 1;
}

// Accepts text only if all of it is a decimal number within low..high. An empty text stops at its
// first character and "12x" stops at the x, so both fail. strtol clamps a number too large for
// long to the limit of long, which the range test then refuses. On failure out keeps its value.
bool ParseInt(const char* text, int low, int high, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high)
        return false;
    out = int(value);
    return true;
}

// Builds the scene, steps it and prints a line for each report. The defaults run 300 frames of
// 1/30 s, ten seconds, with reports at frames 60, 120, 180, 240 and 300; with --frames 100 they
// come at 60 and 100.
int RunSimulation(int argc, char** argv)
{
    int frames = 300, workers = 0, systems = 16;
    float dt = 1.0f / 30.0f;
    // Each option here takes a value, so the loop moves by two. An option at the very end has no
    // value and is reported as bad.
    for (int i = 2; i < argc; i += 2)
    {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (ok && option == "--frames")
            ok = ParseInt(value, 1, 1000000, frames);
        else if (ok && option == "--workers")
            ok = ParseInt(value, 0, 128, workers);
        else if (ok && option == "--systems")
            ok = ParseInt(value, 1, 4096, systems);
        else if (ok && option == "--dt")
        {
            char* end = nullptr;
            dt = std::strtof(value, &end);
            // NaN fails the first comparison with dt and infinity the second, so neither reaches
            // the simulation.
            ok = end != value && *end == '\0' && dt > 0.0f && dt <= 1.0f;
        }
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "vorna-particles sim: bad option '%s'\n", option.c_str());
            return Usage();
        }
    }
    StartEngineCore();
    FixedGravity gravity;
    ModuleInstaller standIns;
    // Gravity is in place before the first system is created.
    standIns.Provide(&SetIPhysics, static_cast<IPhysics*>(&gravity));
    std::vector<ParticleSystem*> scene;
    for (int i = 0; i < systems; ++i)
    {
        GameObject* gameObject =
            CreateGameObjectWithComponents("Sim", {"Transform", "ParticleSystem", nullptr});
        // Lays the systems out in rows of eight, 2 units apart. Integer division gives the row:
        // system 10 lands at x = 4, z = 2.
        gameObject->QueryTransform()->SetPosition(Vector3f(float(i % 8) * 2.0f, 0.0f, float(i / 8) * 2.0f));
        auto* system =
            static_cast<ParticleSystem*>(gameObject->FindComponentOfExactClass(ParticleSystem::kClassID));
        ConfigureSimulationSystem(*system, i);
        // Stops and empties the system, then seeds its generator again before playing, so each run
        // starts from the seed in the settings and not from what happened during creation.
        system->Stop();
        system->Clear(true);
        system->GetInitialModule().Reseed(system->GetSettings());
        system->Play();
        scene.push_back(system);
    }
    // With 0 workers the pointer stays null and is passed on as such in every frame.
    std::unique_ptr<JobScheduler> scheduler =
        workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
    for (int frame = 1; frame <= frames; ++frame)
    {
        StepParticleFrames(1, dt, scheduler.get());
        // The bounds and the checksum are worked out only on frames that print.
        if (frame % 60 != 0 && frame != frames)
            continue;
        // The renderers take their new boxes, as before the player's cameras render.
        CompletePendingRenderUpdates();
        size_t live = 0;
        // The hash of one system is the starting value for the next, so a single number covers the
        // whole scene and depends on the order of the systems.
        uint64_t hash = kFnv1aOffsetBasis;
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        // The box starts inside out, so the first system with particles replaces both corners. If
        // nothing is alive it prints as inf to -inf.
        Vector3f low(kInfinity, kInfinity, kInfinity), high(-kInfinity, -kInfinity, -kInfinity);
        for (ParticleSystem* system : scene)
        {
            live += system->GetParticleCount();
            hash = ChecksumParticles(system->GetParticles(), hash);
            // A system without live particles adds nothing to the bounds, though it still takes
            // part in the checksum.
            if (system->GetParticleCount() > 0)
            {
                // World bounds of the renderer's box.
                const AABB world = system->GetRenderer()->GetWorldAABB();
                // The box is stored as center and half size: center (2, 1, 0) with extent (1, 1,
                // 1) spans (1, 0, -1) to (3, 2, 1).
                low = Min(low, world.m_Center - world.m_Extent);
                high = Max(high, world.m_Center + world.m_Extent);
            }
        }
        std::printf("frame %d: live %zu bounds (%.3f %.3f %.3f)-(%.3f %.3f %.3f) checksum %016" PRIx64 "\n",
                    frame, live, low.x, low.y, low.z, high.x, high.y, high.z, hash);
    }
    // This closing line names the worker count, so leave it out when comparing the output of runs
    // with different workers.
    std::printf("%d systems, %d workers\n", systems, workers);
    // The jobs are synced while the scheduler, the gravity object and the installer still exist;
    // all three are destroyed on return.
    ParticleSystem::SyncJobs();
    return 0;
}

// Takes 8-bit RGBA rows, bottom row first. The negative stride tells libpng that the rows run
// upwards, so no flipped copy is needed; a width of 192 gives -768. The data pointer is still the
// start of the buffer.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomFirst)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, bottomFirst.data(), -width * 4, nullptr) != 0;
}

// Answers for the error shader alone and gives null for any other name. errorShader has to be set
// before the provider is installed, or that lookup gives null as well.
class ToolShaderProvider : public IBuiltinShaderProvider
{
  public:
    Shader* errorShader = nullptr;
    Shader* FindBuiltinShader(const char* name) override
    {
        return std::strcmp(name, "Internal-ErrorShader.shader") == 0 ? errorShader : nullptr;
    }
};

// Builds a shader object from the source text in a file. Null means the file could not be read,
// and the message is already printed.
Shader* LoadShader(const std::string& folder, const char* file)
{
    std::string text;
    if (!ReadFileToString(JoinPaths(folder, file), text))
    {
        std::fprintf(stderr, "vorna-particles render: cannot read %s\n", JoinPaths(folder, file).c_str());
        return nullptr;
    }
    Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    shader->SetScriptDefault(text);
    return shader;
}

// Parses the options, then sets things up in order of dependence: engine, GL context, device,
// shaders, managers, camera, fountain. Only then does it step the particles, render once and read
// the frame back.
int RunRender(int argc, char** argv)
{
    std::string out, shaders = VORNA_SAMPLE_SHADER_DIR;
    int mode = -1, frames = 45, width = 192, height = 128;
    bool sheet = false, fade = false;
    // --sheet and --fade stand alone, so the loop moves by one, and an option with a value skips
    // that value at the end of the body.
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (option == "--sheet")
        {
            sheet = true;
            continue;
        }
        if (option == "--fade")
        {
            fade = true;
            continue;
        }
        if (value == nullptr)
            ok = false;
        else if (option == "--out")
            out = value;
        else if (option == "--shaders")
            shaders = value;
        else if (option == "--frame")
            ok = ParseInt(value, 0, 100000, frames);
        else if (option == "--size")
            ok = std::sscanf(value, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 &&
                 width <= 4096 && height <= 4096;
        else if (option == "--mode")
        {
            // The position in this list is the render mode itself, passed to the renderer and
            // compared with kParticleRenderMesh below. The order must therefore match the
            // renderer's constants.
            static const char* const kModes[] = {"billboard", "stretch", "horizontal", "vertical", "mesh"};
            for (int m = 0; m < 5; ++m)
                if (std::strcmp(value, kModes[m]) == 0)
                    mode = m;
            ok = mode >= 0;
        }
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "vorna-particles render: bad option '%s'\n", option.c_str());
            return Usage();
        }
        ++i;
    }
    // --mode and --out have no default and must be given.
    if (mode < 0 || out.empty())
        return Usage();

    StartEngineCore();
    Shadeline::InitializeShadeline();
    std::string error;
    std::unique_ptr<HostGLContext> context = CreateSurfacelessGLContext();
    if (!context->Create(2, width, height, error))
    {
        std::fprintf(stderr, "vorna-particles render: no GL context: %s\n", error.c_str());
        return 1;
    }
    // The context must be current before the device is created, because OpenGL calls need one.
    context->MakeCurrent();
    TextureImageServices images;
    FixedGravity gravity;
    ModuleInstaller standIns;
    standIns.Provide(&SetTextureImages, static_cast<ITextureImages*>(&images));
    GfxDevice* device = CreateGfxDeviceGLES20();
    SetGfxDevice(device);
    device->SetViewport(0, 0, width, height);
    GetRenderManager().SetWindowRect(Rectf(0, 0, float(width), float(height)));
    ToolShaderProvider provider;
    // The error shader is loaded and its provider installed first, so a lookup for it while the
    // particle shader loads finds it.
    provider.errorShader = LoadShader(shaders, "Internal-ErrorShader.shader");
    InstallBuiltinShaderProvider(&provider);
    Shader* shader = LoadShader(shaders, "Particle-AlphaBlended.shader");
    // LoadShader has already said which file is missing.
    if (provider.errorShader == nullptr || shader == nullptr)
        return 1;
    RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
    SetManagerInTable(kRenderSettingsSlot, settings);
    standIns.Provide(&SetIPhysics, static_cast<IPhysics*>(&gravity));

    GameObject* cameraObject = CreateGameObjectWithComponents("Camera", {"Transform", "Camera", nullptr});
    Quaternionf rotation;
    const Vector3f eye(0.0f, 1.5f, -5.0f), target(0.0f, 1.3f, 0.0f);
    // The camera looks along target - eye, (0, -0.2, 5): forward along Z and slightly down.
    LookRotationToQuaternion(target - eye, Vector3f(0, 1, 0), rotation);
    cameraObject->QueryTransform()->SetPositionAndRotation(eye, rotation);
    Camera& camera = *static_cast<Camera*>(cameraObject->FindComponentOfExactClass(Camera::kClassID));
    camera.SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.15f, 1.0f));
    camera.SetClearFlags(kClearSolidColor);

    // The 4 by 2 layout must match the tile counts set by AddSheetAnimation. It gives a 64 by 32
    // image; without --sheet it is a single 16 by 16 spot.
    Texture2D* texture = sheet ? MakeParticleSpotTexture(4, 2, 16) : MakeParticleSpotTexture(1, 1, 16);
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetTexture(FastPropertyName::GetID("_MainTex"), texture);
    GameObject* fountain = MakeFountainObject(material, mode);
    auto* system =
        static_cast<ParticleSystem*>(fountain->FindComponentOfExactClass(ParticleSystem::kClassID));
    // The fountain is already playing here, but the first step comes later, so both modules act
    // from the first frame.
    if (sheet)
        AddSheetAnimation(*system);
    if (fade)
        AddFadeOut(*system);
    // Mesh mode needs a mesh to draw: a cube of side 1 around the origin, with eight shared
    // corners and two triangles per face. All twelve are wound the same way as seen from outside;
    // keep that when editing the indices, or culling would treat the faces differently.
    Mesh* cube = nullptr;
    if (mode == kParticleRenderMesh)
    {
        cube = CreateObjectFromCode<Mesh>();
        const Vector3f corners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                     {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                     {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
        const uint32_t triangles[36] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        3, 6, 2, 3, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
        cube->SetVertices(corners, 8);
        cube->SetIndices(0, triangles, 36, kMeshTopologyTriangles);
        system->GetRenderer()->SetMesh(0, PPtr<Mesh>(cube));
        // Follows SetMesh, so the cache is made from the cube.
        system->GetRenderer()->RebuildMeshCache();
    }
    // The default of 45 frames is 1.5 s of simulation. With --frame 0 nothing is stepped.
    StepParticleFrames(frames, 1.0f / 30.0f);
    // Must come before RenderCameras, so that the camera works with the boxes of the last step.
    CompletePendingRenderUpdates();
    GetRenderManager().RenderCameras();
    // Four bytes per pixel: 98304 for the default 192 by 128. The rows go to WritePng as captured,
    // without a flip.
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    device->CaptureScreenshot(0, 0, width, height, pixels.data());
    if (!WritePng(out, width, height, pixels))
    {
        std::fprintf(stderr, "vorna-particles render: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu particles after %d frames; wrote %s\n", system->GetParticleCount(), frames, out.c_str());
    return 0;
}
} // namespace

// Both commands read their options from argv[2] on, and what they return is the exit status.
int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "sim")
        return RunSimulation(argc, argv);
    if (command == "render")
        return RunRender(argc, argv);
    return Usage();
}
