#pragma once
// What the engine asks of the fonts and text module. The interface is its null form: no fonts,
// no cached text layouts.

class IFonts
{
  public:
    virtual ~IFonts() = default;

    // The built-in default font, once graphics are up.
    virtual void SelectDefaultFont() {}
    // Drops the cached text layouts unused for more than the given number of frames.
    virtual void PurgeTextLayouts(int /*idleFrames*/) {}
    virtual void ClearTextLayoutCache() {}
};

// The installed fonts and text module, or the null form while there is none.
IFonts& GetFonts();
// Installs the fonts and text module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IFonts* SetFonts(IFonts* fonts);
