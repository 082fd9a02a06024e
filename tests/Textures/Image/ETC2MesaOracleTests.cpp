// Random ETC2 blocks in every mode, decoded by our decoder and by Mesa's (a GL ES 3 context on a
// surfaceless EGL display: compressed upload, drawn 1:1 into an RGBA8 framebuffer, read back);
// the two must agree bit for bit. The GL code is the test's own.

#include "Runtime/Textures/Image/BlockDecompression.h"
#include "Runtime/Textures/Image/ImageSize.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// One ES 3 context for the whole test binary, made current on first use.
class ETC2OracleContext
{
  public:
    static ETC2OracleContext& Get()
    {
        static ETC2OracleContext s_Context;
        return s_Context;
    }
    // False after any failed setup step, with the reason in GetFailure(). Check it before calling
    // Decode, which needs the current context and the linked program.
    bool IsReady() const { return m_Ready; }
    const std::string& GetFailure() const { return m_Failure; }

    // Draws the compressed texture into a framebuffer of its size and reads it back, bottom
    // row (texture row 0) first.
    bool Decode(GLenum internalFormat, int width, int height, const std::vector<uint8_t>& data,
                std::vector<uint8_t>& pixels)
    {
        GLuint texture = 0, target = 0, framebuffer = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // the texture would be incomplete and the fetch would not return its texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // GL checks the byte count against the format and size. A mismatch raises an error, which
        // the glGetError at the end turns into a false result.
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, (GLsizei)data.size(),
                               data.data());
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        // An incomplete framebuffer skips the drawing but still reaches the clean-up below, so the
        // three GL objects are released on both paths.
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete)
        {
            glViewport(0, 0, width, height);
            glDisable(GL_BLEND);
            glActiveTexture(GL_TEXTURE0);
            // The target was bound last, so the source has to be bound again; otherwise the shader
            // would sample the texture it is drawing into.
            glBindTexture(GL_TEXTURE_2D, texture);
            glUseProgram(m_Program);
            glUniform1i(glGetUniformLocation(m_Program, "source"), 0);
            // No vertex buffer is needed, as the shader derives its corners from gl_VertexID. Ids
            // 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle that covers the whole
            // viewport, so each pixel is drawn exactly once.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            pixels.assign((size_t)width * height * 4, 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
        glDeleteTextures(1, &texture);
        // One query at the end is enough, because GL keeps an error flag until it is read.
        return complete && glGetError() == GL_NO_ERROR;
    }

  private:
    ETC2OracleContext()
    {
        m_Display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (m_Display == EGL_NO_DISPLAY || !eglInitialize(m_Display, &major, &minor) ||
            !eglBindAPI(EGL_OPENGL_ES_API))
        {
            m_Failure = "no surfaceless EGL display";
            return;
        }
        // The surface type is 0 because the attribute defaults to window support, which a display
        // without surfaces need not offer. All drawing goes to a framebuffer object instead.
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_ES3_BIT,
                                           EGL_SURFACE_TYPE,
                                           0,
                                           EGL_RED_SIZE,
                                           8,
                                           EGL_GREEN_SIZE,
                                           8,
                                           EGL_BLUE_SIZE,
                                           8,
                                           EGL_ALPHA_SIZE,
                                           8,
                                           EGL_NONE};
        EGLConfig config;
        EGLint count = 0;
        if (!eglChooseConfig(m_Display, configAttributes, &config, 1, &count) || count == 0)
        {
            m_Failure = "no ES 3 configuration";
            return;
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                            EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
        // Made current without any surface, so there is no default framebuffer to draw to; Decode
        // has to bind its own.
        if (m_Context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
        {
            m_Failure = "no ES 3 context";
            return;
        }
        // A full-screen triangle; each fragment fetches the texel under it.
        const char* vertex = "#version 300 es\n"
                             "void main() {\n"
                             "  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                             "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                             "}\n";
        // Fragment centres lie at half coordinates, so the conversion to ivec2 truncates 5.5 to
        // texel 5. texelFetch takes that texel as it is, with no filtering or wrapping.
        const char* fragment = "#version 300 es\n"
                               "precision highp float;\n"
                               "uniform highp sampler2D source;\n"
                               "out vec4 colour;\n"
                               "void main() { colour = texelFetch(source, ivec2(gl_FragCoord.xy), 0); }\n";
        m_Program = glCreateProgram();
        for (auto [kind, text] :
             {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}})
        {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(m_Program, shader);
            // An attached shader is only marked for deletion here and lives on until the program
            // lets go of it.
            glDeleteShader(shader);
        }
        glLinkProgram(m_Program);
        GLint linked = 0;
        // Linking fails if either shader did not compile, so this one check covers both
        // compilations too.
        glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
        if (!linked)
        {
            m_Failure = "the fetch program does not link";
            return;
        }
        // Set last, so every early return above leaves the context not ready and a failure text in
        // place.
        m_Ready = true;
    }
    ~ETC2OracleContext()
    {
        if (m_Display == EGL_NO_DISPLAY)
            return;
        // GL objects can be deleted only while their context is current, so the program goes
        // before the context is released.
        if (m_Program)
            glDeleteProgram(m_Program);
        // A context that is still current would merely be marked for destruction, so it is
        // released first.
        eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Context != EGL_NO_CONTEXT)
            eglDestroyContext(m_Display, m_Context);
        // The display stays initialised to the end of the process: terminating it unloads the
        // driver, and the few blocks the driver keeps then read as leaks with no stack to name.
    }

    // These defaults let the destructor tell how far the constructor got before it returned.
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    GLuint m_Program = 0;
    bool m_Ready = false;
    std::string m_Failure;
};

// The test cycles through these by block index modulo the count, and failure messages print the
// number, so the count must stay last and the values contiguous from 0.
enum ETC2OracleMode
{
    kETC2OracleIndividual,
    kETC2OracleDifferential,
    kETC2OracleT,
    kETC2OracleH,
    kETC2OraclePlanar,
    kETC2OracleModeCount,
};

// A random colour block forced into a mode: the differential bit, and for the differential
// family which of R, G, B overflows (in that order of precedence).
void MakeETC2OracleColourBlock(std::mt19937_64& random, ETC2OracleMode mode, bool punchThrough,
                               uint8_t* block)
{
    // Bit 63 is the top bit of byte 0. The R, G and B bytes start at bits 56, 48 and 40, each a
    // 5-bit base above a 3-bit delta, and bit 33 is the differential bit. Whatever is not set
    // below stays random.
    uint64_t bits = random();
    auto setField = [&](int first, int count, uint64_t value)
    {
        const uint64_t mask = ((1ull << count) - 1) << first;
        bits = (bits & ~mask) | ((value << first) & mask);
    };
    // The delta is a 3-bit two's complement number, so 4 to 7 mean -4 to -1. Base 16 with delta 7
    // sums to 15, fits, and is returned as 16 << 3 | 7 = 135.
    auto fitting = [&]()
    {
        // A base and delta whose sum stays in 0..31.
        for (;;)
        {
            const int base = (int)(random() & 31), delta = (int)(random() & 7);
            const int sum = base + (delta >= 4 ? delta - 8 : delta);
            if (sum >= 0 && sum <= 31)
                return (uint64_t)(base << 3 | delta);
        }
    };
    // The counterpart of fitting: base 30 with delta 3 gives 33, base 2 with delta 4 gives -2.
    // Only 16 of the 256 pairs overflow, so this takes about 16 draws on average.
    auto overflowing = [&]()
    {
        for (;;)
        {
            const int base = (int)(random() & 31), delta = (int)(random() & 7);
            const int sum = base + (delta >= 4 ? delta - 8 : delta);
            if (sum < 0 || sum > 31)
                return (uint64_t)(base << 3 | delta);
        }
    };
    if (mode == kETC2OracleIndividual)
    {
        // Punch-through blocks have no individual mode. Bit 33 is left random for them, so both
        // opaque and transparent blocks turn up.
        if (punchThrough)
            mode = kETC2OracleDifferential; // the bit means opaque there
        else
            setField(33, 1, 0);
    }
    if (mode != kETC2OracleIndividual)
    {
        if (!punchThrough)
            setField(33, 1, 1);
        // A decoder tests R first, then G, then B, and the first overflow picks the mode. H
        // therefore needs R to fit, and planar needs both R and G to fit.
        setField(56, 8, mode == kETC2OracleT ? overflowing() : fitting());
        setField(48, 8, mode == kETC2OracleH ? overflowing() : fitting());
        setField(40, 8, mode == kETC2OraclePlanar ? overflowing() : fitting());
        // Once R has overflowed, G no longer affects the mode and may hold any byte; the same goes
        // for B once G has overflowed. setField keeps just the low 8 bits of the random value.
        if (mode == kETC2OracleT)
            setField(48, 8, random());
        if (mode == kETC2OracleH)
            setField(40, 8, random());
    }
    // ETC2 stores blocks most significant byte first, which puts the differential bit at bit 1 of
    // block[3].
    for (int i = 0; i < 8; ++i)
        block[i] = (uint8_t)(bits >> (56 - 8 * i));
}

struct ETC2OracleFormat
{
    const char* name;
    TextureFormat format;
    GLenum glFormat;
};

// The seed alone determines the blocks, so a reported failure can be repeated. An ASSERT leaves
// only this function, so the caller goes on to the next seed and each run reports its first
// differing pixel.
void CompareETC2WithMesa(const ETC2OracleFormat& format, uint64_t seed)
{
    ETC2OracleContext& context = ETC2OracleContext::Get();
    ASSERT_TRUE(context.IsReady()) << context.GetFailure();
    // Multiples of 4, so no block is cut off: 16 x 10 = 160 blocks, 32 for each of the five mode
    // values.
    const int width = 64, height = 40;
    const int blockBytes = format.format == kTexFormatETC2_RGBA8 ? 16 : 8;
    std::vector<uint8_t> data((size_t)(width / 4) * (height / 4) * blockBytes);
    ASSERT_EQ((int)data.size(), CalculateImageSize(width, height, format.format));
    std::mt19937_64 random(seed);
    for (size_t offset = 0, index = 0; offset < data.size(); offset += blockBytes, ++index)
    {
        // In a 16-byte block the EAC alpha half comes first and the colour half starts at byte 8.
        // In an 8-byte block the colour starts at byte 0.
        uint8_t* colour = data.data() + offset + (blockBytes - 8);
        if (blockBytes == 16)
            for (int i = 0; i < 8; ++i)
                data[offset + i] = (uint8_t)random();
        MakeETC2OracleColourBlock(random, (ETC2OracleMode)(index % kETC2OracleModeCount),
                                  format.format == kTexFormatETC2_RGBA1, colour);
    }
    std::vector<uint8_t> ours((size_t)width * height * 4);
    ASSERT_TRUE(
        DecompressPVRTCAndETC2(format.format, width, height, data.data(), width, height, ours.data()));
    std::vector<uint8_t> mesa;
    ASSERT_TRUE(context.Decode(format.glFormat, width, height, data, mesa));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Both buffers begin with texture row 0, so one offset serves both and no flip is
            // needed. The message recomputes the mode from the block index: pixel (5, 9) is in
            // block 2 * 16 + 1 = 33, and 33 % 5 = 3 is H.
            const size_t at = ((size_t)y * width + x) * 4;
            ASSERT_EQ(std::memcmp(ours.data() + at, mesa.data() + at, 4), 0)
                << "pixel " << x << "," << y << " (block mode "
                << ((y / 4) * (width / 4) + x / 4) % kETC2OracleModeCount << "): ours " << (int)ours[at]
                << " " << (int)ours[at + 1] << " " << (int)ours[at + 2] << " " << (int)ours[at + 3]
                << ", Mesa " << (int)mesa[at] << " " << (int)mesa[at + 1] << " " << (int)mesa[at + 2] << " "
                << (int)mesa[at + 3];
        }
}
} // namespace

TEST(ETC2MesaOracle, RandomBlocksDecodeAsMesaDecodesThem)
{
    // The GL names are the linear ones. With the SRGB8 variants, sampling would convert the
    // colours and the bytes could not be compared directly.
    const ETC2OracleFormat formats[] = {
        {"ETC2 RGB", kTexFormatETC2_RGB, GL_COMPRESSED_RGB8_ETC2},
        {"ETC2 punch-through", kTexFormatETC2_RGBA1, GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2},
        {"ETC2 RGBA8 with EAC alpha", kTexFormatETC2_RGBA8, GL_COMPRESSED_RGBA8_ETC2_EAC},
    };
    for (const ETC2OracleFormat& format : formats)
        for (uint64_t seed : {1ull, 2ull, 3ull})
        {
            SCOPED_TRACE(testing::Message() << format.name << ", seed " << seed);
            CompareETC2WithMesa(format, seed);
        }
}
