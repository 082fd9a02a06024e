#pragma once
// The mesh fuzzer's input: one selector byte, then the record's bytes.

enum MeshFuzzRecord : unsigned char
{
    kMeshFuzzVertexData = 0,
    kMeshFuzzMesh = 1,
    kMeshFuzzCompressedMesh = 2,
    kMeshFuzzRecordCount = 3,
};
