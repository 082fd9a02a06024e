using System.Runtime.CompilerServices;

namespace VornaEngine
{
// The controls at explicit rectangles: labels, boxes, buttons, repeat buttons, toggles, toolbars
// and selection grids, and the naming and focusing of controls.
public partial class GUI
{
    // ---- labels ----

    public static void Label(Rect position, string text)
    {
        Label(position, GUIContent.Temp(text), SkinStyle(s => s.label));
    }

    public static void Label(Rect position, Texture image)
    {
        Label(position, GUIContent.Temp(image), SkinStyle(s => s.label));
    }

    public static void Label(Rect position, GUIContent content)
    {
        Label(position, content, SkinStyle(s => s.label));
    }

    public static void Label(Rect position, string text, GUIStyle style)
    {
        Label(position, GUIContent.Temp(text), style);
    }

    public static void Label(Rect position, Texture image, GUIStyle style)
    {
        Label(position, GUIContent.Temp(image), style);
    }

    public static void Label(Rect position, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        INTERNAL_CALL_DoLabel(ref position, content, style.m_Ptr);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_DoLabel(ref Rect position, GUIContent content, System.IntPtr style);

    // ---- boxes ----

    public static void Box(Rect position, string text)
    {
        Box(position, GUIContent.Temp(text), SkinStyle(s => s.box));
    }

    public static void Box(Rect position, Texture image)
    {
        Box(position, GUIContent.Temp(image), SkinStyle(s => s.box));
    }

    public static void Box(Rect position, GUIContent content)
    {
        Box(position, content, SkinStyle(s => s.box));
    }

    public static void Box(Rect position, string text, GUIStyle style)
    {
        Box(position, GUIContent.Temp(text), style);
    }

    public static void Box(Rect position, Texture image, GUIStyle style)
    {
        Box(position, GUIContent.Temp(image), style);
    }

    public static void Box(Rect position, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_BoxHash, FocusType.Passive);
        if (Event.current.type == EventType.Repaint)
            style.Draw(position, content, id);
    }

    // ---- buttons ----

    public static bool Button(Rect position, string text)
    {
        return Button(position, GUIContent.Temp(text), SkinStyle(s => s.button));
    }

    public static bool Button(Rect position, Texture image)
    {
        return Button(position, GUIContent.Temp(image), SkinStyle(s => s.button));
    }

    public static bool Button(Rect position, GUIContent content)
    {
        return Button(position, content, SkinStyle(s => s.button));
    }

    public static bool Button(Rect position, string text, GUIStyle style)
    {
        return Button(position, GUIContent.Temp(text), style);
    }

    public static bool Button(Rect position, Texture image, GUIStyle style)
    {
        return Button(position, GUIContent.Temp(image), style);
    }

    public static bool Button(Rect position, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        return INTERNAL_CALL_DoButton(ref position, content, style.m_Ptr);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_DoButton(ref Rect position, GUIContent content, System.IntPtr style);

    // ---- repeat buttons: true on every repaint while held inside, and on the release inside ----

    public static bool RepeatButton(Rect position, string text)
    {
        return DoRepeatButton(position, GUIContent.Temp(text), SkinStyle(s => s.button), FocusType.Nameable);
    }

    public static bool RepeatButton(Rect position, Texture image)
    {
        return DoRepeatButton(position, GUIContent.Temp(image), SkinStyle(s => s.button), FocusType.Nameable);
    }

    public static bool RepeatButton(Rect position, GUIContent content)
    {
        return DoRepeatButton(position, content, SkinStyle(s => s.button), FocusType.Nameable);
    }

    public static bool RepeatButton(Rect position, string text, GUIStyle style)
    {
        return DoRepeatButton(position, GUIContent.Temp(text), style, FocusType.Nameable);
    }

    public static bool RepeatButton(Rect position, Texture image, GUIStyle style)
    {
        return DoRepeatButton(position, GUIContent.Temp(image), style, FocusType.Nameable);
    }

    public static bool RepeatButton(Rect position, GUIContent content, GUIStyle style)
    {
        return DoRepeatButton(position, content, style, FocusType.Nameable);
    }

    static bool DoRepeatButton(Rect position, GUIContent content, GUIStyle style, FocusType focusType)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_RepeatButtonHash, focusType, position);
        Event evt = Event.current;
        switch (evt.GetTypeForControl(id))
        {
        case EventType.MouseDown:
            if (position.Contains(evt.mousePosition))
            {
                GUIUtility.hotControl = id;
                evt.Use();
            }
            return false;
        case EventType.MouseUp:
            if (GUIUtility.hotControl != id)
                return false;
            GUIUtility.hotControl = 0;
            evt.Use();
            return position.Contains(evt.mousePosition);
        case EventType.Repaint:
            style.Draw(position, content, id);
            return id == GUIUtility.hotControl && position.Contains(evt.mousePosition);
        }
        return false;
    }

    // ---- toggles ----

    public static bool Toggle(Rect position, bool value, string text)
    {
        return Toggle(position, value, GUIContent.Temp(text), SkinStyle(s => s.toggle));
    }

    public static bool Toggle(Rect position, bool value, Texture image)
    {
        return Toggle(position, value, GUIContent.Temp(image), SkinStyle(s => s.toggle));
    }

    public static bool Toggle(Rect position, bool value, GUIContent content)
    {
        return Toggle(position, value, content, SkinStyle(s => s.toggle));
    }

    public static bool Toggle(Rect position, bool value, string text, GUIStyle style)
    {
        return Toggle(position, value, GUIContent.Temp(text), style);
    }

    public static bool Toggle(Rect position, bool value, Texture image, GUIStyle style)
    {
        return Toggle(position, value, GUIContent.Temp(image), style);
    }

    public static bool Toggle(Rect position, bool value, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_ToggleHash, FocusType.Nameable, position);
        return Toggle(position, id, value, content, style);
    }

    public static bool Toggle(Rect position, int id, bool value, GUIContent content, GUIStyle style)
    {
        GUIUtility.CheckOnGUI();
        return INTERNAL_CALL_DoToggle(ref position, id, value, content, style.m_Ptr);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool INTERNAL_CALL_DoToggle(ref Rect position, int id, bool value, GUIContent content,
                                              System.IntPtr style);

    // ---- toolbars and selection grids ----

    public static int Toolbar(Rect position, int selected, string[] texts)
    {
        return Toolbar(position, selected, GUIContent.Temp(texts), null);
    }

    public static int Toolbar(Rect position, int selected, Texture[] images)
    {
        return Toolbar(position, selected, GUIContent.Temp(images), null);
    }

    public static int Toolbar(Rect position, int selected, GUIContent[] content)
    {
        return Toolbar(position, selected, content, null);
    }

    public static int Toolbar(Rect position, int selected, string[] texts, GUIStyle style)
    {
        return Toolbar(position, selected, GUIContent.Temp(texts), style);
    }

    public static int Toolbar(Rect position, int selected, Texture[] images, GUIStyle style)
    {
        return Toolbar(position, selected, GUIContent.Temp(images), style);
    }

    public static int Toolbar(Rect position, int selected, GUIContent[] contents, GUIStyle style)
    {
        GUIStyle firstStyle, midStyle, lastStyle;
        FindSegmentStyles(ref style, out firstStyle, out midStyle, out lastStyle);
        return DoButtonGrid(position, selected, contents, contents.Length, style, firstStyle, midStyle,
                            lastStyle);
    }

    public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount)
    {
        return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, null);
    }

    public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount)
    {
        return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, null);
    }

    public static int SelectionGrid(Rect position, int selected, GUIContent[] content, int xCount)
    {
        return SelectionGrid(position, selected, content, xCount, null);
    }

    public static int SelectionGrid(Rect position, int selected, string[] texts, int xCount, GUIStyle style)
    {
        return SelectionGrid(position, selected, GUIContent.Temp(texts), xCount, style);
    }

    public static int SelectionGrid(Rect position, int selected, Texture[] images, int xCount, GUIStyle style)
    {
        return SelectionGrid(position, selected, GUIContent.Temp(images), xCount, style);
    }

    public static int SelectionGrid(Rect position, int selected, GUIContent[] contents, int xCount,
                                    GUIStyle style)
    {
        if (style == null)
            style = SkinStyle(s => s.button);
        return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
    }

    // The segment styles of a toolbar: the skin's styles named after the base style plus a suffix,
    // the middle one (or the base style) where the skin has none.
    internal static void FindSegmentStyles(ref GUIStyle style, out GUIStyle firstStyle, out GUIStyle midStyle,
                                           out GUIStyle lastStyle)
    {
        if (style == null)
            style = SkinStyle(s => s.button);
        GUISkin current = skin;
        if (!current)
        {
            // Without a skin there are no segment styles: every cell takes the base style.
            firstStyle = midStyle = lastStyle = style;
            return;
        }
        string baseName = style.name;
        midStyle = current.FindStyle(baseName + GUINames.MiddleSegmentSuffix) ?? style;
        firstStyle = current.FindStyle(baseName + GUINames.LeftSegmentSuffix) ?? midStyle;
        lastStyle = current.FindStyle(baseName + GUINames.RightSegmentSuffix) ?? midStyle;
    }

    internal static int ComputeButtonGridSpacing(int xCount, GUIStyle style, GUIStyle firstStyle,
                                                 GUIStyle midStyle, GUIStyle lastStyle)
    {
        if (xCount < 2)
            return 0;
        if (xCount == 2)
            return Mathf.Max(firstStyle.margin.right, lastStyle.margin.left);
        int internalSpace = Mathf.Max(midStyle.margin.left, midStyle.margin.right);
        return Mathf.Max(firstStyle.margin.right, midStyle.margin.left) +
               Mathf.Max(midStyle.margin.right, lastStyle.margin.left) + internalSpace * (xCount - 3);
    }

    static int DoButtonGrid(Rect position, int selected, GUIContent[] contents, int xCount, GUIStyle style,
                            GUIStyle firstStyle, GUIStyle midStyle, GUIStyle lastStyle)
    {
        GUIUtility.CheckOnGUI();
        int count = contents.Length;
        if (count == 0)
            return selected;
        if (xCount <= 0)
        {
            Debug.LogWarning("A selection grid needs at least one column: nothing is drawn.");
            return selected;
        }
        int id = GUIUtility.GetControlID(s_ButtonGridHash, FocusType.Nameable, position);
        int rows = count / xCount;
        if (count % xCount != 0)
            ++rows;
        float totalHorizSpacing = ComputeButtonGridSpacing(xCount, style, firstStyle, midStyle, lastStyle);
        float totalVerticalSpacing = Mathf.Max(style.margin.top, style.margin.bottom) * (rows - 1);
        float elemWidth = (position.width - totalHorizSpacing) / xCount;
        float elemHeight = (position.height - totalVerticalSpacing) / rows;
        if (style.fixedWidth != 0f)
            elemWidth = style.fixedWidth;
        if (style.fixedHeight != 0f)
            elemHeight = style.fixedHeight;

        Event evt = Event.current;
        switch (evt.GetTypeForControl(id))
        {
        case EventType.MouseDown:
            if (position.Contains(evt.mousePosition))
            {
                Rect[] cells = ComputeButtonGridCells(position, count, xCount, elemWidth, elemHeight, style,
                                                      firstStyle, midStyle, lastStyle, false);
                if (FindButtonGridCell(cells, evt.mousePosition, true) != -1)
                {
                    GUIUtility.hotControl = id;
                    evt.Use();
                }
            }
            break;
        case EventType.MouseDrag:
            if (GUIUtility.hotControl == id)
                evt.Use();
            break;
        case EventType.MouseUp:
            if (GUIUtility.hotControl == id)
            {
                GUIUtility.hotControl = 0;
                evt.Use();
                Rect[] cells = ComputeButtonGridCells(position, count, xCount, elemWidth, elemHeight, style,
                                                      firstStyle, midStyle, lastStyle, false);
                // Far from every cell this is -1, and changed all the same.
                changed = true;
                return FindButtonGridCell(cells, evt.mousePosition, true);
            }
            break;
        case EventType.Repaint:
            DrawButtonGrid(position, selected, contents, count, xCount, elemWidth, elemHeight, id, style,
                           firstStyle, midStyle, lastStyle);
            break;
        }
        return selected;
    }

    static void DrawButtonGrid(Rect position, int selected, GUIContent[] contents, int count, int xCount,
                               float elemWidth, float elemHeight, int id, GUIStyle style, GUIStyle firstStyle,
                               GUIStyle midStyle, GUIStyle lastStyle)
    {
        GUIClip.Push(position, Vector2.Zero, Vector2.Zero, false);
        position = new Rect(0f, 0f, position.width, position.height);
        Event evt = Event.current;
        Rect[] cells = ComputeButtonGridCells(position, count, xCount, elemWidth, elemHeight, style,
                                              firstStyle, midStyle, lastStyle, false);
        int hotControl = GUIUtility.hotControl;
        // While held, the nearest cell counts as hovered even from outside the grid.
        int hovered = FindButtonGridCell(cells, evt.mousePosition, hotControl == id);
        GUIUtility.mouseUsed = GUIUtility.mouseUsed || position.Contains(evt.mousePosition);
        bool canHover = (enabled || hotControl == id) && (hotControl == id || hotControl == 0);
        for (int i = 0; i < count; ++i)
        {
            if (i == selected)
                continue;
            GUIStyle cellStyle = CellStyle(i, count, style, firstStyle, midStyle, lastStyle);
            cellStyle.Draw(cells[i], contents[i], i == hovered && canHover, hotControl == id && enabled,
                           false, false);
        }
        if (selected >= 0 && selected < count)
        {
            GUIStyle cellStyle = CellStyle(selected, count, style, firstStyle, midStyle, lastStyle);
            cellStyle.Draw(cells[selected], contents[selected], selected == hovered && canHover,
                           hotControl == id, true, false);
        }
        if (hovered >= 0)
            tooltip = contents[hovered].tooltip;
        GUIClip.Pop();
    }

    static GUIStyle CellStyle(int index, int count, GUIStyle style, GUIStyle firstStyle, GUIStyle midStyle,
                              GUIStyle lastStyle)
    {
        if (count == 1)
            return style;
        if (index == 0)
            return firstStyle;
        if (index == count - 1)
            return lastStyle;
        return midStyle;
    }

    // The cells of a grid, each snapped to whole pixels along its row.
    internal static Rect[] ComputeButtonGridCells(Rect position, int count, int xCount, float elemWidth,
                                                  float elemHeight, GUIStyle style, GUIStyle firstStyle,
                                                  GUIStyle midStyle, GUIStyle lastStyle, bool addBorders)
    {
        int column = 0;
        float x = position.xMin;
        float y = position.yMin;
        GUIStyle current = CellStyle(0, count, style, firstStyle, midStyle, lastStyle);
        Rect[] cells = new Rect[count];
        for (int i = 0; i < count; ++i)
        {
            Rect cell = new Rect(x, y, elemWidth, elemHeight);
            cell.width = Mathf.Round(cell.xMax) - Mathf.Round(cell.x);
            cell.x = Mathf.Round(cell.x);
            cells[i] = addBorders ? current.margin.Add(cell) : cell;
            GUIStyle next =
                i + 1 < count ? CellStyle(i + 1, count, style, firstStyle, midStyle, lastStyle) : current;
            x += elemWidth + Mathf.Max(current.margin.right, next.margin.left);
            ++column;
            if (column >= xCount)
            {
                column = 0;
                y += elemHeight + Mathf.Max(style.margin.top, style.margin.bottom);
                x = position.xMin;
            }
            current = next;
        }
        return cells;
    }

    // The first cell that holds the point; with nearest matching, else the closest cell (the
    // lower index on ties, -1 when every cell is 10000000 squared pixels or more away).
    internal static int FindButtonGridCell(Rect[] cells, Vector2 mousePos, bool findNearest)
    {
        for (int i = 0; i < cells.Length; ++i)
        {
            if (cells[i].Contains(mousePos))
                return i;
        }
        if (!findNearest)
            return -1;
        float bestDistance = 10000000f;
        int best = -1;
        for (int i = 0; i < cells.Length; ++i)
        {
            Rect cell = cells[i];
            Vector2 clamped = new Vector2(Mathf.Clamp(mousePos.x, cell.xMin, cell.xMax),
                                          Mathf.Clamp(mousePos.y, cell.yMin, cell.yMax));
            float dx = mousePos.x - clamped.x;
            float dy = mousePos.y - clamped.y;
            float distance = dx * dx + dy * dy;
            if (distance < bestDistance)
            {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    // ---- control names ----

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetNextControlName(string name);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string GetNameOfFocusedControl();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void FocusControl(string name);
}
}
