#pragma once

// Reading triangle strips. A strip of n indices holds the triangles k = 0 .. n - 3 of
// s[k], s[k+1], s[k+2], wound (s[k], s[k+1], s[k+2]) for even k and (s[k+1], s[k], s[k+2])
// for odd k; a triple with two equal indices is degenerate and stands for nothing (parity still
// counts it). Fewer than 3 indices hold no triangle.

#include <cstddef>
#include <cstdint>
#include <vector>

int CountTrianglesInStrip(const uint16_t* strip, size_t count);
int CountTrianglesInStrip(const uint32_t* strip, size_t count);
// Writes the non-degenerate triangles; out holds 3 x CountTrianglesInStrip indices.
void Destripify(const uint16_t* strip, size_t count, uint16_t* out);
// Appends the triangles after out's current contents.
void AppendDestripified(const uint16_t* strip, size_t count, std::vector<int>& out);
void AppendDestripified(const uint32_t* strip, size_t count, std::vector<int>& out);
