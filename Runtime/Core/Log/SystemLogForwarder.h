#pragma once

#include <cstdarg>

// A console printer that also sends each line to the system log (syslog) and lets it reach
// standard output too (returns 1).
int ForwardConsoleToSystemLog(int consoleType, const char* format, va_list args);

// Installs the forwarder when standard output is not a seekable file (a pipe, a terminal or
// closed), where lines could otherwise be lost. Returns whether it was installed.
bool InstallSystemLogForwardingIfNeeded();
