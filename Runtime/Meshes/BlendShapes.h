#pragma once

// Adding weighted blend-shape frames to a copy of a mesh's vertices (before bone skinning).

class BlendShapeData;
class SkinMeshRecord;

// Copies the record's source vertices (stride x vertex count bytes) to output and adds the
// weighted deltas of every channel whose weight is above 0.0001 (weights in the units of the
// channels' full weights). A weight between two frames blends them; one below the first frame's
// full weight scales the first; one above the last frame's applies the last fully.
void ApplyBlendShapes(const SkinMeshRecord& record, void* output);
// One frame's deltas with weight k (nothing at 0.0001 or below; at most 1): positions, plus
// normals and tangents when both the vertices and the frame have them.
void ApplyBlendShapeFrame(int frame, const BlendShapeData& data, float weight, const SkinMeshRecord& record,
                          void* output);
