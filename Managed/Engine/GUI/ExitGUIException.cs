using System;

namespace VornaEngine
{
// Thrown by GUIUtility.ExitGUI to leave the current OnGUI at once; the GUI pass swallows it.
public sealed class ExitGUIException : Exception
{
}
}
