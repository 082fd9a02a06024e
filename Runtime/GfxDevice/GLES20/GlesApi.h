/*
 * Routes GL calls through a table of function pointers whose members are generated from a single
 * macro list. A caller writes GLES_CALL(name)(arguments): the macro first announces the name to
 * the observer, if one is set, then picks the pointer of that name from the table g_GlesApi points
 * to. Swapping the table or the observer therefore affects later calls without touching any call
 * site. Functions outside the list are found by name at run time instead, with an extension string
 * search to decide whether a name may be trusted to exist.
 */
#pragma once
// Every GL call of the OpenGL ES devices goes through this table, so a test can count or record
// the calls (SetGlesCallObserver) and a benchmark can compare against the bare entry points.
// Only the GLES20 sources and the shell's video sampling include it: it brings the GL headers.
// Main thread.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// The list is expanded by passing it a macro that takes one bare function name, so the same names
// can produce declarations, initialisers or forwarding code. A function missing here has no member
// in GlesApi, and GLES_CALL on it does not compile. Adding a name adds a member, so code that
// fills a table must supply it too. The order here is the member order, which matters to
// positional initialisation. Lines are joined before comments are removed, so a double-slash
// comment inside the list would swallow the entries after it.
#define VORNA_GLES_FUNCTIONS(X)                                                                              \
    X(glActiveTexture)                                                                                       \
    X(glAttachShader)                                                                                        \
    X(glBindAttribLocation)                                                                                  \
    X(glBindBuffer)                                                                                          \
    X(glBindFramebuffer)                                                                                     \
    X(glBindRenderbuffer)                                                                                    \
    X(glBindTexture)                                                                                         \
    X(glBlendEquationSeparate)                                                                               \
    X(glBlendFuncSeparate)                                                                                   \
    X(glBufferData)                                                                                          \
    X(glBufferSubData)                                                                                       \
    X(glCheckFramebufferStatus)                                                                              \
    X(glClear)                                                                                               \
    X(glClearColor)                                                                                          \
    X(glClearDepthf)                                                                                         \
    X(glClearStencil)                                                                                        \
    X(glColorMask)                                                                                           \
    X(glCompileShader)                                                                                       \
    X(glCompressedTexImage2D)                                                                                \
    X(glCompressedTexSubImage2D)                                                                             \
    X(glCopyTexSubImage2D)                                                                                   \
    X(glCreateProgram)                                                                                       \
    X(glCreateShader)                                                                                        \
    X(glCullFace)                                                                                            \
    X(glDeleteBuffers)                                                                                       \
    X(glDeleteFramebuffers)                                                                                  \
    X(glDeleteProgram)                                                                                       \
    X(glDeleteRenderbuffers)                                                                                 \
    X(glDeleteShader)                                                                                        \
    X(glDeleteTextures)                                                                                      \
    X(glDepthFunc)                                                                                           \
    X(glDepthMask)                                                                                           \
    X(glDisable)                                                                                             \
    X(glDisableVertexAttribArray)                                                                            \
    X(glDrawArrays)                                                                                          \
    X(glDrawElements)                                                                                        \
    X(glEnable)                                                                                              \
    X(glEnableVertexAttribArray)                                                                             \
    X(glFinish)                                                                                              \
    X(glFlush)                                                                                               \
    X(glFramebufferRenderbuffer)                                                                             \
    X(glFramebufferTexture2D)                                                                                \
    X(glFrontFace)                                                                                           \
    X(glGenBuffers)                                                                                          \
    X(glGenerateMipmap)                                                                                      \
    X(glGenFramebuffers)                                                                                     \
    X(glGenRenderbuffers)                                                                                    \
    X(glGenTextures)                                                                                         \
    X(glGetActiveAttrib)                                                                                     \
    X(glGetActiveUniform)                                                                                    \
    X(glGetError)                                                                                            \
    X(glGetIntegerv)                                                                                         \
    X(glGetProgramInfoLog)                                                                                   \
    X(glGetProgramiv)                                                                                        \
    X(glGetShaderInfoLog)                                                                                    \
    X(glGetShaderiv)                                                                                         \
    X(glGetString)                                                                                           \
    X(glGetUniformLocation)                                                                                  \
    X(glLinkProgram)                                                                                         \
    X(glPixelStorei)                                                                                         \
    X(glPolygonOffset)                                                                                       \
    X(glReadPixels)                                                                                          \
    X(glRenderbufferStorage)                                                                                 \
    X(glScissor)                                                                                             \
    X(glShaderSource)                                                                                        \
    X(glStencilFunc)                                                                                         \
    X(glStencilFuncSeparate)                                                                                 \
    X(glStencilMask)                                                                                         \
    X(glStencilMaskSeparate)                                                                                 \
    X(glStencilOp)                                                                                           \
    X(glStencilOpSeparate)                                                                                   \
    X(glTexImage2D)                                                                                          \
    X(glTexParameteri)                                                                                       \
    X(glTexSubImage2D)                                                                                       \
    X(glUniform1fv)                                                                                          \
    X(glUniform1i)                                                                                           \
    X(glUniform1iv)                                                                                          \
    X(glUniform2fv)                                                                                          \
    X(glUniform2iv)                                                                                          \
    X(glUniform3fv)                                                                                          \
    X(glUniform3iv)                                                                                          \
    X(glUniform4fv)                                                                                          \
    X(glUniform4iv)                                                                                          \
    X(glUniformMatrix3fv)                                                                                    \
    X(glUniformMatrix4fv)                                                                                    \
    X(glUseProgram)                                                                                          \
    X(glVertexAttribPointer)                                                                                 \
    X(glViewport)

// Plain aggregate with one function pointer per listed name and nothing else. The members have no
// default values, so a table created without an initialiser holds indeterminate pointers, and
// every entry has to be filled before g_GlesApi is pointed at it. A table that wraps another needs
// the exact signatures of the GL headers, because the member types are taken from them.
struct GlesApi
{
// Takes the pointer type from the header's own declaration, calling convention included, so no
// signature is repeated by hand. For glClear it yields a member named glClear of type pointer to a
// function taking a GLbitfield and returning nothing. The leading :: is needed because the member
// has the same name as the function, and the global one is meant. The operand of decltype is not
// evaluated, so this line alone does not make the program link against the function.
#define VORNA_GLES_TABLE_ENTRY(name) decltype(&::name) name;
    // Each entry of the list becomes one member declaration here, and the semicolon comes from the
    // entry macro, which is why none follows. The helper macro is undefined right after the
    // expansion so that it does not leak into the sources that include this header.
    VORNA_GLES_FUNCTIONS(VORNA_GLES_TABLE_ENTRY)
#undef VORNA_GLES_TABLE_ENTRY
};

// The table the devices call: the process's GL library, or a draw trace's recording table
// (GlesDrawTracer.h) that forwards to it.
extern const GlesApi* g_GlesApi;
// Reads the global pointer on each call rather than keeping a copy, so a table installed between
// two GL calls is used from the second one on. A caller that stores the returned reference keeps
// using the old table after a swap, and that table must then outlive the reference.
inline const GlesApi& GetGlesApi()
{
    // There is no null check, since this runs on each GL call: g_GlesApi must point at a filled
    // table before the first one. The table is const through this path, so callers can choose a
    // different table but cannot patch single entries of the current one.
    return *g_GlesApi;
}
// The process's GL library itself.
const GlesApi& GetProcessGlesApi();

// Called with the function's name before every call made through GLES_CALL; null for none.
typedef void (*GlesCallObserver)(const char* name);
// Declared here because GLES_CALL expands in the including sources and reads it directly. Code
// that wants to observe for a limited time should keep the value SetGlesCallObserver returns and
// hand it back afterwards, so that nested observers are restored in reverse order. The pointer has
// no lock or atomic access, which relies on the main thread rule above.
extern GlesCallObserver g_GlesCallObserver;
// Returns the previous observer.
GlesCallObserver SetGlesCallObserver(GlesCallObserver observer);

// A comma expression: the left side notifies the observer, the right side is the value, a function
// pointer to which the caller's argument list is applied. GLES_CALL(glFlush)() thus calls the
// observer with "glFlush" and then the table's glFlush. The (void)0 gives both arms of the
// conditional the type void, and the outer parentheses keep the comma from splitting the
// expression. Merely taking the pointer notifies as well, even if it is not called. An observer
// that itself uses GLES_CALL re-enters itself, because it stays installed while it runs.
#define GLES_CALL(name) ((g_GlesCallObserver ? g_GlesCallObserver(#name) : (void)0), GetGlesApi().name)

// An extension entry point: dlsym first (the library exports core names), then
// eglGetProcAddress. Callers test the extension first: EGL answers for any name.
void* LookupGLEntryPoint(const char* name);
// A 2.0 context's entry point for a function of the 3.0 core that extensions also give: the
// plain name, then with "KHR", "OES", "EXT" and "NV" appended; the first found wins, null for
// none. The lookup is LookupGLEntryPoint unless another is given.
void* LookupSuffixedGLEntryPoint(const char* name, void* (*lookup)(const char*) = &LookupGLEntryPoint);

// Whole-word search of an extension list: a match starts the list or follows a blank and ends
// the list or precedes one. Empty names and names with blanks are never found.
bool IsExtensionInList(const char* extensions, const char* name);
// The current context's extension string, read once (a null answer is not kept).
bool IsExtensionSupported(const char* name);
// Forgets the kept extension string (a new context).
void ResetGlesExtensionString();
