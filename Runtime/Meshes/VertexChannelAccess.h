#pragma once

// A vertex channel as plain floats, whatever format it is stored in: for the code that edits,
// converts or prints channels (not for per-frame loops, which read their known layouts through
// stride iterators).
//
//   Float    the floats            Float16  widened exactly, written rounded to nearest even
//   Byte     b / 255 x 2 - 1       Color    each byte / 255 (4 components per dimension)

#include <cstdint>

class VertexData;

// The number of float components one vertex of the channel holds (0 when absent).
int GetVertexChannelComponentCount(const VertexData& data, int channel);
// Components [0, components) of every vertex into out (vertex count x components floats);
// components the channel lacks read 0. False (out untouched) when the channel is absent.
bool ReadVertexChannel(const VertexData& data, int channel, int components, float* out);
// Vertices [first, first + count) only (the range is cut at the vertex count).
bool ReadVertexChannelRange(const VertexData& data, int channel, uint32_t first, uint32_t count,
                            int components, float* out);
// The listed vertices, in their order (a vertex at or past the vertex count reads 0): one set-up
// for all of them, for a query that reads a triangle's corners.
bool ReadVertexChannelAt(const VertexData& data, int channel, const uint32_t* vertices, uint32_t count,
                         int components, float* out);
// The opposite: components the channel lacks are dropped, those it has beyond the input set
// to 0. Byte and Color values are clamped to their range first. False when absent.
bool WriteVertexChannel(VertexData& data, int channel, int components, const float* in);
// Vertices [first, first + count) only.
bool WriteVertexChannelRange(VertexData& data, int channel, uint32_t first, uint32_t count, int components,
                             const float* in);

// IEEE binary32 to binary16, rounded to nearest even (overflow to infinity, NaN kept NaN).
uint16_t FloatToHalf(float value);
