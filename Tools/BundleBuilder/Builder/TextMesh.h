#pragma once

// Meshes as text, for the bundle builder and the inspector. A Mesh object in bundle text may
// give a "mesh" description beside (or instead of) its "fields"; the fields set everything
// else (name, compression, readability), the description the geometry:
//
//   "mesh": {"primitive": "cube", "size": 1}                  24 vertices, normals, UVs
//   "mesh": {"primitive": "cube", "size": [x, y, z]}          a box
//   "mesh": {"primitive": "sphere", "radius": 0.5, "segments": 24, "rings": 12}
//   "mesh": {"primitive": "cylinder", "radius": 0.5, "topRadius": 0.5, "height": 1, "segments": 16}
//   "mesh": {"primitive": "cone", "radius": 0.5, "height": 1, "segments": 16}
//                                                             along y, centred, capped
//   any primitive may add "color": [r, g, b, a] (bytes), one colour for all its vertices
//   "mesh": {"vertices": [[x, y, z], ...],                    positions (required)
//            "normals": [[x, y, z], ...], "tangents": [[x, y, z, w], ...],
//            "uv": [[u, v], ...], "uv2": [[u, v], ...], "colors": [[r, g, b, a], ...] (bytes),
//            "triangles": [i, ...]                            one triangle sub-mesh, or
//            "subMeshes": [{"topology": "triangles", "indices": [i, ...]}, ...],
//            "boneWeights": [{"weights": [w, w, w, w], "bones": [b, b, b, b]}, ...],
//            "bindposes": [[16 floats, column-major], ...],
//            "recalculateNormals": true}
//
// Every array of a channel has one entry per vertex. Topologies: "triangles", "strip",
// "quads", "lines", "lineStrip", "points". Bounds are computed from the vertices.
//
// The inspector shows what a mesh holds under "meshView" in the same terms (plus its vertex
// count, channels, bounds and blend-shape names); the builder does not read that key back, so
// inspected text rebuilds from its exact fields.

#include <nlohmann/json.hpp>

#include <string>

class Mesh;
struct Vector3f;

// Replaces the mesh's geometry by the description; false with the reason (naming the field, or
// the engine's own message) when it does not describe a mesh.
bool ApplyMeshText(const nlohmann::ordered_json& text, Mesh& mesh, std::string& error);

nlohmann::ordered_json DescribeMeshAsText(const Mesh& mesh);

// The primitives the description offers, built through the mesh's own operations.
void MakeCubeMesh(Mesh& mesh, float size);
void MakeBoxMesh(Mesh& mesh, const Vector3f& size);
void MakeSphereMesh(Mesh& mesh, float radius, int segments, int rings);
// A capped frustum along y, centred on the origin; a top radius of 0 makes a cone.
void MakeFrustumMesh(Mesh& mesh, float bottomRadius, float topRadius, float height, int segments);
