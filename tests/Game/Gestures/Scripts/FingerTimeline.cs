using System.Collections.Generic;
using VornaEngine;

namespace GesturesTests
{
// Scripted finger tracks by frame: a stroke holds a finger down from its first to its last frame
// (both included), moving linearly between two points. Frames count from Origin, an engine frame.
public class FingerTimeline
{
    struct Stroke
    {
        public int finger, first, last;
        public Vector2 from, to;
    }

    // The source reads this one: the driver instantiates the source, so it cannot carry the tracks.
    public static FingerTimeline Current = new FingerTimeline();

    readonly List<Stroke> m_Strokes = new List<Stroke>();
    public int Origin;

    public int LastFrame { get; private set; }

    public FingerTimeline Move(int finger, int first, int last, Vector2 from, Vector2 to)
    {
        Stroke stroke;
        stroke.finger = finger;
        stroke.first = first;
        stroke.last = last;
        stroke.from = from;
        stroke.to = to;
        m_Strokes.Add(stroke);
        if (last > LastFrame)
            LastFrame = last;
        return this;
    }

    public FingerTimeline Hold(int finger, int first, int last, Vector2 at)
    {
        return Move(finger, first, last, at, at);
    }

    // A finger moving by a fixed step per frame from its start.
    public FingerTimeline Drag(int finger, int first, int last, Vector2 from, Vector2 step)
    {
        return Move(finger, first, last, from, from + step * (last - first));
    }

    public bool Get(int engineFrame, int finger, out Vector2 position)
    {
        int frame = engineFrame - Origin;
        for (int i = 0; i < m_Strokes.Count; i++)
        {
            Stroke stroke = m_Strokes[i];
            if (stroke.finger != finger || frame < stroke.first || frame > stroke.last)
                continue;
            float t = stroke.last > stroke.first
                          ? (float)(frame - stroke.first) / (stroke.last - stroke.first)
                          : 0f;
            position = stroke.from + (stroke.to - stroke.from) * t;
            return true;
        }
        position = Vector2.Zero;
        return false;
    }
}
}
