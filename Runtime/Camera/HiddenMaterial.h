#pragma once

#include "Runtime/Objects/PPtr.h"

class Material;

// The material of a hidden shader, made on first use and kept in slot for the process. The
// shader is found by name through the script mapper, else (when resourceName is given) as that
// built-in resource file. A kept material whose shader is gone takes the one found now; null
// while no shader is found, and it is looked for again next time.
Material* GetHiddenMaterial(PPtr<Material>& slot, const char* shaderName, const char* resourceName = nullptr);
