#pragma once
// The scripting runtime for the data tools, so that they know the fields of script components:
// started on a bundle's "Managed" folder with the engine assembly and every other assembly
// there as script assemblies, quietly (what start-up prints is kept off the tool's output).
// Installs the builder's instance layouts for script components and the GUI module (script fields
// of GUI styles take their records' form). Once per process; the runtime stays up until the
// process ends.

#include <string>

// False with the reason (the runtime's messages among it) when the runtime or the engine
// assembly cannot be started.
bool StartToolScripting(const std::string& managedFolder, std::string& error);
bool IsToolScriptingStarted();
