/*
 * Sets up a headless OpenGL ES context whose only drawing target is a framebuffer object, and
 * saves that target's pixels as a PNG. MakePeerContext leaves the context current and its
 * framebuffer bound, and WritePeerPng reads whatever is bound then, so it must run after it on the
 * same thread, once the frame is drawn.
 */
#include "bench/GlesPeer/PeerContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

bool MakePeerContext(int width, int height, PeerContext& out)
{
    out.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (out.display == EGL_NO_DISPLAY || !eglInitialize(out.display, nullptr, nullptr))
        return false;
    eglBindAPI(EGL_OPENGL_ES_API);
    // A surface type of 0 asks for no surface support; the default asks for window support, which
    // a surfaceless display need not offer.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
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
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match, so the count is checked too.
    if (!eglChooseConfig(out.display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    out.context = eglCreateContext(out.display, config, EGL_NO_CONTEXT, contextAttributes);
    // With no surface there is no default framebuffer to draw to, hence the one made below.
    if (out.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(out.display, EGL_NO_SURFACE, EGL_NO_SURFACE, out.context))
        return false;
    GLuint color = 0, depth = 0;
    glGenFramebuffers(1, &out.framebuffer);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, out.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // ES 2.0 has no joint depth-stencil attachment point, so the one packed renderbuffer is
    // attached twice.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // A storage format the driver refused, or a zero size, shows up here as an incomplete
    // framebuffer.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool WritePeerPng(const std::string& path, int width, int height)
{
    // Four bytes a pixel: 480 x 320 takes 614,400.
    std::vector<uint8_t> pixels((size_t)width * (size_t)height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failure in any png call below ends in
    // this branch.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // GL's rows start at the bottom.
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, pixels.data() + (size_t)y * (size_t)width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only now.
    return std::fclose(file) == 0;
}
