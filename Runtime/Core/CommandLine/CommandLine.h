#pragma once

#include <string>
#include <vector>

// The process's arguments for the whole run. An option is "-" followed by its name,
// compared without regard to ASCII case; its values are the arguments after it up to the
// next one that begins with "-". Set once at start-up, before anyone asks; read-only after.

// The vector is not copied: its strings must live for the whole process.
void SetupCommandLine(int argc, const char* const* argv);

bool HasCommandLineArgument(const char* name);
std::vector<std::string> GetCommandLineValues(const char* name);
// The first value, or an empty string.
std::string GetCommandLineValue(const char* name);

// False when "-batchmode" or "-automated" was given.
bool IsInteractiveSession();
