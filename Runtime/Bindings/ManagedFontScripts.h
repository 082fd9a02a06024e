#pragma once
// A font's managed object (made if there is none) runs its handlers after a rebuild of the
// font's texture, while the scripting runtime runs. Defined with the font's bindings.
#include "Runtime/Text/IFontScripts.h"

class ManagedFontScripts : public IFontScripts
{
  public:
    void FontTextureRebuilt(Font& font) override;
};
