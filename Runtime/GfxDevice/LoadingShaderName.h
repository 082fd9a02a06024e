#pragma once

#include <string>

// The name of the shader being loaded, kept here so that the devices can name it when one of its
// programs fails to build; the shader parser owns what it holds.
std::string& GetLoadingShaderNameStorage();
