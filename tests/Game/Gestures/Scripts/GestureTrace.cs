using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// One line per finger or gesture event heard through the driver's global events: frame, message
// name, phase, position and the kind's fields.
public class GestureTrace
{
    readonly List<string> m_Lines = new List<string>();
    readonly FingerEventCallback<FingerEvent> m_OnFinger;
    readonly GestureHandler m_OnGesture;
    public int Origin;

    public GestureTrace()
    {
        m_OnFinger = HearFinger;
        m_OnGesture = HearGesture;
    }

    public List<string> Lines
    {
        get {
            return m_Lines;
        }
    }

    public void Listen()
    {
        Touchwise.OnFingerEvent += m_OnFinger;
        Touchwise.OnGestureEvent += m_OnGesture;
    }

    public void Stop()
    {
        Touchwise.OnFingerEvent -= m_OnFinger;
        Touchwise.OnGestureEvent -= m_OnGesture;
    }

    public string Text
    {
        get {
            return string.Join("\n", m_Lines.ToArray());
        }
    }

    static string Point(Vector2 p)
    {
        return "(" + p.x.ToString("0.##", CultureInfo.InvariantCulture) + "," +
               p.y.ToString("0.##", CultureInfo.InvariantCulture) + ")";
    }

    static string Name(GameObject selection)
    {
        return selection != null ? selection.name : "-";
    }

    string Frame
    {
        get {
            return "f" + (Time.frameCount - Origin);
        }
    }

    void HearFinger(FingerEvent e)
    {
        string phase = "";
        FingerHoverEvent hover = e as FingerHoverEvent;
        FingerMotionEvent motion = e as FingerMotionEvent;
        FingerUpEvent up = e as FingerUpEvent;
        if (hover != null)
            phase = " " + hover.Phase;
        else if (motion != null)
            phase = " " + motion.Phase;
        string fields =
            up != null ? " held=" + up.TimeHeldDown.ToString("0.###", CultureInfo.InvariantCulture) : "";
        m_Lines.Add(Frame + " " + e.Name + phase + " F" + e.Finger.Index + " " + Point(e.Position) +
                    " sel=" + Name(e.Selection) + fields);
    }

    void HearGesture(Gesture g)
    {
        PhasedGesture phased = g as PhasedGesture;
        string phase = phased != null ? phased.Phase.ToString() : g.State.ToString();
        string fingers = "";
        for (int i = 0; i < g.Fingers.Count; i++)
            fingers += (i > 0 ? "," : "") + g.Fingers[i].Index;
        m_Lines.Add(Frame + " " + g.Recognizer.EventMessageName + " " + phase + " " + Point(g.Position) +
                    " fingers=" + fingers + " cluster=" + g.ClusterId + " sel=" + Name(g.Selection) +
                    " start=" + Name(g.StartSelection) + Fields(g));
    }

    static string Number(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    // The fields of the recognizers' own gesture kinds.
    static string Fields(Gesture g)
    {
        TapGesture tap = g as TapGesture;
        if (tap != null)
            return " taps=" + tap.TapCount;
        DragGesture drag = g as DragGesture;
        if (drag != null)
            return " move=" + Point(drag.Movement) + " total=" + Point(drag.TotalMovement);
        SwipeGesture swipe = g as SwipeGesture;
        if (swipe != null)
            return " move=" + Point(swipe.Move) + " speed=" + Number(swipe.Speed) + " dir=" + swipe.Direction;
        PinchGesture pinch = g as PinchGesture;
        if (pinch != null)
            return " delta=" + Number(pinch.GapDelta) + " gap=" + Number(pinch.Gap);
        TwistGesture twist = g as TwistGesture;
        if (twist != null)
            return " delta=" + Number(twist.RotationDelta) + " total=" + Number(twist.TotalRotation);
        PointCloudGesture cloud = g as PointCloudGesture;
        if (cloud != null)
            return " template=" + (cloud.RecognizedTemplate != null ? cloud.RecognizedTemplate.name : "-") +
                   " score=" + Number(cloud.MatchScore) + " distance=" + Number(cloud.MatchDistance);
        return "";
    }
}
}
