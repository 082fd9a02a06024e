#pragma once
// A Mesa context for the OpenGL ES 2.0 device tests (made once, kept to the end of the process),
// a fixture that makes the device on it and fails the test on any GL error the debug output
// reports, and golden-frame comparison.
//
// Goldens: Goldens/<name>.png beside these tests. A frame matches when every channel of every
// pixel is within kGoldenChannelTolerance, except at most one pixel in 200
// (edges, where the rasteriser's generated code may round differently on another CPU), which
// must still be within kGoldenOutlierTolerance. Every test writes what it drew to
// <build>/tests/GfxDevice/gles20-frames/<name>.png. Other test programs that draw through the
// device compile this support with VORNA_GLES20_GOLDEN_DIR naming their own goldens' folder.
// Tools/Setup/regenerate-goldens.sh
// rewrites the goldens from a run (look at each changed PNG before committing it).

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ITextureImages.h"
#include "tests/Support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr int kGoldenFrameSize = 64;
constexpr int kGoldenChannelTolerance = 8;
constexpr int kGoldenOutlierTolerance = 64;
constexpr GoldenTolerance kGoldenFrameTolerance{kGoldenChannelTolerance, kGoldenOutlierTolerance, 200};

// 3 when VORNA_TEST_GLES_API=3 asks for the OpenGL ES 3.0 context and device (the same tests and
// goldens then run on that device), else 2.
int GetTestGlesApi();
// The device of that API on the current context.
GfxDevice* CreateTestGlesDevice();
// What the two devices share, of either device.
GlesDeviceCore& GetTestGlesCore(GfxDevice& device);
// Where the drawn frames go: "gles20-frames" or "gles30-frames" (with the given prefix).
std::string GetTestFramesFolder(const char* prefix);

// False when no context could be made (the tests then fail with the reason).
bool EnsureGLES20TestContext(std::string& error);

class GLES20DeviceTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    GfxThreadableDevice& Device() { return *m_Device; }
    // The OpenGL ES 2.0 device's own (the 2.0 run only).
    GfxDeviceGLES20& Device20() { return *static_cast<GfxDeviceGLES20*>(m_Device); }
    // The back buffer, bottom row first, RGBA8.
    std::vector<uint8_t> ReadFrame() const;
    // Writes the frame drawn and compares it with its golden (or rewrites the golden when
    // VORNA_UPDATE_GOLDENS is set).
    void ExpectFrameMatchesGolden(const char* name);
    // Orthographic camera over (-1, -1)..(1, 1), identity view.
    void SetOrthoCamera();
    void SetPerspectiveCamera();
    const DeviceBlendState* OpaqueBlend();
    // Clears everything to the colour, then the ortho camera, opaque blending, no depth test and
    // no culling: the set-up of the textured-quad frames.
    void BeginFlatFrame(const float clear[4]);

    GfxThreadableDevice* m_Device = nullptr;
    ITextureImages* m_PreviousTextureImages = nullptr;
};

// Textured quads in the (-1, -1)..(1, 1) square through a small GLSL program that samples unit 0
// (colour mostly, alpha shown as grey).
class GLES20TextureQuads
{
  public:
    explicit GLES20TextureQuads(GfxThreadableDevice& device);
    ~GLES20TextureQuads();
    bool IsReady() const;
    void Draw(TextureID texture, float x0, float y0, float x1, float y1);

  private:
    GfxThreadableDevice& m_Device;
    CreateGpuProgramOutput m_Output;
    GpuProgram* m_Program = nullptr;
};

// An RGBA32 pattern: red across, green down, blue checker, alpha a diagonal ramp.
std::vector<uint8_t> MakeGLES20TexturePattern(int width, int height);
// RGBA32 pixels blitted into a plain texture format.
std::vector<uint8_t> ConvertGLES20Pattern(const std::vector<uint8_t>& rgba, int width, int height,
                                          int format);

// A level of a 2D texture read back through a framebuffer, RGBA8, bottom row first (a failure
// when the level cannot be a colour attachment).
std::vector<uint8_t> ReadGLES20TextureLevel(GfxThreadableDevice& device, TextureID texture, int width,
                                            int height, int level = 0);
void ExpectGLES20PixelNear(const uint8_t* actual, const uint8_t* expected, int tolerance, const char* what);

// Names of the GL calls made while one is alive, in order (one at a time).
class GlesCallLog
{
  public:
    GlesCallLog();
    ~GlesCallLog();
    GlesCallLog(const GlesCallLog&) = delete;
    GlesCallLog& operator=(const GlesCallLog&) = delete;
    const std::vector<std::string>& Calls() const;
    int Count(const char* name) const;
    void Clear();
};

// GL errors reported by the debug output since the last call.
std::vector<std::string> TakeGLES20DebugErrors();
