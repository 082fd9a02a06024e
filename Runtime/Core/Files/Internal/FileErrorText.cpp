#include "Runtime/Core/Files/Internal/FileErrorText.h"

#include <cstring>

std::string GetFileErrorText(int error)
{
    char buffer[256];
    // The GNU form returns either the buffer or a static string.
    return std::string(strerror_r(error, buffer, sizeof(buffer)));
}
