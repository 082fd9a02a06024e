// vorna-webcam-probe [--frames N] [--no-npot] [--gles 2|3] [--width W] [--camera synthetic|none]
//                    [--sequence FILE | --movie FILE] [--out FILE]
// Shows moving pictures through GL on Mesa's surfaceless platform. With a camera (the synthetic
// one unless --camera none) a web-cam texture of the preset nearest W (default 640) takes N
// frames (default 10), prints "texture WxH buffer WxH uv=(U,V)" and writes the texture read back
// from GL as a PNG (default webcam.png). --no-npot makes the device need power-of-two sides.
// With --sequence (a frame-sequence description) the video player plays it to a texture for N
// frames of 1/30 s on its own clock, prints each frame it took and writes the last one; --movie
// does the same with a movie file decoded by FFmpeg's libraries.
// Exit status 1 when nothing could be shown or written.

#include "Classes/Vorna/VideoPlayer.h"
#include "Platform/Camera/CameraSource.h"
#include "Platform/Camera/SyntheticCameraSource.h"
#include "Platform/Host/HostGLContext.h"
#include "Platform/Media/FFmpegMediaSource.h"
#include "Platform/Media/FrameSequenceMediaSource.h"
#include "Runtime/Audio/BaseVideoTexture.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/TexturesModule.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct ProbeOptions
{
    int frames = 10;
    bool noNPOT = false;
    int api = 2;
    int width = 640;
    bool camera = true;
    std::string sequence;
    bool movie = false;
    std::string out = "webcam.png";
};

int Usage()
{
    std::fprintf(stderr, "usage: vorna-webcam-probe [--frames N] [--no-npot] [--gles 2|3] [--width W] "
                         "[--camera synthetic|none] [--sequence FILE | --movie FILE] [--out FILE]\n");
    return 1;
}

bool ParseOptions(int argc, char** argv, ProbeOptions& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-npot")
            options.noNPOT = true;
        else if (arg == "--frames" && hasValue)
            options.frames = std::atoi(argv[++i]);
        else if (arg == "--gles" && hasValue)
            options.api = std::atoi(argv[++i]) == 3 ? 3 : 2;
        else if (arg == "--width" && hasValue)
            options.width = std::atoi(argv[++i]);
        else if (arg == "--camera" && hasValue)
        {
            const std::string camera = argv[++i];
            if (camera != "synthetic" && camera != "none")
                return false;
            options.camera = camera == "synthetic";
        }
        else if ((arg == "--sequence" || arg == "--movie") && hasValue)
        {
            options.movie = arg == "--movie";
            options.sequence = argv[++i];
        }
        else if (arg == "--out" && hasValue)
            options.out = argv[++i];
        else
            return false;
    }
    return options.frames > 0 && options.frames <= 100000 && options.width >= 0;
}

// The GL texture's pixels (rows bottom up, RGBA) drawn one texel to one pixel into a texture of
// our own: textures in BGRA are not colour-renderable on every device, so they cannot be read
// through a framebuffer of their own. False when the framebuffer or the program cannot be made.
bool ReadTextureThroughDraw(GLuint name, int width, int height, std::vector<uint8_t>& rgba)
{
    static const char* const kVertex =
        "attribute vec2 p; varying vec2 uv;\n"
        "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    static const char* const kFragment = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                                         "void main() { gl_FragColor = texture2D(t, uv); }\n";
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    const auto compile = [](GLenum type, const char* text)
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    GLuint target = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    const bool ready = linked && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ready)
    {
        static const float kQuad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glViewport(0, 0, width, height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "t"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        rgba.assign((size_t)width * (size_t)height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previousFramebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return ready;
}

// The GL texture written as a PNG. Camera textures keep the picture's bottom row first, as GL
// does; movie frames are uploaded top row first.
bool WriteTexturePNG(unsigned name, int width, int height, const std::string& path, bool topRowFirst,
                     bool tell = true)
{
    std::vector<uint8_t> pixels;
    if (!ReadTextureThroughDraw(name, width, height, pixels))
    {
        std::fprintf(stderr, "the texture cannot be read back\n");
        return false;
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)width;
    image.height = (png_uint_32)height;
    image.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = topRowFirst ? (png_int_32)(width * 4) : -(png_int_32)(width * 4);
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr))
    {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    if (tell)
        std::printf("wrote %s\n", path.c_str());
    return true;
}

int RunCamera(const ProbeOptions& options, GfxDevice& device)
{
    SyntheticCameraSource synthetic;
    if (options.camera)
        SetCameraSource(&synthetic);
    WebCamTexture* texture = CreateObjectFromCode<WebCamTexture>(MemoryLabel::Texture);
    texture->Reset();
    texture->SetRequestedWidth(options.width);
    texture->SetRequestedFPS(60);
    texture->Play();
    int taken = 0;
    if (texture->IsPlaying())
        for (int wait = 0; taken < options.frames && wait < options.frames * 200; ++wait)
        {
            BaseVideoTexture::UpdateVideoTextures();
            if (texture->WasUpdatedThisFrame())
                ++taken;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    int status = 1;
    if (taken > 0)
    {
        std::printf("frames %d\n", taken);
        std::printf("texture %dx%d buffer %dx%d uv=(%g,%g)\n", texture->GetTextureWidth(),
                    texture->GetTextureHeight(), texture->GetPaddedWidth(), texture->GetPaddedHeight(),
                    texture->GetUVScaleX(), texture->GetUVScaleY());
        const unsigned name = (unsigned)device.GetNativeTextureID(texture->GetTextureID());
        if (WriteTexturePNG(name, texture->GetTextureWidth(), texture->GetTextureHeight(), options.out,
                            false))
            status = 0;
    }
    else
        std::fprintf(stderr, "no camera frame reached the texture\n");
    BaseVideoTexture::StopVideoTextures();
    DeleteObjectAndUnpersist(texture);
    SetCameraSource(nullptr);
    return status;
}

int RunSequence(const ProbeOptions& options)
{
    double now = 0.0;
    FrameSequenceMediaSource frames([&now] { return now; });
    FFmpegMediaSource movies([&now] { return now; });
    SetMediaSource(options.movie ? static_cast<MediaSource*>(&movies) : &frames);
    int status = 1;
    {
        VideoPlayer player;
        const std::string url = "file://" + std::filesystem::absolute(options.sequence).string();
        if (player.LoadVideo(url) && player.PlayToTexture())
        {
            int sampled = 0;
            bool written = true;
            for (int frame = 0; frame < options.frames; ++frame)
            {
                now += 1.0 / 30.0;
                const uint32_t texture = player.CurFrameTexture();
                if (player.GetFramesSampled() == sampled)
                    continue;
                sampled = player.GetFramesSampled();
                std::printf("frame %d: movie frame %d at %.3f s\n", frame, sampled, now);
                // The file keeps the last frame taken (the textures go at the end of the movie).
                written = WriteTexturePNG(texture, (int)player.GetVideoSize().width,
                                          (int)player.GetVideoSize().height, options.out, true, false);
            }
            std::printf("frames taken %d of %.3f s at %gx%g\n", sampled, player.DurationSeconds(),
                        player.GetVideoSize().width, player.GetVideoSize().height);
            if (sampled > 0 && written)
            {
                std::printf("wrote %s\n", options.out.c_str());
                status = 0;
            }
        }
    }
    SetMediaSource(nullptr);
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    ProbeOptions options;
    if (!ParseOptions(argc, argv, options))
        return Usage();
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();

    std::unique_ptr<HostGLContext> context = CreateSurfacelessGLContext();
    std::string error;
    if (!context->Create(options.api, 64, 64, error))
    {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    context->MakeCurrent();
    ModuleInstaller modules;
    modules.Install(kTexturesModule);
    GfxDevice* device = options.api == 3 ? CreateGfxDeviceGLES30() : CreateGfxDeviceGLES20();
    SetGfxDevice(device);
    if (options.noNPOT)
        device->GetGraphicsCaps().npotSupport = kNPOTNone;
    const int status = options.sequence.empty() ? RunCamera(options, *device) : RunSequence(options);
    SetGfxDevice(nullptr); // destroys it
    context->Destroy();
    return status;
}
