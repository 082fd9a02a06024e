using System;

namespace CommonStaticMethods
{
// Stands in for the engine's own classes behind the common methods the player calls.
public static class Receiver
{
    public static string log = "";

    public static void DisplaysUpdated()
    {
        log += "displays;";
    }
    public static void BannerLoaded()
    {
        log += "banner;";
    }
    public static void MouseEvents(int mouseUsed, int skipRenderTextureCameras)
    {
        log += "mouse " + mouseUsed + " " + skipRenderTextureCameras + ";";
    }
    public static void DisplayList(IntPtr[] screens)
    {
        log += "displays";
        foreach (IntPtr screen in screens)
            log += " " + screen.ToInt64();
        log += ";";
    }
    public static void WrongSignature(string text)
    {
        log += "wrong;";
    }
}
}
