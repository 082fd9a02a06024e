#pragma once

// The sub-shader of a replacement shader that stands in for a material's shader: the one whose
// tag value matches the material shader's (sub-shader 0 without a tag); -1 leaves the material
// out. Culling of shadow casters and the loops' replacement draws both choose by it.

class Shader;

int ChooseReplacementSubShader(Shader& replacement, bool tagGiven, int tag, Shader& materialShader);
