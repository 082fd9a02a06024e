using System.IO;
using VornaEngine;

namespace Services
{
// What the plug-in bindings share: whether the native entry points are there (only the device
// player has the plug-ins), and the test of file names that come from scripts or plug-ins before
// they are joined to a folder.
static class PluginPlatform
{
    public static bool IsDevice
    {
        get {
            return Application.platform == RuntimePlatform.IPhonePlayer;
        }
    }

    // A name relative to its folder that stays inside it: not empty, not rooted, no ".." part.
    public static bool IsSafeRelativeName(string name)
    {
        if (string.IsNullOrEmpty(name) || name.IndexOf('\0') >= 0 || Path.IsPathRooted(name))
            return false;
        foreach (string part in name.Split('/', '\\'))
            if (part == "..")
                return false;
        return true;
    }

    public static bool RefuseUnsafeName(string name, string what)
    {
        if (IsSafeRelativeName(name))
            return false;
        Debug.LogError("The " + what + " name '" + name +
                       "' is refused: names must stay inside their folder (no rooted names, no '..').");
        return true;
    }

    // The texts joined for the plug-in's permission lists; none or an empty list is the empty text.
    public static string Join(string[] texts)
    {
        return texts == null ? "" : string.Join(",", texts);
    }
}
}
