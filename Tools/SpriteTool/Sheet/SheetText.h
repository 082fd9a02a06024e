#pragma once

#include "Tools/SpriteTool/Sheet/SheetSpec.h"

#include <string>

// Reads a sheet's JSON text; false with the reason (naming the sprite and shape) when it is
// malformed or names what cannot be drawn.
bool ReadSheetText(const std::string& text, SheetSpec& sheet, std::string& error);
