#pragma once

// Small mesh draws of the render code: one sub-mesh of a mesh's buffer, optionally under a world
// matrix with the current camera's view. A sub-mesh index past the last draws the last. Main
// thread.

struct Matrix4x4f;
class Mesh;
class VBO;
class VertexChannelBindings;
struct Quaternionf;
struct Vector3f;

class DrawUtil
{
  public:
    static void DrawVBOSubMesh(VBO& buffer, const Mesh& mesh, const VertexChannelBindings& channels,
                               int subMesh);
    // Nothing when the mesh has no buffer for the channels.
    static void DrawMesh(const VertexChannelBindings& channels, Mesh& mesh, int subMesh);
    // subMesh -1 draws every sub-mesh; view and world are restored afterwards.
    static void DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh,
                                   const Matrix4x4f& matrix, int subMesh, int transformType);
    static void DrawMeshPositionRotation(const VertexChannelBindings& channels, Mesh& mesh,
                                         const Vector3f& position, const Quaternionf& rotation, int subMesh);
    static void DrawMeshScaled(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int subMesh);
};
