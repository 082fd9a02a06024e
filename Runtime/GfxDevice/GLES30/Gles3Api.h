/*
 * Keeps one list of function names and generates the rest from it: a table type with one pointer
 * per name, and the code in the .cpp that fills it. A call runs through GLES3_CALL, which reports
 * the name to the observer and then takes the pointer from the table. Calling another 3.0 function
 * needs just a new X line in the list.
 */
#pragma once
// The OpenGL ES 3.0 functions the 3.0 device needs beyond the 2.0 table, called through
// GLES3_CALL so the same observer sees them. Only the GLES30 sources and the shell's GL helpers
// include it. Main thread.

#include "Runtime/GfxDevice/GLES20/GlesApi.h"

#include <GLES3/gl3.h>

// X is applied to each name, so the table's members and their assignments come from the same list
// and no pointer can be left unset. The last entry has no trailing backslash; an entry added after
// it needs one on the line before.
#define VORNA_GLES3_FUNCTIONS(X)                                                                             \
    X(glBeginTransformFeedback)                                                                              \
    X(glBindBufferBase)                                                                                      \
    X(glBindTransformFeedback)                                                                               \
    X(glBindVertexArray)                                                                                     \
    X(glBlitFramebuffer)                                                                                     \
    X(glDeleteTransformFeedbacks)                                                                            \
    X(glDeleteVertexArrays)                                                                                  \
    X(glDrawBuffers)                                                                                         \
    X(glEndTransformFeedback)                                                                                \
    X(glFlushMappedBufferRange)                                                                              \
    X(glGenTransformFeedbacks)                                                                               \
    X(glGenVertexArrays)                                                                                     \
    X(glGetAttribLocation)                                                                                   \
    X(glGetActiveUniformBlockName)                                                                           \
    X(glGetActiveUniformBlockiv)                                                                             \
    X(glGetActiveUniformsiv)                                                                                 \
    X(glGetUniformBlockIndex)                                                                                \
    X(glInvalidateFramebuffer)                                                                               \
    X(glMapBufferRange)                                                                                      \
    X(glReadBuffer)                                                                                          \
    X(glRenderbufferStorageMultisample)                                                                      \
    X(glTexImage3D)                                                                                          \
    X(glTexSubImage3D)                                                                                       \
    X(glTransformFeedbackVaryings)                                                                           \
    X(glUniformBlockBinding)                                                                                 \
    X(glUnmapBuffer)                                                                                         \
    X(glVertexAttribIPointer)

struct Gles3Api
{
// Each member has the same name as its GL function, so the leading :: is needed to make decltype
// look at the global function and not at the member being declared. The pointer type, calling
// convention included, follows the GL header.
#define VORNA_GLES3_TABLE_ENTRY(name) decltype(&::name) name;
    VORNA_GLES3_FUNCTIONS(VORNA_GLES3_TABLE_ENTRY)
#undef VORNA_GLES3_TABLE_ENTRY
};

// The reference is to a function-local static, so it stays valid for the rest of the process.
const Gles3Api& GetGles3Api();

// Expands to a comma expression whose value is the function pointer, so the GL arguments follow in
// their own parentheses: GLES3_CALL(glUnmapBuffer)(target) first hands "glUnmapBuffer" to the
// observer, then calls it. With no observer set, the conditional yields (void)0 and just the call
// remains.
#define GLES3_CALL(name) ((g_GlesCallObserver ? g_GlesCallObserver(#name) : (void)0), GetGles3Api().name)
