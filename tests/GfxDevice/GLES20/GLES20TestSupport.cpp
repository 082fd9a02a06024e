#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Platform/Host/HostGLContext.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/Textures/Image/TextureImageServices.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace
{
std::unique_ptr<HostGLContext> s_GLES20TestContext;
std::string s_GLES20TestContextError;
std::vector<std::string> s_GLES20DebugErrors;
TextureImageServices s_GLES20TestTextureImages;

void GL_APIENTRY CollectGLES20DebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei,
                                           const GLchar* message, const void*)
{
    if (type == GL_DEBUG_TYPE_ERROR_KHR)
        s_GLES20DebugErrors.push_back(message ? message : "");
}

void EnableGLES20DebugOutput()
{
    if (!IsGlesExtensionSupported("GL_KHR_debug"))
        return;
    auto callback =
        reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKKHRPROC>(LookupGLEntryPoint("glDebugMessageCallbackKHR"));
    if (!callback)
        return;
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS_KHR);
    glEnable(GL_DEBUG_OUTPUT_KHR);
    callback(&CollectGLES20DebugMessage, nullptr);
}
} // namespace

bool EnsureGLES20TestContext(std::string& error)
{
    if (!s_GLES20TestContext && s_GLES20TestContextError.empty())
    {
        auto context = CreateSurfacelessGLContext();
        if (context->Create(2, kGoldenFrameSize, kGoldenFrameSize, s_GLES20TestContextError))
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

void GLES20DeviceTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(EnsureGLES20TestContext(error)) << error;
    s_GLES20TestContext->MakeCurrent();
    TakeGLES20DebugErrors();
    m_PreviousTextureImages = SetTextureImages(&s_GLES20TestTextureImages);
    m_Device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
    SetGfxDevice(m_Device);
    Device().SetViewport(0, 0, kGoldenFrameSize, kGoldenFrameSize);
    Device().DisableScissor();
}

void GLES20DeviceTest::TearDown()
{
    if (m_Device)
        SetGfxDevice(nullptr);
    m_Device = nullptr;
    SetTextureImages(m_PreviousTextureImages);
    for (const std::string& message : TakeGLES20DebugErrors())
        ADD_FAILURE() << "GL error: " << message;
}

std::vector<uint8_t> GLES20DeviceTest::ReadFrame() const
{
    std::vector<uint8_t> pixels((size_t)kGoldenFrameSize * kGoldenFrameSize * 4);
    m_Device->CaptureScreenshot(0, 0, kGoldenFrameSize, kGoldenFrameSize, pixels.data());
    return pixels;
}

void GLES20DeviceTest::SetOrthoCamera()
{
    Matrix4x4f projection, view;
    projection.SetOrtho(-1, 1, -1, 1, -10, 10);
    view.SetIdentity();
    Device().SetProjectionMatrix(projection);
    Device().SetViewMatrix(view);
}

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
    const std::vector<uint8_t> frame = ReadFrame();
    mkdir("gles20-frames", 0755);
    const std::string drawn = std::string("gles20-frames/") + name + ".png";
    EXPECT_TRUE(WriteRGBAPng(drawn, kGoldenFrameSize, kGoldenFrameSize, frame)) << drawn;
    const std::string golden = std::string(VORNA_GFXDEVICE_TEST_DIR) + "/GLES20/Goldens/" + name + ".png";
    if (std::getenv("VORNA_UPDATE_GOLDENS"))
    {
        EXPECT_TRUE(WriteRGBAPng(golden, kGoldenFrameSize, kGoldenFrameSize, frame)) << golden;
        return;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> expected;
    ASSERT_TRUE(ReadRGBAPng(golden, width, height, expected))
        << "no golden " << golden << "; drawn: " << drawn;
    ASSERT_EQ(width, kGoldenFrameSize);
    ASSERT_EQ(height, kGoldenFrameSize);
    int outliers = 0, worst = 0;
    for (size_t pixel = 0; pixel < frame.size() / 4; ++pixel)
    {
        int difference = 0;
        for (int c = 0; c < 4; ++c)
            difference =
                std::max(difference, std::abs((int)frame[pixel * 4 + c] - (int)expected[pixel * 4 + c]));
        worst = std::max(worst, difference);
        if (difference > kGoldenChannelTolerance)
            ++outliers;
    }
    const int allowed = (int)(kGoldenOutlierFraction * kGoldenFrameSize * kGoldenFrameSize);
    EXPECT_LE(outliers, allowed) << name << ": " << outliers << " pixels differ by more than "
                                 << kGoldenChannelTolerance << "; drawn: " << drawn;
    EXPECT_LE(worst, kGoldenOutlierTolerance) << name << "; drawn: " << drawn;
}

bool WriteRGBAPng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomFirst)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = PNG_FORMAT_RGBA;
    // A negative stride writes the bottom-first rows top first.
    const int stride = -width * 4;
    return png_image_write_to_file(&image, path.c_str(), 0, bottomFirst.data(), stride, nullptr) != 0;
}

bool ReadRGBAPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& bottomFirst)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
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
