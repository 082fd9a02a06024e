namespace VornaEngine
{
// One laid-out window's call: the script's window function with the options, style and rectangle
// its root group takes when the window pass runs it.
internal sealed class LayoutWindowHolder
{
    internal GUI.WindowFunction windowFunction;
    internal LayoutOption[] options;
    internal GUIStyle style;
    internal Rect windowRect;

    internal LayoutWindowHolder(GUI.WindowFunction windowFunction, Rect windowRect, LayoutOption[] options,
                                GUIStyle style)
    {
        this.windowFunction = windowFunction;
        this.windowRect = windowRect;
        this.options = options;
        this.style = style;
    }

    internal void InvokeWindow(int windowID)
    {
        LayoutGroupEntry root = GUILayoutUtility.activeCache.topGroup;
        if (Event.current.type == EventType.Layout)
        {
            root.resetOrigin = true;
            root.rect = windowRect;
            if (options != null)
                root.ApplyLayoutOptions(options);
            root.isWindowGroup = true;
            root.windowId = windowID;
            root.style = style;
        }
        else
            root.RewindCursor();
        windowFunction(windowID);
    }
}
}
