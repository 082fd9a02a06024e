/*
 * Keeps the installed IActiveColorSpace in one seam and answers GetActiveColorSpace through it, so
 * callers need not know who supplies the value.
 */
#include "Runtime/Core/Math/ActiveColorSpace.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IActiveColorSpace> s_ActiveColorSpaceSeam;
}

IActiveColorSpace& GetIActiveColorSpace()
{
    return s_ActiveColorSpaceSeam.Get();
}

IActiveColorSpace* SetIActiveColorSpace(IActiveColorSpace* colorSpace)
{
    return s_ActiveColorSpaceSeam.Set(colorSpace);
}

int GetActiveColorSpace()
{
    return GetIActiveColorSpace().GetActiveColorSpace();
}
