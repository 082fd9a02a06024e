#pragma once

// The collision geometry of a mesh: its positions and the triangles of every sub-mesh in order
// (strips turned into triangles), with equal positions merged. Triangle k of the result is
// triangle k of the mesh's triangle list, so a hit's face names the mesh's triangle.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Mesh;

// False for a mesh without vertices (silently), one scripts may not read, or one with a sub-mesh
// that is not triangles or a strip (both logged, naming the mesh).
bool ExtractCollisionData(const Mesh& mesh, dynamic_array<Vector3f>& vertices,
                          dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);
