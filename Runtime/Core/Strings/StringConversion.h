#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string IntToString(int value);
// Decimal, like atol; 0 for null or text without digits.
int StringToInt(const char* text);
// Optional sign, digits, optional point and fraction digits; no exponent. readLength, when
// given, receives the number of characters read.
float StringToFloat(const char* text, int* readLength = nullptr);

std::string ConcatCStrings(const char* a, const char* b);
std::string AppendCString(const std::string& text, const char* tail);

// Two lowercase hexadecimal digits per byte, high nibble first.
std::string BytesToHexString(const void* bytes, size_t count);
// Reads count bytes from pairs of lowercase hexadecimal digits. Stops at the first pair that
// is missing or not lowercase hexadecimal and returns false; the bytes before it are kept.
bool HexStringToBytes(const char* text, size_t count, void* out);
