#pragma once
// What GL reports while a draw trace records (GlesDrawTracer.h): its state and a program's
// uniforms at a draw, and the sizes of what an upload or a draw reads from client memory. Calls
// GL directly, on the thread whose context is current.

#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"

#include <cstdint>
#include <vector>

namespace GlesTraceReadback
{
GLint GetInteger(GLenum name);
// Bytes of one pixel of an uncompressed upload; 0 for a combination this recorder does not know.
int PixelBytes(GLenum format, GLenum type);
// The rows of an upload packed tight (unpack alignment 1), from memory at the current alignment.
std::vector<uint8_t> PackedRows(const void* pixels, int width, int height, int pixelBytes);
GlesTraceState ReadState();
// The current values of a program's active uniforms.
void ReadUniforms(GLuint program, std::vector<GlesTraceUniform>& out);
// Bytes of one component of a vertex attribute or index of the given type.
int TypeBytes(GLenum type);
// The highest index a draw reads plus one.
uint32_t IndexEnd(const uint8_t* indices, GLsizei count, GLenum type);
} // namespace GlesTraceReadback
