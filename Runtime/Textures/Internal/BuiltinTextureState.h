#pragma once

// Tests only: destroys the built-in textures and lets InitializeBuiltinTextures make them again
// (the engine keeps them for the life of the process).
void DestroyBuiltinTexturesForTesting();
