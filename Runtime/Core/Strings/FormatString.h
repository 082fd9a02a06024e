#pragma once

#include <cstdarg>
#include <string>

// printf-style formatting into a string. Results longer than 10239 characters are cut.
std::string FormatStringV(const char* format, va_list args);
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
