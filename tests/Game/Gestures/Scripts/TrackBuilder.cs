using System.Collections.Generic;
using System.Globalization;
using System.IO;
using VornaEngine;

namespace GesturesTests
{
// Finger tracks for the recognizers, written into a timeline frame by frame: taps, holds, flicks,
// drags along paths, two-finger pinches, twists and drags, and shapes drawn at a scale, rotation
// and speed with an optional seeded jitter. Write puts the tracks out as a player timeline so that
// a failing one can be replayed.
public class TrackBuilder
{
    const float DegreesToRadians = 0.017453292f;

    readonly FingerTimeline m_Timeline;
    readonly List<string> m_Notes = new List<string>();

    public TrackBuilder(FingerTimeline timeline)
    {
        m_Timeline = timeline;
    }

    public FingerTimeline Timeline
    {
        get {
            return m_Timeline;
        }
    }

    static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    // Down for downFrames frames at one place, then up.
    public TrackBuilder Tap(int finger, int frame, Vector2 at, int downFrames = 3)
    {
        m_Timeline.Hold(finger, frame, frame + downFrames - 1, at);
        return this;
    }

    // Two taps with gapFrames frames up between them.
    public TrackBuilder DoubleTap(int finger, int frame, Vector2 at, int gapFrames, int downFrames = 3)
    {
        Tap(finger, frame, at, downFrames);
        return Tap(finger, frame + downFrames + gapFrames, at, downFrames);
    }

    public TrackBuilder Hold(int finger, int frame, Vector2 at, int frames)
    {
        m_Timeline.Hold(finger, frame, frame + frames - 1, at);
        return this;
    }

    // Down at from, at to after frames more frames, then up.
    public TrackBuilder Flick(int finger, int frame, Vector2 from, Vector2 to, int frames)
    {
        m_Timeline.Move(finger, frame, frame + frames, from, to);
        return this;
    }

    // Along a path at a steady speed, one position per frame; answers the frame of the last one.
    public int Drag(int finger, int frame, Vector2[] path, float pixelsPerFrame)
    {
        List<Vector2> walked = Walk(path, pixelsPerFrame);
        for (int i = 0; i < walked.Count; i++)
            m_Timeline.Hold(finger, frame + i, frame + i, walked[i]);
        return frame + walked.Count - 1;
    }

    // Fingers 0 and 1 on a horizontal line through centre, their gap going from gap0 to gap1.
    public TrackBuilder Pinch(int frame, Vector2 centre, float gap0, float gap1, int frames)
    {
        m_Timeline.Move(0, frame, frame + frames, centre - P(gap0 / 2f, 0f), centre - P(gap1 / 2f, 0f));
        m_Timeline.Move(1, frame, frame + frames, centre + P(gap0 / 2f, 0f), centre + P(gap1 / 2f, 0f));
        return this;
    }

    // Fingers 0 and 1 gap apart about centre, the line from 1 to 0 turning from deg0 to deg1
    // (counter-clockwise positive).
    public TrackBuilder Twist(int frame, Vector2 centre, float gap, float deg0, float deg1, int frames)
    {
        for (int i = 0; i <= frames; i++)
        {
            float radians = (deg0 + (deg1 - deg0) * i / frames) * DegreesToRadians;
            Vector2 half = P(Mathf.Cos(radians), Mathf.Sin(radians)) * (gap / 2f);
            m_Timeline.Hold(0, frame + i, frame + i, centre + half);
            m_Timeline.Hold(1, frame + i, frame + i, centre - half);
        }
        return this;
    }

    // Fingers 0 and 1 gap apart side by side, both moving from from to to.
    public TrackBuilder TwoFingerDrag(int frame, Vector2 from, Vector2 to, float gap, int frames)
    {
        Vector2 side = P(gap / 2f, 0f);
        m_Timeline.Move(0, frame, frame + frames, from - side, to - side);
        m_Timeline.Move(1, frame, frame + frames, from + side, to + side);
        return this;
    }

    // A shape's points scaled, turned by rotation degrees and moved to offset, drawn at a steady
    // speed; with jitter above 0 every frame's position strays by up to that many pixels, from the
    // seed. Answers the frame of the last position.
    public int Shape(int finger, int frame, Vector2[] points, float scale, float rotation, Vector2 offset,
                     float pixelsPerFrame, int jitterSeed = 0, float jitter = 0f)
    {
        float radians = rotation * DegreesToRadians;
        float c = Mathf.Cos(radians), s = Mathf.Sin(radians);
        Vector2[] placed = new Vector2[points.Length];
        for (int i = 0; i < points.Length; i++)
        {
            Vector2 p = points[i] * scale;
            placed[i] = offset + P(c * p.x - s * p.y, s * p.x + c * p.y);
        }
        List<Vector2> walked = Walk(placed, pixelsPerFrame);
        System.Random random = new System.Random(jitterSeed);
        for (int i = 0; i < walked.Count; i++)
        {
            Vector2 at = walked[i];
            if (jitter > 0f)
                at += P((float)(random.NextDouble() * 2.0 - 1.0) * jitter,
                        (float)(random.NextDouble() * 2.0 - 1.0) * jitter);
            m_Timeline.Hold(finger, frame + i, frame + i, at);
        }
        m_Notes.Add("shape finger " + finger + " at frame " + frame + ", scale " + scale + ", rotation " +
                    rotation + ", speed " + pixelsPerFrame + ", jitter " + jitter + ", seed " + jitterSeed);
        return frame + walked.Count - 1;
    }

    // Random presses from the seed: each finger in turn down for a while, resting or moving by a
    // few pixels a frame, near a few shared places so that fingers meet in clusters and pairs;
    // every finger is up from frame frames on.
    public TrackBuilder Random(int seed, int fingers, int frames)
    {
        System.Random random = new System.Random(seed);
        Vector2[] places = { P(200f, 200f), P(260f, 220f), P(600f, 400f) };
        for (int finger = 0; finger < fingers; finger++)
        {
            int frame = random.Next(0, 20);
            while (frame < frames - 1)
            {
                int length = random.Next(1, 80);
                Vector2 from =
                    places[random.Next(places.Length)] + P(random.Next(-40, 41), random.Next(-40, 41));
                Vector2 step =
                    random.Next(0, 3) == 0 ? Vector2.Zero : P(random.Next(-8, 9), random.Next(-8, 9));
                m_Timeline.Drag(finger, frame, System.Math.Min(frame + length, frames - 1), from, step);
                frame += length + random.Next(2, 40);
            }
        }
        m_Notes.Add("random tracks of " + fingers + " fingers over " + frames + " frames, seed " + seed);
        return this;
    }

    public static float Length(Vector2[] path)
    {
        float length = 0f;
        for (int i = 1; i < path.Length; i++)
            length += Vector2.Distance(path[i - 1], path[i]);
        return length;
    }

    // Points along the path every pixelsPerFrame pixels, from its first point to its last.
    static List<Vector2> Walk(Vector2[] path, float pixelsPerFrame)
    {
        List<Vector2> walked = new List<Vector2>();
        walked.Add(path[0]);
        float carried = 0f;
        for (int i = 1; i < path.Length; i++)
        {
            Vector2 a = path[i - 1], b = path[i];
            float length = Vector2.Distance(a, b);
            float along = pixelsPerFrame - carried;
            while (along <= length)
            {
                walked.Add(Vector2.Lerp(a, b, along / length));
                along += pixelsPerFrame;
            }
            carried = length - (along - pixelsPerFrame);
        }
        // The end, unless rounding left the last point a hair short of it.
        if (Vector2.Distance(walked[walked.Count - 1], path[path.Length - 1]) > 0.01f)
            walked.Add(path[path.Length - 1]);
        else
            walked[walked.Count - 1] = path[path.Length - 1];
        return walked;
    }

    // The tracks as a player timeline ("frame touch-began|touch-moved|touch-ended id x y"), frame 0
    // of the tracks at firstFrame; the shapes' seeds as comments.
    public void Write(string path, int fingers, int firstFrame)
    {
        List<string> lines = new List<string>();
        lines.Add("# Recognizer tracks, written out by a failing test to be replayed.");
        for (int i = 0; i < m_Notes.Count; i++)
            lines.Add("# " + m_Notes[i]);
        bool[] down = new bool[fingers];
        Vector2[] last = new Vector2[fingers];
        for (int frame = 0; frame <= m_Timeline.LastFrame + 1; frame++)
        {
            for (int finger = 0; finger < fingers; finger++)
            {
                Vector2 at;
                bool isDown = m_Timeline.Get(m_Timeline.Origin + frame, finger, out at);
                string kind = isDown ? (down[finger] ? "touch-moved" : "touch-began")
                                     : (down[finger] ? "touch-ended" : null);
                if (kind == "touch-moved" && at == last[finger])
                    kind = null;
                if (kind != null)
                {
                    Vector2 p = isDown ? at : last[finger];
                    lines.Add((firstFrame + frame) + " " + kind + " " + finger + " " +
                              p.x.ToString("0.###", CultureInfo.InvariantCulture) + " " +
                              p.y.ToString("0.###", CultureInfo.InvariantCulture));
                }
                down[finger] = isDown;
                if (isDown)
                    last[finger] = at;
            }
        }
        File.WriteAllLines(path, lines.ToArray());
    }
}
}
