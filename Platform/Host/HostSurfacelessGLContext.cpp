/*
 * Gives the host an OpenGL ES context without a window or surface, through EGL's Mesa surfaceless
 * platform, and a framebuffer object in place of a screen's back buffer. Create opens the display,
 * picks a config, makes the context current and has ResizeBackBuffer build the renderbuffers; a
 * failed step goes through Destroy, so no half-made context stays behind. The GL calls act on
 * whichever context is current, so MakeCurrent must come first if another one was made current.
 */
#include "Platform/Host/HostGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace
{
class HostSurfacelessGLContext : public HostGLContext
{
  public:
    ~HostSurfacelessGLContext() override { Destroy(); }

    // An earlier context is torn down first, so Create can be called again. An api of 3 asks for
    // ES 3 and any other value for ES 2.
    bool Create(int api, int width, int height, std::string& error) override
    {
        Destroy();
        // The EGL error is read before Destroy runs, since Destroy's own EGL calls would replace
        // it.
        auto fail = [&](const char* what)
        {
            char text[128];
            std::snprintf(text, sizeof(text), "%s (EGL error 0x%04X)", what, (unsigned)eglGetError());
            error = text;
            Destroy();
            return false;
        };
        m_Display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (m_Display == EGL_NO_DISPLAY)
            return fail("no surfaceless EGL display");
        EGLint major = 0, minor = 0;
        if (!eglInitialize(m_Display, &major, &minor))
        {
            m_Display = EGL_NO_DISPLAY;
            return fail("eglInitialize failed");
        }
        m_Initialized = true;
        eglBindAPI(EGL_OPENGL_ES_API);
        int wanted = api == 3 ? 3 : 2;
        // Without an explicit surface type the default window bit matches no config here.
        const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                           wanted == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT,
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
        if (!eglChooseConfig(m_Display, configAttributes, &config, 1, &count) || count < 1)
            return fail("no matching EGL config");
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, wanted, EGL_CONTEXT_MINOR_VERSION, 0,
                                            EGL_NONE};
        m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
        if (m_Context == EGL_NO_CONTEXT)
            return fail("eglCreateContext failed");
        // Making a context current with no surfaces works only where the driver supports
        // surfaceless contexts.
        if (!eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
            return fail("eglMakeCurrent failed");
        m_API = wanted;
        // Needs the context to be current already. A failure here comes from GL and not from EGL,
        // so it gets its own text without an EGL error code.
        if (!ResizeBackBuffer(width, height, m_32BitColor, m_24BitDepth))
        {
            error = "the back buffer could not be made";
            Destroy();
            return false;
        }
        return true;
    }

    // Makes the back buffer, or gives the existing renderbuffers new storage so that the
    // framebuffer keeps its name across a resize. Sizes below 1 become 1: 0 by -5 gives 1 by 1.
    // The size and format fields have already changed when an incomplete framebuffer makes it
    // return false.
    bool ResizeBackBuffer(int width, int height, bool use32BitColor, bool use24BitDepth) override
    {
        if (m_Context == EGL_NO_CONTEXT)
            return false;
        m_Width = width > 0 ? width : 1;
        m_Height = height > 0 ? height : 1;
        m_32BitColor = use32BitColor;
        m_24BitDepth = use24BitDepth;
        if (!m_Framebuffer)
        {
            glGenFramebuffers(1, &m_Framebuffer);
            glGenRenderbuffers(1, &m_ColorRenderbuffer);
            glGenRenderbuffers(1, &m_DepthRenderbuffer);
        }
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindRenderbuffer(GL_RENDERBUFFER, m_ColorRenderbuffer);
        // RGBA8 through the OES name, which ES 2 contexts know as well.
        glRenderbufferStorage(GL_RENDERBUFFER, use32BitColor ? 0x8058 /* GL_RGBA8_OES */ : GL_RGB565, m_Width,
                              m_Height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_DepthRenderbuffer);
        // Packed depth and stencil, as the device's back buffer has, or 16-bit depth alone.
        glRenderbufferStorage(GL_RENDERBUFFER,
                              use24BitDepth ? 0x88F0 /* GL_DEPTH24_STENCIL8_OES */ : GL_DEPTH_COMPONENT16,
                              m_Width, m_Height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ColorRenderbuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DepthRenderbuffer);
        // The packed renderbuffer is attached at both the depth and the stencil point, because ES
        // 2 has no combined one. With 16-bit depth the stencil point gets 0, which also detaches a
        // packed buffer from an earlier call.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  use24BitDepth ? m_DepthRenderbuffer : 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glViewport(0, 0, m_Width, m_Height);
        // The first back buffer stays bound, as a device made on it expects; a rebuilt one leaves
        // the binding as it was.
        if (previous != 0)
            glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)previous);
        return complete;
    }

    void MakeCurrent() override
    {
        if (m_Context != EGL_NO_CONTEXT)
            eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context);
    }

    // There is no surface to swap, so glFinish waits for the frame's commands to complete instead.
    void Present() override
    {
        if (m_Context != EGL_NO_CONTEXT)
            glFinish();
    }

    // Can be called repeatedly: without a context it only resets fields. The back buffer goes
    // first because its GL names can be deleted only while the context is still current.
    void Destroy() override
    {
        if (m_Context != EGL_NO_CONTEXT)
        {
            DestroyBackBuffer();
            eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_Display, m_Context);
            m_Context = EGL_NO_CONTEXT;
        }
        // The display stays initialised to the end of the process: terminating it unloads the
        // driver, and a later context would load it again.
        m_Initialized = false;
        m_Display = EGL_NO_DISPLAY;
        m_API = 0;
    }

    bool HasGL() const override { return m_Context != EGL_NO_CONTEXT; }

  private:
    void DestroyBackBuffer()
    {
        if (m_Framebuffer)
            glDeleteFramebuffers(1, &m_Framebuffer);
        if (m_ColorRenderbuffer)
            glDeleteRenderbuffers(1, &m_ColorRenderbuffer);
        if (m_DepthRenderbuffer)
            glDeleteRenderbuffers(1, &m_DepthRenderbuffer);
        // Zeroed so that ResizeBackBuffer generates new names in the next context.
        m_Framebuffer = m_ColorRenderbuffer = m_DepthRenderbuffer = 0;
    }

    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    bool m_Initialized = false;
};
} // namespace

std::unique_ptr<HostGLContext> CreateSurfacelessGLContext()
{
    return std::make_unique<HostSurfacelessGLContext>();
}
