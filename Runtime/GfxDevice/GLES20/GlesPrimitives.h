#pragma once
// GL primitives of the device topologies, the primitives a draw of them counts, and the GL types
// of vertex channel formats, shared by both OpenGL ES devices and their buffers.

#include <cstdint>

// Quads are drawn as triangles (their indices converted first).
unsigned GlesPrimitiveMode(int topology);
// Primitives of count indices (or vertices) of the topology as drawn by GL.
int GlesPrimitiveCount(int topology, uint32_t count);
// The GL type of a vertex channel format (0 for an unknown one); colours always read 4
// components, so components becomes 4 for them.
unsigned GlesVertexAttribType(int format, unsigned halfFloatType, int& components);
