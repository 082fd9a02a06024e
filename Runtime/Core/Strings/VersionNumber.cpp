/*
 * Packs an engine version into one 32-bit number, a hexadecimal digit per field, and parses
 * version text into that form. "4.5.2f1" gives major 4, minor 5, fix 2, letter f and build 1,
 * packed as 0x04528001.
 */
#include "Runtime/Core/Strings/VersionNumber.h"

namespace
{
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Keeps out-of-range parts (a negative or over-long build) inside their digits.
inline uint32_t Digit(int value)
{
    const int digit = value % 10;
    return uint32_t(digit < 0 ? -digit : digit);
}
} // namespace

// The codes rise from d through a and b to f and r, so for equal version digits the packed numbers
// sort in that order.
int ReleaseTypeCode(char letter)
{
    switch (letter)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    default:
        return 0;
    }
}

// Each part is reduced to decimal digits, so none can spill into its neighbour's four bits: major
// 12 fills the top two digits with 1 and 2.
uint32_t PackVersionNumber(int major, int minor, int fix, char releaseLetter, int build)
{
    return Digit(major / 10) << 28 | Digit(major) << 24 | Digit(minor) << 20 | Digit(fix) << 16 |
           uint32_t(ReleaseTypeCode(releaseLetter)) << 12 | Digit(build / 100) << 8 | Digit(build / 10) << 4 |
           Digit(build);
}

uint32_t ParseVersionString(const char* text)
{
    if (text == nullptr || text[0] == '\0')
        return 0;
    const char* cursor = text;
    int major = *cursor - '0';
    ++cursor;
    if (IsDigit(*cursor))
    {
        major = major * 10 + (*cursor - '0');
        ++cursor;
    }
    int minor = 0;
    int fix = 0;
    // These defaults stand for parts the text leaves out, so "4.5" packs as 0x04508000.
    char letter = 'r';
    int build = 0;
    bool ended = false;
    if (*cursor == '.')
    {
        ++cursor;
        if (*cursor == '\0')
            ended = true;
        else
        {
            minor = *cursor++ - '0';
            if (*cursor == '.')
            {
                ++cursor;
                if (*cursor == '\0')
                    ended = true;
                else
                    fix = *cursor++ - '0';
            }
        }
    }
    if (!ended && *cursor != '\0')
    {
        letter = *cursor++;
        // At most three build digits are read, as many as the packed form holds.
        for (int digits = 0; digits < 3 && IsDigit(*cursor); ++digits)
            build = build * 10 + (*cursor++ - '0');
    }
    return PackVersionNumber(major, minor, fix, letter, build);
}
