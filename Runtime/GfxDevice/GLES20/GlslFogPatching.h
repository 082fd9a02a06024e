#pragma once
// Fog for GLSL programs written without it: the texts are copied and per-vertex fog from the
// clip-space depth plus the per-fragment blend are patched in, then built as the program's
// variant for that fog mode (1 linear, 2 exponential, 3 exponential squared).

#include <string>

// The number of a leading "#version" directive; 0 without one.
int FindVersionNumber(const std::string& text);
// The first position that is neither white space nor inside a line starting with "#".
size_t SkipTextHeader(const std::string& text);
// Room for the two full-form varyings beside those the vertex text declares.
bool HasRoomForFogVaryings(const std::string& vertexText, int maxVaryingVectors);
// Changes both texts in place; false (texts then undefined) when the vertex text has no
// gl_Position statement or the fragment text no known output.
bool PatchFogIntoProgram(std::string& vertexText, std::string& fragmentText, int fogMode, bool full);
