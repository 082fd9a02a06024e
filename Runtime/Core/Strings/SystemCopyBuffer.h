#pragma once

#include <string>

// One process-wide text, empty at start. Nothing connects it to a system pasteboard here.
std::string GetCopyBuffer();
void SetCopyBuffer(const std::string& text);
