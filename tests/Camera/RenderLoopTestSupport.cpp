/*
 * Builds the scene that render-loop tests draw, tears it down again, and compares what was drawn
 * with golden PNG and trace files. SetUp makes a context shared by the whole process current and
 * installs a device, shader services and managers in global places. The Make and Add helpers
 * create objects and pass them to Keep, and TearDown destroys those newest first before it clears
 * or restores the globals. A test draws with RenderFrame or RenderTrace, after which ReadFrame and
 * the Expect methods look at the result.
 */
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraShaderRenderServices.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/Image/TextureImageServices.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace
{
std::unique_ptr<HostGLContext> s_RenderLoopTestContext;
std::string s_RenderLoopTestContextError;
TextureImageServices s_RenderLoopTestTextureImages;
// The scene's fog, the passes' stencil and grab passes, as the player's cameras module answers.
CameraShaderRenderServices s_RenderLoopTestShaderRenderServices;

// Tries to create the context once per process. After a failure the stored error is not empty, so
// later calls skip the creation and report the same error; that is why a failed Create without a
// message gets the text "no context".
bool EnsureRenderLoopTestContext(std::string& error)
{
    if (!s_RenderLoopTestContext && s_RenderLoopTestContextError.empty())
    {
        auto context = CreateSurfacelessGLContext();
        if (context->Create(GetTestGlesApi(), kRenderGoldenWidth, kRenderGoldenHeight,
                            s_RenderLoopTestContextError))
            s_RenderLoopTestContext = std::move(context);
        else if (s_RenderLoopTestContextError.empty())
            s_RenderLoopTestContextError = "no context";
    }
    error = s_RenderLoopTestContextError;
    return s_RenderLoopTestContext != nullptr;
}

// Knows a single shader name and answers null for others. The pointer is filled by SetUp and
// emptied by TearDown, so between tests even the known name gives null.
class RenderLoopTestShaderProvider : public IBuiltinShaderProvider
{
  public:
    Shader* shader = nullptr;
    Shader* FindBuiltinShader(const char* name) override
    {
        return std::string(name) == "Internal-ErrorShader.shader" ? shader : nullptr;
    }
};
RenderLoopTestShaderProvider s_RenderLoopTestShaderProvider;
} // namespace

void MakeRenderLoopTestCube(Mesh& mesh)
{
    // Each row holds a face's normal, its right axis and its up axis, with right x up equal to the
    // normal. This keeps the winding of the triangles the same for the six faces, seen from
    // outside.
    const Vector3f faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                  {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                  {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> triangles;
    // Faces do not share vertices: a corner of the cube belongs to three faces and needs a
    // different normal and UV in each.
    for (const auto& face : faces)
    {
        const uint32_t first = (uint32_t)positions.size();
        for (const auto& corner : corners)
        {
            // The sum reaches one unit from the centre on each axis, so half of it gives edges of
            // length 1. The first face with corner (-1, -1) gives (1, -1, 1) * 0.5 = (0.5, -0.5,
            // 0.5).
            positions.push_back((face[0] + face[1] * corner[0] + face[2] * corner[1]) * 0.5f);
            normals.push_back(face[0]);
            uvs.push_back(Vector2f((corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f));
        }
        // Splits the quad along the diagonal from its first to its third corner. The second face
        // starts at vertex 4 and gives 4, 5, 6 and 4, 6, 7.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mesh.SetVertices(positions.data(), (uint32_t)positions.size());
    mesh.SetNormals(normals.data(), (uint32_t)normals.size());
    mesh.SetUv(0, uvs.data(), (uint32_t)uvs.size());
    mesh.SetIndices(0, triangles.data(), (uint32_t)triangles.size(), kMeshTopologyTriangles);
    mesh.RecalculateBounds();
}

namespace
{
bool WriteRenderLoopPng(const std::string& path, int width, int height,
                        const std::vector<uint8_t>& bottomFirst)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = PNG_FORMAT_RGBA;
    // A negative row stride tells libpng that the first row in memory is the bottom of the
    // picture, so a bottom-first frame stands upright in the PNG. The stride counts components,
    // here bytes: 96 pixels give -384.
    return png_image_write_to_file(&image, path.c_str(), 0, bottomFirst.data(), -width * 4, nullptr) != 0;
}

// Returns the pixels bottom row first, as ReadFrame does, so both can be compared index by index.
// When decoding fails late, width and height are already set, so only the returned value tells
// whether the pixels count.
bool ReadRenderLoopPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& bottomFirst)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Must stand between the two libpng calls: the first one fills in the file's own format, and
    // the second converts to the format found here. PNG_IMAGE_SIZE also depends on it, so setting
    // it later would size the buffer for other pixels.
    image.format = PNG_FORMAT_RGBA;
    width = (int)image.width;
    height = (int)image.height;
    bottomFirst.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bottomFirst.data(), -width * 4, nullptr))
    {
        png_image_free(&image);
        return false;
    }
    return true;
}

// Only the exact text "1" switches to rewriting; an unset variable or a value such as "0" or
// "true" leaves the comparison on.
bool UpdatingRenderLoopGoldens()
{
    const char* update = std::getenv("VORNA_UPDATE_GOLDENS");
    return update != nullptr && std::string(update) == "1";
}
} // namespace

bool CurrentCameraRects::GetWindowRect(int rect[4])
{
    rect[0] = rect[1] = 0;
    rect[2] = kRenderGoldenWidth;
    rect[3] = kRenderGoldenHeight;
    return true;
}

// Returns false and leaves rect untouched while no camera is current.
bool CurrentCameraRects::GetCurrentCameraPixelRect(int rect[4])
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    const Rectf pixels = camera->GetPixelRect();
    // Adding 0.5 before the cast rounds to the nearest whole pixel for values that are not
    // negative: 57.6 becomes 58, and 38.4 becomes 38.
    rect[0] = (int)(pixels.x + 0.5f);
    rect[1] = (int)(pixels.y + 0.5f);
    rect[2] = (int)(pixels.width + 0.5f);
    rect[3] = (int)(pixels.height + 0.5f);
    return true;
}

void RenderLoopTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(EnsureRenderLoopTestContext(error)) << error;
    // GL calls need a current context, so this comes before the device is made and its viewport
    // set.
    s_RenderLoopTestContext->MakeCurrent();
    // Each setter hands back what was installed before; TearDown needs both values to restore
    // them.
    m_PreviousTextureImages = SetTextureImages(&s_RenderLoopTestTextureImages);
    m_PreviousShaderRenderServices = SetShaderRenderServices(&s_RenderLoopTestShaderRenderServices);
    m_Device = CreateTestGlesDevice();
    SetGfxDevice(m_Device);
    m_Device->SetViewport(0, 0, kRenderGoldenWidth, kRenderGoldenHeight);
    // These settings and the active keywords are global and outlive a test, so they are reset here
    // as well as in TearDown.
    ResetRenderLoopSettings();
    GetActiveShaderKeywords() = ShaderKeywordSet();
    GetRenderManager().SetWindowRect(Rectf(0, 0, kRenderGoldenWidth, kRenderGoldenHeight));

    // The mapper has to exist before the first shader is loaded, because MakeShader records the
    // name of each shader in it.
    m_Mapper = CreateObjectFromCode<ScriptMapper>(MemoryLabel::BaseObject);
    SetManagerInTable(kScriptMapperSlot, m_Mapper);
    m_ErrorShader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    std::string errorText;
    ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, "Internal-ErrorShader.shader"), errorText);
    m_ErrorShader->SetScriptDefault(errorText);
    s_RenderLoopTestShaderProvider.shader = m_ErrorShader;
    InstallBuiltinShaderProvider(&s_RenderLoopTestShaderProvider);
    // The lit shaders fall back on these.
    LoadSampleShader("VertexLit.shader");
    m_RenderSettings = CreateObjectFromCode<RenderSettings>();
    m_RenderSettings->SetAmbientLight(ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f));
    // As a loaded level's settings do: no fog from an earlier test's settings.
    m_RenderSettings->ApplyFog();
    SetManagerInTable(kRenderSettingsSlot, m_RenderSettings);

    // Kept before any object that a test makes, so the reverse walk in TearDown reaches the mesh
    // after the renderers that draw it. The mapper, error shader and render settings are not kept;
    // TearDown deletes them by hand.
    m_Cube = CreateObjectFromCode<Mesh>();
    Keep(m_Cube);
    MakeRenderLoopTestCube(*m_Cube);
}

void RenderLoopTest::TearDown()
{
    // Ends a trace that a test left open, since the string it writes to would usually be a local
    // of that test.
    EndRenderLoopTrace();
    // Walks backwards so that users go before the things they use; the decrement inside the
    // condition lets the unsigned index stop after 0. The object is looked up again by its ID
    // because the test may have destroyed it already, which would leave the stored pointer
    // dangling.
    for (size_t i = m_Objects.size(); i-- > 0;)
        if (Object* object = Object::IDToPointer(m_ObjectIDs[i]))
        {
            // The helpers keep only the game object and not its components, so the components have
            // to go together with it.
            if (object->IsDerivedFrom(GameObject::kClassID))
                DestroyObjectImmediate(object);
            else
                DeleteObjectAndUnpersist(object);
        }
    m_Objects.clear();
    m_ObjectIDs.clear();
    // Runs after the objects are gone, so that their removal is worked off here and not in the
    // first frame of the next test.
    CompletePendingRenderUpdates();
    GetRendererScene().Clear();
    GetRenderManager().AddRemovePendingCameras();
    Shader::ReleaseQueuedParsedShaders();
    // Called while the error shader still exists, so that the shader system lets go of it before
    // the deletion that follows.
    ForgetErrorShader();
    DeleteObjectAndUnpersist(m_ErrorShader);
    InstallBuiltinShaderProvider(nullptr);
    s_RenderLoopTestShaderProvider.shader = nullptr;
    // The slot is emptied before the object is deleted, so a lookup in between finds null and not
    // a freed manager. The render settings below follow the same order.
    SetManagerInTable(kScriptMapperSlot, nullptr);
    DeleteObjectAndUnpersist(m_Mapper);
    SetManagerInTable(kRenderSettingsSlot, nullptr);
    DeleteObjectAndUnpersist(m_RenderSettings);
    ResetRenderLoopSettings();
    GetActiveShaderKeywords() = ShaderKeywordSet();
    SetGfxDevice(nullptr);
    m_Device = nullptr;
    SetShaderRenderServices(m_PreviousShaderRenderServices);
    SetTextureImages(m_PreviousTextureImages);
}

// Stores the pointer and the ID under the same index, which the loop in TearDown relies on. The
// object must not be null, since its ID is read at once.
void RenderLoopTest::Keep(Object* object)
{
    m_Objects.push_back(object);
    m_ObjectIDs.push_back(object->GetInstanceID());
}

Shader* RenderLoopTest::MakeShader(const std::string& text)
{
    Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    Keep(shader);
    shader->SetScriptDefault(text);
    // Read after SetScriptDefault because the name comes from the shader text. The index is
    // rebuilt after the entry is added, so that later shaders can find this one by name, for
    // example as their fallback.
    m_Mapper->GetShaders().GetObjectToName()[PPtr<Shader>(shader)] = shader->GetName();
    m_Mapper->GetShaders().RebuildNameIndex();
    return shader;
}

Shader* RenderLoopTest::LoadSampleShader(const std::string& fileName)
{
    std::string text;
    // A non-fatal check, because gtest's fatal ones work only in functions that return void.
    EXPECT_TRUE(ReadFileToString(JoinPaths(VORNA_SAMPLE_SHADER_DIR, fileName), text)) << fileName;
    return MakeShader(text);
}

Material* RenderLoopTest::MakeMaterial(Shader* shader, const ColorRGBAf& color)
{
    Material* material = Material::CreateMaterial(shader, 0);
    Keep(material);
    material->SetColor(FastPropertyName::GetID("_Color"), color);
    return material;
}

Texture2D* RenderLoopTest::MakeCheckerTexture(const ColorRGBAf& a, const ColorRGBAf& b)
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    Keep(texture);
    texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            // Dividing by 2 makes squares of 2 x 2 texels, four to a side. At (1, 1) the sum is 0
            // and picks a; at (2, 1) it is 1 and picks b.
            const ColorRGBAf& c = ((x / 2 + y / 2) & 1) ? b : a;
            uint8_t* p = pixels + (y * 8 + x) * 4;
            // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The cast does not clamp, so
            // the components have to lie between 0 and 1.
            p[0] = (uint8_t)(c.r * 255.0f + 0.5f);
            p[1] = (uint8_t)(c.g * 255.0f + 0.5f);
            p[2] = (uint8_t)(c.b * 255.0f + 0.5f);
            p[3] = (uint8_t)(c.a * 255.0f + 0.5f);
        }
    texture->SetFilterMode(0);
    texture->Apply(false, false);
    return texture;
}

// Turns the camera towards lookAt with Y as up, so lookAt must differ from position and should not
// lie straight above or below it. A rendering path of -1 lets the render loop settings choose the
// path.
Camera& RenderLoopTest::MakeCamera(const std::string& name, const Vector3f& position, const Vector3f& lookAt,
                                   const Rectf& viewport, int renderingPath, float depth)
{
    GameObject* gameObject = CreateGameObjectWithComponents(name.c_str(), {"Transform", "Camera", nullptr});
    Keep(gameObject);
    Quaternionf rotation;
    LookRotationToQuaternion(lookAt - position, Vector3f(0, 1, 0), rotation);
    gameObject->QueryTransform()->SetPositionAndRotation(position, rotation);
    Camera& camera = *static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID));
    camera.SetNormalizedViewportRect(viewport);
    camera.SetRenderingPath(renderingPath);
    camera.SetDepth(depth);
    camera.SetBackgroundColor(ColorRGBAf(0.1f, 0.1f, 0.15f, 1.0f));
    camera.SetClearFlags(kClearSolidColor);
    return camera;
}

// Cubes made here share the mesh m_Cube, so a test that needs another shape gives the filter a
// mesh of its own and does not edit the shared one.
MeshRenderer& RenderLoopTest::MakeCube(const std::string& name, const Vector3f& position, Material* material,
                                       float size)
{
    GameObject* gameObject =
        CreateGameObjectWithComponents(name.c_str(), {"Transform", "MeshFilter", "MeshRenderer", nullptr});
    Keep(gameObject);
    Transform& transform = *gameObject->QueryTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(Vector3f(size, size, size));
    static_cast<MeshFilter*>(gameObject->FindComponentOfExactClass(MeshFilter::kClassID))
        ->SetSharedMesh(m_Cube);
    MeshRenderer& renderer =
        *static_cast<MeshRenderer*>(gameObject->FindComponentOfExactClass(MeshRenderer::kClassID));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(material), 0);
    return renderer;
}

Light& RenderLoopTest::AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color,
                                           float intensity)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Sun", {"Transform", "Light", nullptr});
    Keep(gameObject);
    Quaternionf rotation;
    // A direction parallel to the up vector would leave the rotation undefined, so Z serves as up
    // when y is near 1 or -1. The direction is not normalized first: (-0.4, -1, 0.6) also takes Z,
    // which works because it is not parallel to Z.
    LookRotationToQuaternion(
        direction, std::fabs(direction.y) > 0.99f ? Vector3f(0, 0, 1) : Vector3f(0, 1, 0), rotation);
    gameObject->QueryTransform()->SetRotation(rotation);
    Light& light = *static_cast<Light*>(gameObject->FindComponentOfExactClass(Light::kClassID));
    light.SetType(kLightDirectional);
    light.SetColor(color);
    light.SetIntensity(intensity);
    return light;
}

Light& RenderLoopTest::AddPointLight(const Vector3f& position, float range, const ColorRGBAf& color,
                                     float intensity)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Lamp", {"Transform", "Light", nullptr});
    Keep(gameObject);
    gameObject->QueryTransform()->SetPosition(position);
    Light& light = *static_cast<Light*>(gameObject->FindComponentOfExactClass(Light::kClassID));
    light.SetType(kLightPoint);
    light.SetRange(range);
    light.SetColor(color);
    light.SetIntensity(intensity);
    return light;
}

Light& RenderLoopTest::AddSpotLight(const Vector3f& position, const Vector3f& direction, float range,
                                    float angle, const ColorRGBAf& color, float intensity)
{
    GameObject* gameObject = CreateGameObjectWithComponents("Spot", {"Transform", "Light", nullptr});
    Keep(gameObject);
    Quaternionf rotation;
    // Z is always up here, so a spot light can point straight down, but its direction must not run
    // along Z.
    LookRotationToQuaternion(direction, Vector3f(0, 0, 1), rotation);
    Transform& transform = *gameObject->QueryTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    Light& light = *static_cast<Light*>(gameObject->FindComponentOfExactClass(Light::kClassID));
    light.SetType(kLightSpot);
    light.SetRange(range);
    light.SetSpotAngle(angle);
    light.SetColor(color);
    light.SetIntensity(intensity);
    return light;
}

void RenderLoopTest::CastShadows(Light& light, int type, float strength)
{
    // Works on a copy and writes it back whole, so the settings not named here keep the light's
    // values.
    ShadowSettings shadows = light.GetShadowSettings();
    shadows.m_Type = type;
    shadows.m_Strength = strength;
    shadows.m_Resolution = 3;
    light.SetShadowSettings(shadows);
}

void RenderLoopTest::RenderFrame()
{
    CompletePendingRenderUpdates();
    GetRenderManager().RenderCameras();
}

// Draws a real frame, so ReadFrame or a frame golden can follow without rendering again. The trace
// is closed before the string leaves, since the tracer was given the address of this local.
std::string RenderLoopTest::RenderTrace()
{
    std::string trace;
    BeginRenderLoopTrace(&trace);
    RenderFrame();
    EndRenderLoopTrace();
    return trace;
}

std::vector<uint8_t> RenderLoopTest::ReadFrame() const
{
    std::vector<uint8_t> pixels((size_t)kRenderGoldenWidth * kRenderGoldenHeight * 4);
    m_Device->CaptureScreenshot(0, 0, kRenderGoldenWidth, kRenderGoldenHeight, pixels.data());
    return pixels;
}

void RenderLoopTest::ExpectFrameMatchesGolden(const char* name)
{
    ExpectPixelsMatchGolden(ReadFrame(), name);
}

void RenderLoopTest::ExpectPixelsMatchGolden(const std::vector<uint8_t>& frame, const char* name)
{
    ASSERT_EQ(frame.size(), (size_t)kRenderGoldenWidth * kRenderGoldenHeight * 4) << name;
    // Frames of the 3.0 device go to their own folder; both compare with the same goldens.
    const std::string folder = GetTestGlesApi() == 3 ? "render-frames-gles30" : "render-frames";
    // The folder is relative to the working directory. The call fails harmlessly when the folder
    // exists, and any other failure shows up in the write that follows.
    mkdir(folder.c_str(), 0755);
    const std::string drawn = folder + "/" + name + ".png";
    // Written before anything is compared, so a failing test still leaves its picture to look at.
    EXPECT_TRUE(WriteRenderLoopPng(drawn, kRenderGoldenWidth, kRenderGoldenHeight, frame)) << drawn;
    const std::string golden = std::string(VORNA_CAMERA_TEST_DIR) + "/Goldens/" + name + ".png";
    // In this mode the golden is replaced and nothing is compared.
    if (UpdatingRenderLoopGoldens())
    {
        EXPECT_TRUE(WriteRenderLoopPng(golden, kRenderGoldenWidth, kRenderGoldenHeight, frame)) << golden;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(ReadRenderLoopPng(golden, width, height, expected))
        << "no golden " << golden << "; drawn: " << drawn;
    // The loop below indexes both images by the size of the drawn one, so a golden of another size
    // has to stop the test first.
    ASSERT_EQ(width, kRenderGoldenWidth);
    ASSERT_EQ(height, kRenderGoldenHeight);
    int outliers = 0, worst = 0;
    for (size_t pixel = 0; pixel < frame.size() / 4; ++pixel)
    {
        // A pixel is judged by its worst channel, alpha included, and counts as one outlier
        // however many of its channels are off.
        int difference = 0;
        for (int c = 0; c < 4; ++c)
            difference =
                std::max(difference, std::abs((int)frame[pixel * 4 + c] - (int)expected[pixel * 4 + c]));
        worst = std::max(worst, difference);
        if (difference > kRenderGoldenTolerance)
            ++outliers;
    }
    // The frame has 96 * 64 = 6144 pixels, and integer division by 200 allows 30 of them; 31
    // outliers fail.
    const int allowed = kRenderGoldenWidth * kRenderGoldenHeight / 200;
    EXPECT_LE(outliers, allowed) << name << ": " << outliers << " pixels differ by more than "
                                 << kRenderGoldenTolerance << "; drawn: " << drawn;
    // Bounds the allowed outliers too: a single pixel that is off by 65 fails here, although it
    // passes the count above.
    EXPECT_LE(worst, kRenderGoldenOutlierTolerance) << name << "; drawn: " << drawn;
}

// Compares the text exactly, without tolerance, so draw order, batch numbers and object names all
// matter.
void RenderLoopTest::ExpectTraceMatchesGolden(const std::string& trace, const char* name)
{
    const std::string path = std::string(VORNA_CAMERA_TEST_DIR) + "/Goldens/" + name + ".trace";
    if (UpdatingRenderLoopGoldens())
    {
        ASSERT_TRUE(WriteBufferToFile(trace.data(), trace.size(), path)) << path;
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFileToString(path, expected)) << "missing golden " << path;
    EXPECT_EQ(trace, expected) << "differs from " << path;
}
