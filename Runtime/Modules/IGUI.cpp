/*
 * Forwards the GUI getter and setter to one seam private to this file.
 */
#include "Runtime/Modules/IGUI.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IGUI> s_GUISeam;
} // namespace

IGUI& GetGUI()
{
    return s_GUISeam.Get();
}

IGUI* SetGUI(IGUI* gui)
{
    return s_GUISeam.Set(gui);
}
