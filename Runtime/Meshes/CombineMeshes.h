#pragma once

// Building one mesh from sub-meshes of others, each placed by a transform.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"

#include <vector>

class Mesh;

struct CombineInstanceRecord
{
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform = Matrix4x4f::identity;
    // Applied to UV1: (scale x, scale y, offset x, offset y).
    Vector4f lightmapScaleOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
};

// The destination receives the vertices of every valid input (a mesh with vertex data and a
// sub-mesh index in range), transformed when useMatrices is set, and the triangles of the named
// sub-meshes, merged into one sub-mesh or one sub-mesh per input (invalid inputs' stay empty);
// a mirrored transform reverses its triangles. Refused with an error, before the destination
// changes: a destination or input that is not readable, an input that is the destination, or a
// result of more than 65535 vertices (which 16-bit indices cannot address).
void CombineMeshes(const std::vector<CombineInstanceRecord>& inputs, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices);
