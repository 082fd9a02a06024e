#pragma once
// What the text code asks of the scripts, which sit above it: after the outermost texture
// rebuild of a font, its managed object runs its handlers. The null form does nothing; the
// scripting module's record installs the bindings'.

class Font;

class IFontScripts
{
  public:
    virtual ~IFontScripts() = default;
    virtual void FontTextureRebuilt(Font& /*font*/) {}
};

IFontScripts& GetFontScripts();
// Null puts the null form back; returns the previous one.
IFontScripts* SetFontScripts(IFontScripts* scripts);
