#pragma once

// The compressed form of a mesh in serialized files (compression levels 1 to 3): every vertex
// channel, the skin weights, the bone indices and the index buffer quantised into bit-packed
// arrays. Positions, UVs, normals and tangents lose precision by the level's widths; skin
// weights keep steps of 1/31; indices, colours and signs survive exactly.

#include "Runtime/Meshes/PackedBitVector.h"

class Mesh;

class CompressedMesh
{
  public:
    PackedBitVectorFloat m_Vertices;
    PackedBitVectorFloat m_UV;
    PackedBitVectorFloat m_BindPoses;
    PackedBitVectorFloat m_Normals;
    PackedBitVectorInt m_NormalSigns;
    PackedBitVectorFloat m_Tangents;
    PackedBitVectorInt m_TangentSigns;
    PackedBitVectorInt m_Weights;
    PackedBitVectorInt m_BoneIndices;
    PackedBitVectorInt m_Triangles;
    PackedBitVectorInt m_Colors;

    // Fills this new record from the mesh (its colours in R, G, B, A order). Levels above 3
    // use level 3's widths.
    void Compress(const Mesh& mesh, int level);
    // Rebuilds the mesh's vertices, indices, skin and bind poses (when stored). A record whose
    // arrays disagree with each other is refused: null when decoded, else why not (the mesh's
    // geometry is then left empty).
    const char* Decompress(Mesh& mesh) const;

    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }

  private:
    const char* FindInconsistency() const;
};
