using System.Collections.Generic;
using VornaEngine;

namespace BenchScripts
{
// Layout trees measured and placed by the layout engine, and the same rectangles placed by a hand
// loop: a wide column of 1,000 fixed-size entries, and a deep chain of 20 nested columns, each
// holding one entry beside the next column.
public static class BenchGUILayoutTrees
{
    const float kEntryWidth = 120f;
    const float kEntryHeight = 18f;
    static LayoutGroupEntry s_Wide;
    static LayoutGroupEntry s_Deep;
    static Rect[] s_HandRects = new Rect[1000];

    static LayoutEntry Entry()
    {
        return new LayoutEntry(kEntryWidth, kEntryWidth, kEntryHeight, kEntryHeight, GUIStyle.none);
    }

    public static int BuildWide(int children)
    {
        s_Wide = new LayoutGroupEntry();
        for (int i = 0; i < children; ++i)
            s_Wide.AddChild(Entry());
        return children;
    }

    public static int BuildDeep(int depth)
    {
        s_Deep = new LayoutGroupEntry();
        LayoutGroupEntry group = s_Deep;
        for (int i = 1; i < depth; ++i)
        {
            group.AddChild(Entry());
            LayoutGroupEntry inner = new LayoutGroupEntry();
            group.AddChild(inner);
            group = inner;
        }
        group.AddChild(Entry());
        // Entries and groups.
        return 2 * depth - 1;
    }

    static void Lay(LayoutGroupEntry root)
    {
        root.MeasureWidth();
        root.PlaceHorizontallyThenMeasureHeight(0f, 800f);
        root.PlaceVertically(0f, 20000f);
    }

    public static void LayoutWide()
    {
        Lay(s_Wide);
    }

    public static void LayoutDeep()
    {
        Lay(s_Deep);
    }

    // The wide column by hand: entries stacked top to bottom at their own size.
    public static float HandWide(int children)
    {
        float y = 0f;
        for (int i = 0; i < children; ++i)
        {
            s_HandRects[i] = new Rect(0f, Mathf.Round(y), 800f, kEntryHeight);
            y += kEntryHeight;
        }
        return y;
    }

    // The deep chain by hand: each level one entry, then the rest below it.
    public static float HandDeep(int depth)
    {
        float y = 0f;
        for (int i = 0; i < 2 * depth - 1; ++i)
        {
            s_HandRects[i] = new Rect(0f, Mathf.Round(y), 800f, kEntryHeight);
            if (i % 2 == 0)
                y += kEntryHeight;
        }
        return y;
    }

    // The two agree: the entry rectangles of the layout against the hand loop's.
    public static bool WideMatchesHand(int children)
    {
        HandWide(children);
        for (int i = 0; i < children; ++i)
            if (s_Wide.children[i].rect != s_HandRects[i])
                return false;
        return true;
    }
}
}
