#pragma once

// The two-way table between key codes and key names. Key codes run from 0 to 569: keyboard
// keys, then mouse buttons (323 + button) and joystick buttons (330 + 20 x row + button, row 0
// meaning any joystick). Code 0 has no name and means no key. Names compare exactly.
//
// Built once by InitKeyNames (the input manager's class initializer runs it) and read-only
// afterwards, so reads from any thread need no lock.

#include <string>

enum : int
{
    kKeyCodeCount = 570,
    kFirstMouseButtonKey = 323,
    kMouseButtonKeyCount = 7,
    kFirstJoystickButtonKey = 330,
    kJoystickRowCount = 12,
    kJoystickButtonsPerRow = 20,
};

// Fills both maps; a second call does nothing.
void InitKeyNames();
// Frees both maps (exit clean-up); InitKeyNames may build them again.
void CleanupKeyNames();

// The key's name, or an empty text when the code has none (or the table is not built).
const std::string& KeyToString(int keyCode);
// The key's code, or 0 when the name is not in the table.
int StringToKey(const std::string& name);
