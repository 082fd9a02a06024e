/*
 * Supplies the GL function table and finds optional entry points and extensions by name. The table
 * is filled at compile time from the linked functions, and g_GlesApi starts out pointing at it.
 * Extension queries share one cached string, which ResetGlesExtensionString must drop when the
 * context changes.
 */
#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <EGL/egl.h>

#include <cstring>
#include <dlfcn.h>
#include <string>

GlesCallObserver g_GlesCallObserver = nullptr;

namespace
{
constexpr GlesApi MakeProcessGlesApi()
{
    GlesApi api{};
#define VORNA_GLES_TABLE_FILL(name) api.name = &::name;
    VORNA_GLES_FUNCTIONS(VORNA_GLES_TABLE_FILL)
#undef VORNA_GLES_TABLE_FILL
    return api;
}

// Filled before any code runs: a device made from a static constructor finds it ready.
constinit const GlesApi s_ProcessGlesApi = MakeProcessGlesApi();
std::string s_GlesExtensionString;
bool s_GlesExtensionStringRead = false;
} // namespace

const GlesApi* g_GlesApi = &s_ProcessGlesApi;

const GlesApi& GetProcessGlesApi()
{
    return s_ProcessGlesApi;
}

// Returns the previous observer so that a caller can put it back afterwards.
GlesCallObserver SetGlesCallObserver(GlesCallObserver observer)
{
    GlesCallObserver previous = g_GlesCallObserver;
    g_GlesCallObserver = observer;
    return previous;
}

void* LookupGLEntryPoint(const char* name)
{
    // The handle covers the program and its loaded libraries; it is opened once and never closed.
    static void* process = dlopen(nullptr, RTLD_LAZY);
    if (process)
    {
        if (void* symbol = dlsym(process, name))
            return symbol;
    }
    // Reached only when the process exports no such symbol.
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

void* LookupSuffixedGLEntryPoint(const char* name, void* (*lookup)(const char*))
{
    // The plain name wins, then the suffixes in this order.
    for (const char* suffix : {"", "KHR", "OES", "EXT", "NV"})
        if (void* function = lookup((std::string(name) + suffix).c_str()))
            return function;
    return nullptr;
}

bool IsExtensionInList(const char* extensions, const char* name)
{
    if (!extensions || !name || !*name || std::strchr(name, ' '))
        return false;
    const size_t length = std::strlen(name);
    // Matches whole words only: GL_OES_depth is not found in GL_OES_depth24, because the next
    // character is 2, and the search moves on.
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
    {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

bool IsExtensionSupported(const char* name)
{
    if (!s_GlesExtensionStringRead)
    {
        const GLubyte* text = GLES_CALL(glGetString)(GL_EXTENSIONS);
        // Failure is not cached, so a query made without a context can succeed later.
        if (!text)
            return false;
        s_GlesExtensionString = reinterpret_cast<const char*>(text);
        s_GlesExtensionStringRead = true;
    }
    return IsExtensionInList(s_GlesExtensionString.c_str(), name);
}

void ResetGlesExtensionString()
{
    s_GlesExtensionString.clear();
    s_GlesExtensionStringRead = false;
}
