#pragma once

// Clears the parts of the active render target the flags name (GfxClearFlags) on the device;
// nothing without one.
void ClearRenderTarget(unsigned int clearFlags, const float colour[4], float depth, int stencil);
