#pragma once

#include "Tools/SpriteTool/Sheet/SheetModel.h"

#include <string>

// Reads a sheet's JSON text; false with the reason (naming the sprite and shape) when it is
// malformed or names what cannot be drawn.
bool ReadSheetText(const std::string& text, SheetModel& sheet, std::string& error);
