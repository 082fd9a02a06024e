#pragma once

// A forest for the terrain tool and the benchmarks, without a device: a generated tree mesh
// (trunk and crown, two sub-meshes) as the one run-time prototype, set up by hand since tools
// have no shaders, and trees scattered with a seed over the terrain, on the ground.

#include <cstdint>

class Mesh;
class TerrainData;

// The generated tree (3.6 wide, 8.5 high); the caller owns it.
Mesh* MakeTestForestTreeMesh();
// Replaces the trees of the data: one prototype drawn with the mesh, count trees.
void PlantTestForest(TerrainData& data, Mesh& mesh, int count, uint32_t seed);
// Waving grass, two per cell, over a patch grid of the given count, 8 samples a patch.
void SowTestGrass(TerrainData& data, int patchCount);
