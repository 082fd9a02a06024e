#include "Runtime/Mono/IScriptGUI.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IScriptGUI> s_ScriptGUISeam;
} // namespace

IScriptGUI& GetScriptGUI()
{
    return s_ScriptGUISeam.Get();
}

IScriptGUI* SetScriptGUI(IScriptGUI* gui)
{
    return s_ScriptGUISeam.Set(gui);
}
