#pragma once

// Links procedural materials through the engine's linker in one pass so that they share one
// generation handle; materials that cannot be linked are marked unusable (flag 0x800) with an
// error saying which step failed. Caller's thread, holding the input mutex; one pass at a time.

#include <cstdint>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;
struct SubstanceInput;
struct SubstanceChannelDescription;

void PackSubstances(const std::vector<ProceduralMaterial*>& materials);

// Describes the material's outputs to the linker; 0 or the engine's error code.
int ShuffleOutputs(void* linkerHandle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs);

// The channel description and output format code of a texture's linked output.
void DescribeSubstanceOutput(const ProceduralTexture& texture, SubstanceChannelDescription& channels,
                             int& formatCode);
