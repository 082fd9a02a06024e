#pragma once

// Cuts closed paths into convex pieces of at most eight points: they are triangulated with the
// odd winding rule (Triangulation2D) (a path inside another is a hole, overlaps of one path cancel),
// then neighbouring triangles are merged while the result stays convex and small enough.

#include "Runtime/Core/Math/Vector2f.h"

#include <vector>

typedef std::vector<Vector2f> ConvexPiece2D;

// Paths with fewer than 3 points are skipped. The pieces run counter-clockwise.
std::vector<ConvexPiece2D> DecomposePolygon2D(const std::vector<std::vector<Vector2f>>& paths);

// The total area of the pieces.
float PiecesArea2D(const std::vector<ConvexPiece2D>& pieces);
