#pragma once

#include <cstdarg>

// Console output. Any thread may print; lines from two threads are not serialised, each
// goes out in one vfprintf call.

// Returns 1 to let the text reach standard output as well, anything else to stop it there.
// The argument list belongs to this call only: a printer may consume it.
typedef int (*ConsolePrinterCallback)(int consoleType, const char* format, va_list args);

// Installs (or removes, with null) the printer; returns the previous one.
ConsolePrinterCallback SetConsolePrinter(ConsolePrinterCallback printer);

void PrintConsoleV(int consoleType, const char* format, va_list args);
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleType0(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleType1(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleType2(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleType3(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints text line by line, cutting lines longer than maxLineLength (-1 means 1023).
void PrintConsoleLongText(const char* text, int maxLineLength);
