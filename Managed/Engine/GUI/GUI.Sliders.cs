using System;

namespace VornaEngine
{
// Sliders and scrollbars: a slider maps its thumb's place in the trough to a value between two
// ends; a scrollbar's thumb has a size, and an arrow button at each end steps the value once, then
// again after 250 ms and every 30 ms while held.
public partial class GUI
{
    static readonly TimeSpan kArrowFirstRepeat = TimeSpan.FromMilliseconds(250);
    static readonly TimeSpan kArrowNextRepeat = TimeSpan.FromMilliseconds(30);

    public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue)
    {
        return HorizontalSlider(position, value, leftValue, rightValue, SkinStyle(s => s.horizontalSlider),
                                SkinStyle(s => s.horizontalSliderThumb));
    }

    public static float HorizontalSlider(Rect position, float value, float leftValue, float rightValue,
                                         GUIStyle slider, GUIStyle thumb)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_SliderHash, FocusType.Nameable, position);
        return DoSlider(position, value, 0f, leftValue, rightValue, slider, thumb, true, id);
    }

    public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue)
    {
        return VerticalSlider(position, value, topValue, bottomValue, SkinStyle(s => s.verticalSlider),
                              SkinStyle(s => s.verticalSliderThumb));
    }

    public static float VerticalSlider(Rect position, float value, float topValue, float bottomValue,
                                       GUIStyle slider, GUIStyle thumb)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_SliderHash, FocusType.Nameable, position);
        return DoSlider(position, value, 0f, topValue, bottomValue, slider, thumb, false, id);
    }

    public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                            float rightValue)
    {
        return DoScrollbar(position, value, size, leftValue, rightValue,
                           SkinStyle(s => s.horizontalScrollbar), SkinStyle(s => s.horizontalScrollbarThumb),
                           SkinStyle(s => s.horizontalScrollbarLeftButton),
                           SkinStyle(s => s.horizontalScrollbarRightButton), true);
    }

    public static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                            float rightValue, GUIStyle style)
    {
        return DoScrollbar(position, value, size, leftValue, rightValue, style,
                           DerivedStyle(style, GUINames.ScrollbarThumbSuffix),
                           DerivedStyle(style, GUINames.ScrollbarLeftButtonSuffix),
                           DerivedStyle(style, GUINames.ScrollbarRightButtonSuffix), true);
    }

    public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                          float bottomValue)
    {
        return DoScrollbar(position, value, size, topValue, bottomValue, SkinStyle(s => s.verticalScrollbar),
                           SkinStyle(s => s.verticalScrollbarThumb),
                           SkinStyle(s => s.verticalScrollbarUpButton),
                           SkinStyle(s => s.verticalScrollbarDownButton), false);
    }

    public static float VerticalScrollbar(Rect position, float value, float size, float topValue,
                                          float bottomValue, GUIStyle style)
    {
        return DoScrollbar(position, value, size, topValue, bottomValue, style,
                           DerivedStyle(style, GUINames.ScrollbarThumbSuffix),
                           DerivedStyle(style, GUINames.ScrollbarUpButtonSuffix),
                           DerivedStyle(style, GUINames.ScrollbarDownButtonSuffix), false);
    }

    // The skin's style named after the given one with a suffix; a missing one warns and gives the
    // error style.
    static GUIStyle DerivedStyle(GUIStyle style, string suffix)
    {
        GUISkin current = skin;
        if (!current)
            return GUIStyle.none;
        return current.LookupStyle(style.name + suffix);
    }

    internal static float DoSlider(Rect position, float value, float size, float start, float end,
                                   GUIStyle slider, GUIStyle thumb, bool horiz, int id)
    {
        GUIUtility.CheckOnGUI();
        return new SliderHandler(position, value, size, start, end, slider, thumb, horiz, id).Handle();
    }

    internal static float DoScrollbar(Rect position, float value, float size, float start, float end,
                                      GUIStyle trough, GUIStyle thumb, GUIStyle startButton,
                                      GUIStyle endButton, bool horiz)
    {
        GUIUtility.CheckOnGUI();
        int id = GUIUtility.GetControlID(s_SliderHash, FocusType.Passive, position);
        Rect troughRect, startRect, endRect;
        if (horiz)
        {
            float w1 = startButton.fixedWidth, w2 = endButton.fixedWidth;
            troughRect = new Rect(position.x + w1, position.y, position.width - w1 - w2, position.height);
            startRect = new Rect(position.x, position.y, w1, position.height);
            endRect = new Rect(position.x + position.width - w2, position.y, w2, position.height);
        }
        else
        {
            float h1 = startButton.fixedHeight, h2 = endButton.fixedHeight;
            troughRect = new Rect(position.x, position.y + h1, position.width, position.height - h1 - h2);
            startRect = new Rect(position.x, position.y, position.width, h1);
            endRect = new Rect(position.x, position.y + position.height - h2, position.width, h2);
        }
        value = DoSlider(troughRect, value, size, start, end, trough, thumb, horiz, id);
        bool sawMouseUp = Event.current.type == EventType.MouseUp;
        float direction = start < end ? 1f : -1f;
        if (DoScrollbarArrow(id, startRect, startButton))
            value -= s_ScrollStepSize * direction;
        if (DoScrollbarArrow(id, endRect, endButton))
            value += s_ScrollStepSize * direction;
        if (sawMouseUp && Event.current.type == EventType.Used)
            s_ScrollControlId = 0;
        // A thumb larger than its range puts the upper bound below the lower one; the clamp tests
        // the lower bound first.
        if (start < end)
            return Mathf.Clamp(value, start, end - size);
        return Mathf.Clamp(value, end, start - size);
    }

    static bool DoScrollbarArrow(int scrollbarID, Rect position, GUIStyle style)
    {
        if (!DoRepeatButton(position, GUIContent.none, style, FocusType.Passive))
            return false;
        bool firstPress = s_ScrollControlId != scrollbarID;
        s_ScrollControlId = scrollbarID;
        DateTime now = GUIClock.now;
        if (firstPress)
        {
            s_NextRepeatTime = now + kArrowFirstRepeat;
            return true;
        }
        if (now >= s_NextRepeatTime)
        {
            s_NextRepeatTime = now + kArrowNextRepeat;
            return true;
        }
        return false;
    }
}
}
