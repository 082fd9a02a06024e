#pragma once

// CPU skinning: one record describes one mesh's work. Blend-shape deltas are added first, then
// each vertex moves by a weighted blend of 1, 2 or 4 bone matrices. The skinned mesh renderer
// fills the record and hands it to the device's skinning batch (a job per record, any worker
// thread); baking a mesh runs it on the calling thread.
//
// Vertex layout of source and destination: position (3 floats) at 0, normal (3 floats) at the
// normal offset, tangent (4 floats) at the tangent offset (stream 0 of a skinned mesh).

#include "Runtime/GfxDevice/SkinMeshInfo.h"

#include <cstdint>

class BlendShapeData;
struct GPUSkinningInfo;
struct Matrix4x4f;

class SkinMeshRecord final : public SkinMeshInfo
{
  public:
    int bonesPerVertex = 0; // 1, 2 or 4; anything else skins nothing
    const void* influences = nullptr;
    int boneCount = 0; // 0: blend shapes only
    const void* source = nullptr;
    void* destination = nullptr;
    int sourceStride = 0;
    int destinationStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    int vertexCount = 0;
    void* storage = nullptr; // matrices, then blend weights; owned, label Skinning
    Matrix4x4f* matrices = nullptr;
    float* blendWeights = nullptr;
    int blendCount = 0;
    const BlendShapeData* blendShapes = nullptr;
    bool gpu = false;
    GPUSkinningInfo* gpuInfo = nullptr;

    // One 64-byte aligned block of boneCount matrices and blendCount weights; none for 0 bytes.
    void Allocate();
    // Frees the block (the device calls it after the job).
    void Release() override;
    // The device's job: the deformation into its mapped destination.
    void Skin(void* destination, unsigned stride, unsigned vertexCount) const override;
};

// The whole deformation of one record into its destination.
void DeformSkinnedMesh(const SkinMeshRecord& record);
// The job form (user data: the record); returns 0.
int DeformSkinnedMeshJob(void* record);
// The vector kernel for the record; false (nothing touched) when tangents come without normals
// or the vertices are not packed as the kernels expect (12, 24 or 40 bytes).
bool SkinVerticesVector(const SkinMeshRecord& record);
// The scalar routines, for any stride and offsets; tangents without normals: positions only.
void SkinVerticesScalar(const SkinMeshRecord& record);
// The nine routines it picks from (bones per vertex; position, normal, tangent).
void SkinVerticesScalar1P(const SkinMeshRecord& record);
void SkinVerticesScalar1PN(const SkinMeshRecord& record);
void SkinVerticesScalar1PNT(const SkinMeshRecord& record);
void SkinVerticesScalar2P(const SkinMeshRecord& record);
void SkinVerticesScalar2PN(const SkinMeshRecord& record);
void SkinVerticesScalar2PNT(const SkinMeshRecord& record);
void SkinVerticesScalar4P(const SkinMeshRecord& record);
void SkinVerticesScalar4PN(const SkinMeshRecord& record);
void SkinVerticesScalar4PNT(const SkinMeshRecord& record);
