using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The automatic layout's passes: during a script's Layout event every layout call adds an entry
// to the script's tree and gets a placeholder; at the end of that event the tree is measured and
// placed; the following events make the same calls in the same order and get the stored
// rectangles. One tree per script instance (and per window), kept until the script is destroyed.
public class GUILayoutUtility
{
    // One tree and its open groups.
    internal sealed class LayoutCache
    {
        internal LayoutGroupEntry topGroup = new LayoutGroupEntry();
        internal ObjectStack groupStack = new ObjectStack();
        internal LayoutGroupEntry areaGroup = new LayoutGroupEntry();

        internal LayoutCache()
        {
            groupStack.Push(topGroup);
        }
    }

    static readonly Dictionary<int, LayoutCache> layoutCaches = new Dictionary<int, LayoutCache>();
    static readonly Dictionary<int, LayoutCache> windowCaches = new Dictionary<int, LayoutCache>();
    internal static LayoutCache activeCache = new LayoutCache();
    static readonly Rect placeholderRect = new Rect(0f, 0f, 1f, 1f);
    static GUIStyle s_SpaceStyle;

    internal static int cacheCount
    {
        get {
            return layoutCaches.Count;
        }
    }

    internal static LayoutCache SelectIDList(int instanceID, bool isWindowGroup)
    {
        Dictionary<int, LayoutCache> store = isWindowGroup ? windowCaches : layoutCaches;
        LayoutCache cache;
        if (!store.TryGetValue(instanceID, out cache))
        {
            cache = new LayoutCache();
            store[instanceID] = cache;
        }
        activeCache.topGroup = cache.topGroup;
        activeCache.groupStack = cache.groupStack;
        activeCache.areaGroup = cache.areaGroup;
        return cache;
    }

    internal static LayoutCache SelectCache(int instanceID, bool isWindowGroup)
    {
        return SelectIDList(instanceID, isWindowGroup);
    }

    // The script is gone: its tree goes with it.
    internal static void RemoveCache(int instanceID)
    {
        layoutCaches.Remove(instanceID);
    }

    internal static void BeginPass(int instanceID)
    {
        LayoutCache cache = SelectIDList(instanceID, false);
        if (Event.current.type == EventType.Layout)
        {
            activeCache.topGroup = cache.topGroup = Refilled(cache.topGroup);
            activeCache.groupStack.Clear();
            activeCache.groupStack.Push(activeCache.topGroup);
            activeCache.areaGroup = cache.areaGroup = Refilled(cache.areaGroup);
        }
        else
        {
            activeCache.topGroup = cache.topGroup;
            activeCache.groupStack = cache.groupStack;
            activeCache.areaGroup = cache.areaGroup;
        }
    }

    internal static void BeginWindowPass(int windowID, GUIStyle style, LayoutOption[] options)
    {
        LayoutCache cache = SelectIDList(windowID, true);
        if (Event.current.type == EventType.Layout)
        {
            activeCache.topGroup = cache.topGroup = Refilled(cache.topGroup);
            activeCache.topGroup.style = style;
            activeCache.topGroup.windowId = windowID;
            if (options != null)
                activeCache.topGroup.ApplyLayoutOptions(options);
            activeCache.groupStack.Clear();
            activeCache.groupStack.Push(activeCache.topGroup);
            activeCache.areaGroup = cache.areaGroup = Refilled(cache.areaGroup);
        }
        else
        {
            activeCache.topGroup = cache.topGroup;
            activeCache.groupStack = cache.groupStack;
            activeCache.areaGroup = cache.areaGroup;
        }
    }

    // The tree of the last Layout pass, emptied for this one: its groups and entries are taken
    // again where the same calls come in the same places, so a steady GUI allocates none.
    static LayoutGroupEntry Refilled(LayoutGroupEntry root)
    {
        if (root.GetType() != typeof(LayoutGroupEntry))
            return new LayoutGroupEntry();
        root.Reuse();
        return root;
    }

    internal static void LayoutAll()
    {
        LayoutGroupEntry root = activeCache.topGroup;
        if (root.windowId == -1)
        {
            root.MeasureWidth();
            root.PlaceHorizontallyThenMeasureHeight(0f, Mathf.Min(Screen.width, root.maxWidth));
            root.PlaceVertically(0f, Mathf.Min(Screen.height, root.maxHeight));
        }
        else
        {
            LayoutOneGroup(root);
        }
        LayoutFreeGroups(activeCache.areaGroup);
    }

    internal static void LayoutFullScreen()
    {
        LayoutGroupEntry root = activeCache.topGroup;
        root.MeasureWidth();
        root.PlaceHorizontallyThenMeasureHeight(0f, Screen.width);
        root.PlaceVertically(0f, Screen.height);
        LayoutFreeGroups(activeCache.areaGroup);
    }

    internal static void LayoutFreeGroups(LayoutGroupEntry group)
    {
        LayoutEntryList entries = group.children;
        entries.DropKept();
        for (int i = 0; i < entries.Count; ++i)
            LayoutOneGroup((LayoutGroupEntry)entries.items[i]);
        group.RewindCursor();
    }

    internal static void LayoutOneGroup(LayoutGroupEntry group)
    {
        if (!group.isWindowGroup)
        {
            float minWidth = group.minWidth;
            float maxWidth = group.maxWidth;
            group.MeasureWidth();
            // Placing the width leaves the height limits as they were.
            float minHeight = group.minHeight;
            float maxHeight = group.maxHeight;
            group.PlaceHorizontallyThenMeasureHeight(group.rect.x,
                                                     Mathf.Clamp(group.maxWidth, minWidth, maxWidth));
            group.PlaceVertically(group.rect.y, Mathf.Clamp(group.maxHeight, minHeight, maxHeight));
            return;
        }
        group.MeasureWidth();
        Rect windowRect = Internal_GetWindowRect(group.windowId);
        group.PlaceHorizontallyThenMeasureHeight(
            windowRect.x, Mathf.Clamp(windowRect.width, group.minWidth, group.maxWidth));
        group.PlaceVertically(windowRect.y, Mathf.Clamp(windowRect.height, group.minHeight, group.maxHeight));
        Internal_MoveWindow(group.windowId, group.rect);
    }

    static Rect Internal_GetWindowRect(int windowID)
    {
        Rect rect;
        Internal_GetWindowRect(windowID, out rect);
        return rect;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_GetWindowRect(int windowID, out Rect rect);

    static void Internal_MoveWindow(int windowID, Rect r)
    {
        INTERNAL_CALL_Internal_MoveWindow(windowID, ref r);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_MoveWindow(int windowID, ref Rect r);

    static LayoutGroupEntry CreateGroupOfKind(Type layoutType)
    {
        if (!typeof(LayoutGroupEntry).IsAssignableFrom(layoutType))
            throw new ArgumentException("A layout group must be a LayoutGroupEntry or derive from it.");
        return (LayoutGroupEntry)Activator.CreateInstance(layoutType);
    }

    internal static LayoutGroupEntry BeginLayoutGroup(GUIStyle style, LayoutOption[] options, Type layoutType)
    {
        LayoutGroupEntry group;
        EventType type = Event.current.type;
        if (type == EventType.Layout || type == EventType.Used)
        {
            if (layoutType == typeof(LayoutGroupEntry))
                group = activeCache.topGroup.NextPlainGroup();
            else if (layoutType == typeof(ScrollGroupEntry))
                group = activeCache.topGroup.NextScrollGroup();
            else
                group = CreateGroupOfKind(layoutType);
            group.style = style;
            if (options != null)
                group.ApplyLayoutOptions(options);
            activeCache.topGroup.AddChild(group);
        }
        else
        {
            group = activeCache.topGroup.NextEntry() as LayoutGroupEntry;
            if (group == null)
                throw new ArgumentException(
                    "A layout group was opened where the Layout event had a control (" + type +
                    "): the layout calls differ between the events.");
            group.RewindCursor();
        }
        activeCache.groupStack.Push(group);
        activeCache.topGroup = group;
        return group;
    }

    internal static void EndLayoutGroup()
    {
        activeCache.groupStack.Pop();
        activeCache.topGroup = (LayoutGroupEntry)activeCache.groupStack.Peek();
    }

    internal static LayoutGroupEntry BeginLayoutArea(GUIStyle style, Type layoutType)
    {
        LayoutGroupEntry group;
        EventType type = Event.current.type;
        if (type == EventType.Layout || type == EventType.Used)
        {
            group = layoutType == typeof(LayoutGroupEntry) ? activeCache.areaGroup.NextPlainGroup()
                                                           : CreateGroupOfKind(layoutType);
            group.style = style;
            activeCache.areaGroup.AddChild(group);
        }
        else
        {
            group = activeCache.areaGroup.NextEntry() as LayoutGroupEntry;
            if (group == null)
                throw new ArgumentException(
                    "A layout area was opened where the Layout event had a control (" + type +
                    "): the layout calls differ between the events.");
            group.RewindCursor();
        }
        activeCache.groupStack.Push(group);
        activeCache.topGroup = group;
        return group;
    }

    internal static LayoutGroupEntry OpenGroup(GUIStyle style, LayoutOption[] options, Type layoutType)
    {
        return BeginLayoutGroup(style, options, layoutType);
    }

    internal static void CloseGroup()
    {
        EndLayoutGroup();
    }

    internal static LayoutGroupEntry OpenArea(GUIStyle style, Type layoutType)
    {
        return BeginLayoutArea(style, layoutType);
    }

    // The rectangle of the next control: a placeholder during Layout (and Used), else the one the
    // Layout event's tree holds for it.
    public static Rect GetRect(GUIContent content, GUIStyle style, params LayoutOption[] options)
    {
        return DoGetRect(content, style, options);
    }

    static Rect DoGetRect(GUIContent content, GUIStyle style, LayoutOption[] options)
    {
        GUIUtility.CheckOnGUI();
        switch (Event.current.type)
        {
        case EventType.Layout:
            if (style.HeightDependsOnWidth())
                activeCache.topGroup.AddChild(activeCache.topGroup.NextWrappedEntry(content, style, options));
            else
                activeCache.topGroup.AddChild(activeCache.topGroup.NextContentEntry(content, style, options));
            return placeholderRect;
        case EventType.Used:
            return placeholderRect;
        default:
            return activeCache.topGroup.NextEntry().rect;
        }
    }

    public static Rect GetRect(float width, float height, GUIStyle style, params LayoutOption[] options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }

    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle style,
                          LayoutOption[] options)
    {
        switch (Event.current.type)
        {
        case EventType.Layout:
            activeCache.topGroup.AddChild(activeCache.topGroup.NextPlainEntry(minWidth, maxWidth, minHeight,
                                                                              maxHeight, style, options));
            return placeholderRect;
        case EventType.Used:
            return placeholderRect;
        default:
            return activeCache.topGroup.NextEntry().rect;
        }
    }

    internal static Rect ReserveRect(GUIContent content, GUIStyle style, LayoutOption[] options)
    {
        return DoGetRect(content, style, options);
    }

    internal static Rect ReserveRect(float width, float height, GUIStyle style, LayoutOption[] options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }

    // The spacer style as it stands, null before the first spacer; compared by identity. Every
    // group's pass reads it; inlined, the class's static set-up runs when the pass is compiled.
    internal static GUIStyle spacerStyleOrNull
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            return s_SpaceStyle;
        }
    }

    // The shared style of spacers; never stretching in width, whatever a caller set.
    internal static GUIStyle spacerStyle
    {
        get {
            if (s_SpaceStyle == null)
                s_SpaceStyle = new GUIStyle();
            s_SpaceStyle.stretchWidth = false;
            return s_SpaceStyle;
        }
    }
}
}
