/*
 * Provides what the device tests share: one GL context, a fixture that gives each test a fresh
 * device, a textured quad drawer, pixel helpers and a log of GL calls. The context is created on
 * first use and kept for later tests, and an environment variable picks the API it and the device
 * use. Errors the driver reports gather in a file-level list that SetUp empties and TearDown turns
 * into test failures. A test that provokes an error on purpose therefore has to take it out of the
 * list itself.
 */
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Platform/Host/HostGLContext.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/TextureImageServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace
{
// Shared by the tests of a run and created at most once. A text in the error string below marks a
// failed attempt, which is then not repeated.
std::unique_ptr<HostGLContext> s_GLES20TestContext;
std::string s_GLES20TestContextError;
std::vector<std::string> s_GLES20DebugErrors;
// The call list and the saved observer exist once, not per GlesCallLog, so only one such log may
// be alive at a time.
std::vector<std::string> s_GlesLoggedCalls;
GlesCallObserver s_GlesPreviousObserver = nullptr;

void LogGlesCall(const char* name)
{
    s_GlesLoggedCalls.push_back(name);
}
TextureImageServices s_GLES20TestTextureImages;

// Samples unit 0; colour mostly, alpha shown as grey so alpha-only formats show too.
const char* const kGLES20TextureQuadProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "varying vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "varying vec2 uv;\n"
    "void main() {\n"
    "  lowp vec4 t = texture2D(_MainTex, uv);\n"
    "  gl_FragColor = vec4(t.rgb * 0.8 + vec3(t.a * 0.2), 1.0);\n"
    "}\n"
    "#endif\n";

// Keeps errors alone; performance hints and other messages would otherwise fail tests. A null
// message still leaves an entry, so the error is not lost.
void GL_APIENTRY CollectGLES20DebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei,
                                           const GLchar* message, const void*)
{
    if (type == GL_DEBUG_TYPE_ERROR_KHR)
        s_GLES20DebugErrors.push_back(message ? message : "");
}

// Without the extension or its entry point nothing is collected, and the tests run without this
// check.
void EnableGLES20DebugOutput()
{
    if (!IsExtensionSupported("GL_KHR_debug"))
        return;
    auto callback =
        reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKKHRPROC>(LookupGLEntryPoint("glDebugMessageCallbackKHR"));
    if (!callback)
        return;
    // Synchronous output delivers a message inside the GL call that caused it. The plain list then
    // needs no lock and is complete when the call returns.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS_KHR);
    glEnable(GL_DEBUG_OUTPUT_KHR);
    callback(&CollectGLES20DebugMessage, nullptr);
}
} // namespace

// Exactly "3" selects OpenGL ES 3; an unset variable or another value gives 2.
int GetTestGlesApi()
{
    const char* api = std::getenv("VORNA_TEST_GLES_API");
    return api && std::string(api) == "3" ? 3 : 2;
}

GfxDevice* CreateTestGlesDevice()
{
    return GetTestGlesApi() == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
}

// The cast is not checked at run time, so the renderer the device reports decides which class it
// is.
GlesDeviceCore& GetTestGlesCore(GfxDevice& device)
{
    if (device.GetRenderer() == kGfxRendererOpenGLES30)
        return static_cast<GfxDeviceGLES30&>(device).GetGlesCore();
    return static_cast<GfxDeviceGLES20&>(device).GetGlesCore();
}

// The prefix "gles" becomes "gles20-frames" or "gles30-frames", so runs with the two APIs do not
// overwrite each other's frames.
std::string GetTestFramesFolder(const char* prefix)
{
    return std::string(prefix) + (GetTestGlesApi() == 3 ? "30-frames" : "20-frames");
}

// Returns whether a context exists. On success error comes back empty; after a failure later
// callers get the first attempt's text.
bool EnsureGLES20TestContext(std::string& error)
{
    if (!s_GLES20TestContext && s_GLES20TestContextError.empty())
    {
        auto context = CreateSurfacelessGLContext();
        // A failure without a text gets one, because an empty string would read as not tried yet.
        if (context->Create(GetTestGlesApi(), kGoldenFrameSize, kGoldenFrameSize, s_GLES20TestContextError))
        {
            s_GLES20TestContext = std::move(context);
            EnableGLES20DebugOutput();
        }
        else if (s_GLES20TestContextError.empty())
            s_GLES20TestContextError = "no context";
    }
    error = s_GLES20TestContextError;
    return s_GLES20TestContext != nullptr;
}

std::vector<std::string> TakeGLES20DebugErrors()
{
    std::vector<std::string> errors;
    errors.swap(s_GLES20DebugErrors);
    return errors;
}

// The context must be current before the device is created, as creation may already call GL.
// Errors left from earlier are dropped first, so a test answers only for its own.
void GLES20DeviceTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(EnsureGLES20TestContext(error)) << error;
    s_GLES20TestContext->MakeCurrent();
    TakeGLES20DebugErrors();
    m_PreviousTextureImages = SetTextureImages(&s_GLES20TestTextureImages);
    m_Device = static_cast<GfxThreadableDevice*>(CreateTestGlesDevice());
    SetGfxDevice(m_Device);
    Device().SetViewport(0, 0, kGoldenFrameSize, kGoldenFrameSize);
    Device().DisableScissor();
}

// This runs even when SetUp stopped at its assertion, hence the check for a device. Errors are
// read last, so those raised while the device is let go count as well.
void GLES20DeviceTest::TearDown()
{
    if (m_Device)
        SetGfxDevice(nullptr);
    m_Device = nullptr;
    SetTextureImages(m_PreviousTextureImages);
    for (const std::string& message : TakeGLES20DebugErrors())
        ADD_FAILURE() << "GL error: " << message;
}

// Four bytes a pixel, bottom row first, as the comparison with the stored picture expects.
std::vector<uint8_t> GLES20DeviceTest::ReadFrame() const
{
    std::vector<uint8_t> pixels((size_t)kGoldenFrameSize * kGoldenFrameSize * 4);
    m_Device->CaptureScreenshot(0, 0, kGoldenFrameSize, kGoldenFrameSize, pixels.data());
    return pixels;
}

// With an identity view, x and y from -1 to 1 span the viewport exactly, so tests can place quads
// in those units.
void GLES20DeviceTest::SetOrthoCamera()
{
    Matrix4x4f projection, view;
    projection.SetOrtho(-1, 1, -1, 1, -10, 10);
    view.SetIdentity();
    Device().SetProjectionMatrix(projection);
    Device().SetViewMatrix(view);
}

// With no depth test and no culling, later draws cover earlier ones and either winding shows. A
// test that needs another state sets it after this call.
void GLES20DeviceTest::BeginFlatFrame(const float clear[4])
{
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
}

// A square 60 degree view looking down negative z, so a visible point has a z below -0.1.
void GLES20DeviceTest::SetPerspectiveCamera()
{
    Matrix4x4f projection, view;
    projection.SetPerspective(60.0f, 1.0f, 0.1f, 100.0f);
    view.SetIdentity();
    Device().SetProjectionMatrix(projection);
    Device().SetViewMatrix(view);
}

const DeviceBlendState* GLES20DeviceTest::OpaqueBlend()
{
    return Device().CreateBlendState(GfxBlendStateDesc());
}

void GLES20DeviceTest::ExpectFrameMatchesGolden(const char* name)
{
    const std::string folder = GetTestFramesFolder("gles");
    // The result is not checked, since the folder usually exists from an earlier test.
    mkdir(folder.c_str(), 0755);
#ifdef VORNA_GLES20_GOLDEN_DIR
    const std::string golden = std::string(VORNA_GLES20_GOLDEN_DIR) + "/" + name + ".png";
#else
    // The path does not name the API, so frames from ES 2 and ES 3 are held to the same picture.
    const std::string golden = std::string(VORNA_GFXDEVICE_TEST_DIR) + "/GLES20/Goldens/" + name + ".png";
#endif
    ExpectPixelsMatchGolden(ReadFrame(), kGoldenFrameSize, kGoldenFrameSize, ImageRows::kBottomFirst,
                            folder + "/" + name + ".png", golden, name, kGoldenFrameTolerance);
}

// An 8x8 RGBA32 pattern: red across, green down, blue checker, alpha a diagonal ramp.
std::vector<uint8_t> MakeGLES20TexturePattern(int width, int height)
{
    std::vector<uint8_t> pixels((size_t)width * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &pixels[((size_t)y * width + x) * 4];
            // Scaled so the last column reaches 255: a width of 4 gives 0, 85, 170, 255. The lower
            // bound of 1 avoids a division by zero when the width is 1.
            p[0] = (uint8_t)(x * 255 / std::max(width - 1, 1));
            p[1] = (uint8_t)(y * 255 / std::max(height - 1, 1));
            // Blocks of two by two pixels, alternating between 40 and 255.
            p[2] = ((x / 2 + y / 2) % 2) ? 255 : 40;
            p[3] = (uint8_t)((x + y) * 255 / std::max(width + height - 2, 1));
        }
    return pixels;
}

// Creation may fail without a report here, so callers check IsReady before the first Draw.
GLES20TextureQuads::GLES20TextureQuads(GfxThreadableDevice& device) : m_Device(device)
{
    m_Program = device.CreateGpuProgram(kGLES20TextureQuadProgram, m_Output);
}

// The program is taken off the device before it is deleted, so the device must outlive this
// object.
GLES20TextureQuads::~GLES20TextureQuads()
{
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    m_Device.SetShadersThreadable(none, noParams, values);
    delete m_Program;
}

// The channel bindings are part of the check because Draw dereferences them without a test of its
// own.
bool GLES20TextureQuads::IsReady() const
{
    return m_Program && m_Program->IsSupported() && m_Output.GetChannelBindings();
}

void GLES20TextureQuads::Draw(TextureID texture, float x0, float y0, float x1, float y1)
{
    GpuProgram* programs[kShaderTypeCount] = {nullptr, m_Program};
    const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, m_Output.GetParams()};
    const uint8_t* values[kShaderTypeCount] = {};
    m_Device.SetShadersThreadable(programs, params, values);
    m_Device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    DynamicVBO& dynamic = m_Device.GetDynamicVBO();
    void* memory = nullptr;
    // Without a chunk nothing is drawn and nothing is reported; the frame comparison has to show
    // it.
    if (!dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr))
        return;
    // Each row is a position and a texture coordinate, in the order of the mask's channels.
    // Coordinate (0, 0) sits at (x0, y0), so the first uploaded row appears at the y0 edge.
    const float quad[4][5] = {{x0, y0, 0, 0, 0}, {x1, y0, 0, 1, 0}, {x1, y1, 0, 1, 1}, {x0, y1, 0, 0, 1}};
    std::memcpy(memory, quad, sizeof(quad));
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(*m_Output.GetChannelBindings());
}

// Level 0 of a 2D texture read back through a framebuffer, RGBA8, bottom row first.
std::vector<uint8_t> ReadGLES20TextureLevel(GfxThreadableDevice& device, TextureID texture, int width,
                                            int height, int level)
{
    // Zeros are what the caller gets if the level cannot be attached. Width and height are those
    // of the level, so level 1 of an 8 by 8 texture needs 4 by 4.
    std::vector<uint8_t> pixels((size_t)width * height * 4, 0);
    GLint previous = 0;
    // The binding is changed behind the device's back, so it is saved here and put back at the
    // end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           (GLuint)device.GetNativeTexturePointer(texture), level);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        // Keeps rows tightly packed, which is how the buffer was sized.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    else
        ADD_FAILURE() << "texture level " << level << " cannot be a colour attachment";
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

void ExpectGLES20PixelNear(const uint8_t* actual, const uint8_t* expected, int tolerance, const char* what)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR((int)actual[c], (int)expected[c], tolerance) << what << " channel " << c;
}

std::vector<uint8_t> ConvertGLES20Pattern(const std::vector<uint8_t>& rgba, int width, int height, int format)
{
    std::vector<uint8_t> out((size_t)CalculateImageSize(width, height, format));
    // The source is only read; the cast is there because an image reference takes a writable
    // pointer. The destination has its own row size, as a row in another format need not be width
    // * 4 bytes.
    const ImageReference from(width, height, width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(rgba.data()));
    const ImageReference to(width, height, GetRowBytesFromWidthAndFormat(width, format), format, out.data());
    to.BlitImage(from, kBlitCopy);
    return out;
}

// Starts with an empty list, so calls of an earlier log do not count, and keeps the observer it
// replaces for the destructor.
GlesCallLog::GlesCallLog()
{
    s_GlesLoggedCalls.clear();
    s_GlesPreviousObserver = SetGlesCallObserver(&LogGlesCall);
}

GlesCallLog::~GlesCallLog()
{
    SetGlesCallObserver(s_GlesPreviousObserver);
}

// The reference is to the live list, so it grows with further GL calls and empties on Clear.
const std::vector<std::string>& GlesCallLog::Calls() const
{
    return s_GlesLoggedCalls;
}

int GlesCallLog::Count(const char* name) const
{
    return (int)std::count(s_GlesLoggedCalls.begin(), s_GlesLoggedCalls.end(), std::string(name));
}

void GlesCallLog::Clear()
{
    s_GlesLoggedCalls.clear();
}
