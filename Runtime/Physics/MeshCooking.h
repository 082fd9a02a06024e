#pragma once

// Cooking the engine's meshes into kit meshes: the collision geometry (ExtractCollisionData),
// optionally turned by a matrix, cooked into a kit stream and made into a kit mesh by the SDK.
// Kinds: 1 convex (kPhysicsConvexMesh), anything else a triangle mesh.

#include <cstdint>

struct Matrix4x4f;
class MemoryStream;
class Mesh;
class PkStream;

// Cooking flags: any bit set applies the matrix's rotation and scale to the vertices; this one
// also turns the triangles' faces.
constexpr int kMeshCookingFlipNormals = 4;

// False when the mesh gives no collision geometry or the kit refuses it. A single triangle is
// cooked twice, as the kit wants at least two.
bool CookMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags, PkStream& stream);
// The kit mesh (PkTriangleMesh or PkConvexMesh), or null; null also without a kit SDK.
void* CreateCookedMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags);
// A new stream holding the cooked mesh, returned whether or not cooking worked; the caller
// deletes it (ReleaseCookedStream).
MemoryStream* CookMeshToNewStream(const Mesh& mesh, int kind);
void ReleaseCookedStream(MemoryStream* stream);
// A kit mesh of the kind from a cooked stream; null without a kit SDK or for a bad stream.
void* CreateKitMesh(int kind, PkStream& stream);
// Releases a kit mesh of the kind (nothing without a kit SDK or for null).
void ReleaseKitMesh(int kind, void* kitMesh);
