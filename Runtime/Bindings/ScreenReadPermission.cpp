/*
 * Holds one process-wide flag: denying clears it, and here nothing but the reset sets it again.
 */
#include "Runtime/Bindings/ScreenReadPermission.h"

namespace
{
bool s_ScreenReadAllowed = true;
} // namespace

bool IsScreenReadAllowed()
{
    return s_ScreenReadAllowed;
}

void DenyScreenReads()
{
    s_ScreenReadAllowed = false;
}

void ResetScreenReadPermission()
{
    s_ScreenReadAllowed = true;
}
