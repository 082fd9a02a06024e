using System.Collections.Generic;
using System.Runtime.InteropServices;
using Tavrix;

namespace Services.Social
{
// The system share sheet. An item that starts with "/" and names a file is shared as that file
// (an image as an image), one that starts with "http" as a link, any other as text. Off the
// device nothing is called. Answers reach SharingManager as plug-in messages. Main thread.
public static class SharingBinding
{
    [DllImport("__Internal")]
    static extern void _sharingShareItems(string itemsJson, string excludedActivityTypesJson);
    [DllImport("__Internal")]
    static extern void _sharingSetPopoverPosition(float x, float y);

    static SharingBinding()
    {
        SharingManager.EnsureCreated();
    }

    public static void ShareItems(string[] items)
    {
        ShareItems(items, null);
    }

    // Without exclusions the plug-in gets no text for them.
    public static void ShareItems(string[] items, string[] excludedActivityTypes)
    {
        if (!PluginPlatform.IsDevice)
            return;
        string itemsJson = new List<string>(items ?? new string[0]).ToJson();
        string excludedJson =
            excludedActivityTypes != null ? new List<string>(excludedActivityTypes).ToJson() : null;
        _sharingShareItems(itemsJson, excludedJson);
    }

    // Where the share sheet's popover points on large screens.
    public static void SetPopoverPosition(float x, float y)
    {
        if (PluginPlatform.IsDevice)
            _sharingSetPopoverPosition(x, y);
    }
}
}
