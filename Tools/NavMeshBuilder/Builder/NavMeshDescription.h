#pragma once

// A navigation mesh described as text: a grid of square cells cut into tiles, with holes,
// raised steps, areas and off-mesh connections. One statement per line, '#' starts a comment;
// lengths in world units, rectangles as x0 z0 x1 z1 (a cell belongs to one when its centre does):
//
//   origin X Y Z                 world position of the grid's corner (default 0 0 0)
//   tiles NX NZ                  tiles along x and z (default 1 1)
//   tile-size W                  side of a tile (default 8)
//   cell-size C                  side of a cell; W must be a multiple (default 1)
//   agent RADIUS HEIGHT CLIMB    what the tiles are made for (default 0.5 2 0.4)
//   hole X0 Z0 X1 Z1             cells removed
//   step X0 Z0 X1 Z1 H           grid points inside the rectangle raised by H
//   area X0 Z0 X1 Z1 A           area 0-63 of the cells (default 0)
//   link X Y Z X Y Z [oneway] [radius R] [area A]   an off-mesh connection stored in the tile
//                                holding its start
//   bvtree on|off                bounding-volume trees (default on)
//   heightmesh on|off            mark the tiles as height-mesh tiles (default off)
//   jitter J SEED                move inner grid points by up to J in x and z (default 0)

#include "Tools/NavMeshBuilder/Builder/NavTileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct NavMeshDescription
{
    struct Rect
    {
        float x0, z0, x1, z1;
        float value; // the step height or the area
    };

    float origin[3] = {0, 0, 0};
    int tilesX = 1;
    int tilesZ = 1;
    float tileSize = 8.0f;
    float cellSize = 1.0f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    std::vector<Rect> holes;
    std::vector<Rect> steps;
    std::vector<Rect> areas;
    std::vector<NavTileOffMeshSource> links;
    bool boundsTree = true;
    bool heightMesh = false;
    float jitter = 0.0f;
    uint32_t jitterSeed = 1;
};

// False with "line N: reason".
bool ParseNavMeshDescription(const std::string& text, NavMeshDescription& out, std::string& error);

// The tiles in slot order (row by row along x, then z).
std::vector<NavTileSource> BuildNavMeshTiles(const NavMeshDescription& description);
dtNavMeshSetup NavMeshSetupOf(const NavMeshDescription& description);
// The whole MSET tile set.
std::vector<uint8_t> BuildNavMeshTileSet(const NavMeshDescription& description);
