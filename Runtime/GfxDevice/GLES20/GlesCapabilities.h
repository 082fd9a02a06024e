#pragma once
// What the current OpenGL ES context can do, read into the capability record before the device
// is made. Main thread, with the context current.

struct DeviceCapabilities;

// Driver strings, limits and GPU family into the record; prints "Renderer:", "Vendor:",
// "Version:" and the extension list.
void IdentifyGLDriver(DeviceCapabilities& caps);
// The steps both OpenGL ES detections share: shader level, lights, anisotropy, texture units and
// sizes, blend factors, and the DXT, PVRTC and ATC formats.
void DetectSharedCapabilitiesGLES(DeviceCapabilities& caps);
// The whole OpenGL ES 2.0 detection (the driver identification first).
void DetectCapabilitiesGLES20(DeviceCapabilities& caps);
// "Mesa 22.3.6" from "OpenGL ES 3.2 Mesa 22.3.6"; "n/a" when the text has another shape.
const char* ParseGLDriverVersion(const char* version, char* out, int outSize);
// Physical memory in MB rounded up to a power of two, divided by 4 (0 stays 0).
float VideoMemoryFromPhysicalMB(int physicalMB);

// The OpenGL ES 2.0 context's multisample functions, found by DetectMultisampleGLES20 (null where
// the extensions or their functions are missing).
struct GlesMultisampleEntryPoints
{
    // glRenderbufferStorageMultisample{APPLE,IMG,EXT} (target, samples, format, width, height).
    void (*renderbufferStorageMultisample)(unsigned, int, unsigned, int, int) = nullptr;
    void (*resolveMultisampleFramebuffer)() = nullptr;
    // glFramebufferTexture2DMultisample{IMG,EXT} (target, attachment, textarget, texture, level, samples).
    void (*framebufferTexture2DMultisample)(unsigned, unsigned, unsigned, unsigned, int, int) = nullptr;
};
const GlesMultisampleEntryPoints& GetGlesMultisampleEntryPoints();

// The query functions of the current context (null where the library has none): the 3.0 core's on
// a 3.0 context; on a 2.0 context each under its plain name or an extension's suffix
// (LookupSuffixedGLEntryPoint). Filled by each API's context set-up.
struct GlesQueryEntryPoints
{
    // glGenQueries and glDeleteQueries (count, names).
    void (*genQueries)(int, unsigned*) = nullptr;
    void (*deleteQueries)(int, const unsigned*) = nullptr;
    // glBeginQuery (target, name) and glEndQuery (target).
    void (*beginQuery)(unsigned, unsigned) = nullptr;
    void (*endQuery)(unsigned) = nullptr;
    // glGetQueryObjectuiv (name, parameter, out value).
    void (*getQueryObjectuiv)(unsigned, unsigned, unsigned*) = nullptr;
};
const GlesQueryEntryPoints& GetGlesQueryEntryPoints();
void SetGlesQueryEntryPoints(const GlesQueryEntryPoints& entries);
// A 2.0 context's query functions through the lookup (LookupGLEntryPoint unless another is given).
GlesQueryEntryPoints LookupGlesQueryEntryPointsGLES20(void* (*lookup)(const char*) = nullptr);
// Chooses the multisample functions of an OpenGL ES 2.0 context: Apple's framebuffer multisample
// (storage and resolve), then IMG's or EXT's multisampled render to texture (IMG preferred),
// whose storage function replaces Apple's. A family counts only with all its functions.
void DetectMultisampleGLES20(bool& appleMultisample, bool& textureMultisample, unsigned& maxSamplesQuery);
