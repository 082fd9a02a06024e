#pragma once
// What the peers of the player's frame share: a surfaceless EGL + OpenGL ES 2.0 context with its
// own back buffer, made as the player's headless path makes it (Mesa's surfaceless platform, an
// RGBA8 colour and a packed depth-stencil renderbuffer), and the back buffer's pixels as a PNG.

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <string>

struct PeerContext
{
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
};

// False when there is no such context (eglGetError says why).
bool MakePeerContext(int width, int height, PeerContext& out);
// The bound framebuffer's pixels, top row first.
bool WritePeerPng(const std::string& path, int width, int height);
