#pragma once

// The real roots of a x^3 + b x^2 + c x + d = 0, written to roots in ascending order; returns
// their number (0 to 3). Falls back to the quadratic or linear equation when the leading
// coefficients are 0; an equation without unknown (a = b = c = 0) has no roots.
int SolveCubic(float a, float b, float c, float d, float roots[3]);
