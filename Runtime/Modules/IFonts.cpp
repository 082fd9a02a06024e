/*
 * Holds the fonts module in one seam; callers of GetFonts need no null test.
 */
#include "Runtime/Modules/IFonts.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IFonts> s_FontsSeam;
} // namespace

IFonts& GetFonts()
{
    return s_FontsSeam.Get();
}

IFonts* SetFonts(IFonts* fonts)
{
    return s_FontsSeam.Set(fonts);
}
