#pragma once

#include "Runtime/Objects/PPtr.h"

class Material;
class Shader;

// The material of a hidden shader, made on first use and kept in slot for the process. The
// shader is found by name through the script mapper, else (when resourceName is given) as that
// built-in resource file. A kept material whose shader is gone takes the one found now; null
// while no shader is found, and it is looked for again next time.
Material* GetHiddenMaterial(PPtr<Material>& slot, const char* shaderName, const char* resourceName = nullptr);

// The two halves of the above, for a caller that finds its shader in another order: the kept
// material while its shader lives (else null), and the slot's material set to (or made for) a
// shader found now (null for a null shader).
Material* GetLiveHiddenMaterial(const PPtr<Material>& slot);
Material* KeepHiddenMaterial(PPtr<Material>& slot, Shader* shader);
