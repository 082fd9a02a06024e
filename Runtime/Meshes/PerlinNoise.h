#pragma once

// Two-dimensional improved gradient noise at (|x|, |y|, 0), about -1..1; 0 at lattice points.
float PerlinNoise2D(float x, float y);
