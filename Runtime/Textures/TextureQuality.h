#pragma once

// The process-wide texture quality state (main thread): the anisotropy limits and mode of the
// quality level, and the master texture limit (how many top mip levels 2D uploads skip).

class GfxDevice;
struct GraphicsCaps;

enum AnisotropicFilteringMode : int
{
    kAnisotropicDisable = 0,
    kAnisotropicEnable = 1,
    kAnisotropicForceEnable = 2,
};

// Stored as given; min of 0 or below logs "gUserMinAniso < 1", max above 16 "gUserMaxAniso > 16".
void SetAnisoLimits(int minimum, int maximum);
void GetAnisoLimits(int& minimum, int& maximum);

// Nothing for the current mode unless forced. Mode 2 sets the limits (9, 16), 0 sets (1, 1),
// any other (1, 16); then every texture applies its settings again.
void SetAnisotropicFilteringMode(int mode, bool force);
int GetAnisotropicFilteringMode();

// How many top mip levels 2D uploads skip. StoreMasterTextureLimit only keeps the value;
// SetMasterTextureLimit (TextureReload.h) reloads the textures for a new one.
int GetMasterTextureLimit();
void StoreMasterTextureLimit(int limit);

// Whether the device takes non-power-of-two sizes: with mip maps only with full support,
// without them also with restricted support.
bool IsNPOTAllowed(bool mipMaps);

// The device texture code talks to (null without one), and the capabilities it reads: the
// device's, or, without a device, those of one that takes everything.
GfxDevice* GetTextureGfxDevice();
const GraphicsCaps& GetTextureGraphicsCaps();
