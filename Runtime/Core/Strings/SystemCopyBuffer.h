#pragma once

#include <string>

// One process-wide text, empty at start. Nothing connects it to a system pasteboard here.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
