#pragma once

// A scene for render-loop tests: the OpenGL ES 2.0 device on a Mesa context kept to the end of
// the process (so traces and frames come from the same draws), the shader runtime with the
// sample shaders and the cameras' answers to it (fog, stencil, grab passes),
// and helpers that make cameras, lit cubes and lights. Every object made is destroyed after the
// test.
//
// Frame goldens: Goldens/<name>.png beside these tests, 96 x 64 pixels. A frame matches when every
// channel of every pixel is within kRenderGoldenTolerance, except at most 0.5% of the pixels
// (triangle edges), which must stay within kRenderGoldenOutlierTolerance. Each test writes what it
// drew to <build>/tests/Camera/render-frames/<name>.png; VORNA_UPDATE_GOLDENS=1 rewrites the
// goldens (look at every changed PNG before committing it).

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Modules/ICameras.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class Camera;
class GfxDevice;
class Light;
class RenderSettings;
class Material;
class Mesh;
class MeshRenderer;
class Object;
class ScriptMapper;
class Shader;
class Texture2D;
class ITextureImages;
class IShaderRenderServices;

constexpr int kRenderGoldenWidth = 96;
constexpr int kRenderGoldenHeight = 64;
constexpr int kRenderGoldenTolerance = 8;
constexpr int kRenderGoldenOutlierTolerance = 64;

// Temporary textures of size -1 take the current camera's pixel rect.
class CurrentCameraRects : public ICameras
{
  public:
    bool GetWindowRect(int rect[4]) override;
    bool GetCurrentCameraPixelRect(int rect[4]) override;
};

// The unit cube of RenderLoopTest::m_Cube: 24 vertices with normals and one UV set.
void MakeRenderLoopTestCube(Mesh& mesh);

class RenderLoopTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    Shader* LoadSampleShader(const std::string& fileName);
    Shader* MakeShader(const std::string& text);
    Material* MakeMaterial(Shader* shader, const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1));
    // An 8 x 8 checker of the two colours.
    Texture2D* MakeCheckerTexture(const ColorRGBAf& a, const ColorRGBAf& b);
    Camera& MakeCamera(const std::string& name, const Vector3f& position, const Vector3f& lookAt,
                       const Rectf& viewport = Rectf(0, 0, 1, 1), int renderingPath = -1, float depth = 0);
    MeshRenderer& MakeCube(const std::string& name, const Vector3f& position, Material* material,
                           float size = 1.0f);
    // Lights on game objects of their own, white unless given.
    Light& AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1),
                               float intensity = 1.0f);
    Light& AddPointLight(const Vector3f& position, float range, const ColorRGBAf& color,
                         float intensity = 1.0f);
    // Named "Spot", angle in degrees.
    Light& AddSpotLight(const Vector3f& position, const Vector3f& direction, float range, float angle,
                        const ColorRGBAf& color, float intensity);
    // Shadows of the type and strength at very high resolution (the map's size not shifted down).
    static void CastShadows(Light& light, int type = 1, float strength = 1.0f);
    // Pending renderer updates, then the on-screen cameras.
    void RenderFrame();
    std::string RenderTrace();
    void Keep(Object* object);

    // The back buffer, bottom row first, RGBA8.
    std::vector<uint8_t> ReadFrame() const;
    void ExpectFrameMatchesGolden(const char* name);
    // A frame-sized RGBA8 image read back from elsewhere (a render texture), against a golden.
    void ExpectPixelsMatchGolden(const std::vector<uint8_t>& frame, const char* name);
    void ExpectTraceMatchesGolden(const std::string& trace, const char* name);

    GfxDevice* m_Device = nullptr;
    Mesh* m_Cube = nullptr;
    Shader* m_ErrorShader = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    // Ambient (0.2, 0.2, 0.2) and no skybox.
    RenderSettings* m_RenderSettings = nullptr;
    ITextureImages* m_PreviousTextureImages = nullptr;
    IShaderRenderServices* m_PreviousShaderRenderServices = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};
