#pragma once
// The fonts and text subsystem as this program provides it to the player: the built-in default
// font found once graphics are up, and the text layout cache aged and emptied by the player.
#include "Runtime/Modules/IFonts.h"

class EngineFonts final : public IFonts
{
  public:
    void SelectDefaultFont() override;
    void PurgeTextLayouts(int idleFrames) override;
    void ClearTextLayoutCache() override;
};
