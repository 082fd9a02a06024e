#pragma once

// Whether a pass of a material's active sub-shader may be drawn with the current quality level:
// a pass that asks for soft vegetation is left out while the level has it off. For code that
// draws outside the render loops (trees), which test the same bits per item.

class Material;

bool ShaderPassRequirementsMet(int pass, const Material& material);
