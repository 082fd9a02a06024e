using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// Point-cloud templates, the normaliser and the matcher, and shapes drawn by the track builder
// against the templates written as text.
public class PointCloudTests : RecognizerFixture
{
    readonly List<Object> m_Templates = new List<Object>();

    [TearDown]
    public void DestroyTemplates()
    {
        foreach (Object t in m_Templates)
            Object.DestroyImmediate(t);
        m_Templates.Clear();
    }

    PointCloudGestureTemplate Template(string name, params float[] strokeXY)
    {
        PointCloudGestureTemplate t = ScriptableObject.CreateInstance<PointCloudGestureTemplate>();
        m_Templates.Add(t);
        t.name = name;
        t.ClearPoints();
        for (int i = 0; i + 2 < strokeXY.Length; i += 3)
            t.AddPoint((int)strokeXY[i], strokeXY[i + 1], strokeXY[i + 2]);
        t.FinishPoints();
        return t;
    }

    // Copied beside the tests' Managed folder.
    static string TemplateFolder
    {
        get {
            string managed = System.IO.Path.GetDirectoryName(typeof(PointCloudTests).Assembly.Location);
            return System.IO.Path.Combine(System.IO.Path.GetDirectoryName(managed), "GestureTemplates");
        }
    }

    PointCloudGestureTemplate FromText(string name)
    {
        PointCloudGestureTemplate t = ScriptableObject.CreateInstance<PointCloudGestureTemplate>();
        m_Templates.Add(t);
        string error = PointCloudTemplateText.Load(
            File.ReadAllText(System.IO.Path.Combine(TemplateFolder, name + ".json")), t);
        Assert.IsNull(error, name);
        return t;
    }

    static List<PointCloudRegognizer.Point> Points(params float[] strokeXY)
    {
        List<PointCloudRegognizer.Point> points = new List<PointCloudRegognizer.Point>();
        for (int i = 0; i + 2 < strokeXY.Length; i += 3)
            points.Add(new PointCloudRegognizer.Point((int)strokeXY[i], strokeXY[i + 1], strokeXY[i + 2]));
        return points;
    }

    [Test]
    public void AStraightStrokeOfLength31ResamplesTo32PointsOneApart()
    {
        List<PointCloudRegognizer.Point> result =
            new PointCloudRegognizer.GestureNormalizer().Resample(Points(0, 0, 0, 0, 10, 0, 0, 31, 0), 32);
        Assert.AreEqual(32, result.Count);
        for (int i = 0; i < 32; i++)
        {
            Assert.AreEqual(i, result[i].Position.x, 1e-4f, "point " + i);
            Assert.AreEqual(0f, result[i].Position.y);
        }
    }

    [Test]
    public void AMultiStrokePathIsResampledAlongItsStrokesWithoutTheJumps()
    {
        // Strokes of length 10 at y 0 and y 5: 5 points are 5 apart along them.
        List<PointCloudRegognizer.Point> result = new PointCloudRegognizer.GestureNormalizer().Resample(
            Points(0, 0, 0, 0, 10, 0, 1, 0, 5, 1, 10, 5), 5);
        string text = "";
        foreach (PointCloudRegognizer.Point p in result)
            text += p.StrokeId + ":" + p.Position.x + "," + p.Position.y + " ";
        Assert.AreEqual("0:0,0 0:5,0 1:0,5 1:5,5 1:10,5 ", text);
        Assert.AreEqual(20f, PointCloudRegognizer.GestureNormalizer.PathLength(
                                 Points(0, 0, 0, 0, 10, 0, 1, 0, 5, 1, 10, 5)));
    }

    [Test]
    public void ATemplateFinishesCentredInABoxWhoseLargerSideIsOne()
    {
        PointCloudGestureTemplate t = Template("corner", 0, 0, 0, 0, 2, 0, 0, 2, 1);
        Assert.AreEqual(new Vector2(1f, 0.5f), t.Size);
        Assert.AreEqual(new Vector2(-0.5f, -0.25f), t.GetPosition(0));
        Assert.AreEqual(new Vector2(0.5f, -0.25f), t.GetPosition(1));
        Assert.AreEqual(new Vector2(0.5f, 0.25f), t.GetPosition(2));
        Assert.AreEqual(1, t.StrokeCount);
        Assert.AreEqual(2, Template("strokes", 3, 0, 0, 3, 1, 0, 7, 1, 1, 3, 0, 1).StrokeCount);
        t.FinishPoints();
        Assert.AreEqual(new Vector2(0.5f, 0.25f), t.GetPosition(2), "normalising again changes nothing");
        Assert.AreEqual(1f, t.Width);
        Assert.AreEqual(0.5f, t.Height);
        Assert.AreEqual(0, t.GetStrokeId(2));
        t.ClearPoints();
        Assert.AreEqual(0, t.PointCount);
        Assert.AreEqual(0, t.StrokeCount);
        Assert.AreEqual(Vector2.Zero, t.Size);
        Assert.Throws<System.ArgumentOutOfRangeException>(() => t.GetPosition(0));
    }

    PointCloudRegognizer Recognizer(params PointCloudGestureTemplate[] templates)
    {
        return Make<PointCloudRegognizer>(r => r.Templates = new List<PointCloudGestureTemplate>(templates));
    }

    // A recording along the template's path, at another size and place, drawn either way.
    [TestCase(false)]
    [TestCase(true)]
    public void TheSamePathGivesDistanceZeroAndScoreOne(bool reversed)
    {
        PointCloudRegognizer r = Recognizer(Template("hook", 0, 0, 0, 0, 4, 0, 0, 4, 3));
        PointCloudGesture g = new PointCloudGesture();
        float[] path = { 0, 0, 4, 0, 4, 3 };
        for (int i = 0; i < 3; i++)
        {
            int k = reversed ? 2 - i : i;
            g.RawPoints.Add(
                new PointCloudRegognizer.Point(0, 300f + 25f * path[2 * k], 100f + 25f * path[2 * k + 1]));
        }
        Assert.IsTrue(r.RecognizePointCloud(g));
        Assert.AreEqual("hook", g.RecognizedTemplate.name);
        Assert.AreEqual(0f, g.MatchDistance, 1e-4f);
        Assert.AreEqual(1f, g.MatchScore, 1e-4f);
        Assert.AreEqual(PointCloudRegognizer.SampleCount, g.NormalizedPoints.Count);
    }

    // Rows 0.1 apart: each point pairs with the one above it, so every cloud distance is
    // c * (1 + 31/32 + ... + 1/32) = 16.5 c.
    [TestCase(1.75f, 0.5f)]
    [TestCase(3.5f, 0f)]
    [TestCase(4f, 0f)]
    [TestCase(0f, 1f)]
    public void TheScoreFallsToZeroAtTheMaximumDistance(float distance, float score)
    {
        float c = distance / 16.5f;
        List<PointCloudRegognizer.Point> a = new List<PointCloudRegognizer.Point>();
        List<PointCloudRegognizer.Point> b = new List<PointCloudRegognizer.Point>();
        for (int i = 0; i < 32; i++)
        {
            a.Add(new PointCloudRegognizer.Point(0, i, 0f));
            b.Add(new PointCloudRegognizer.Point(0, i, c));
        }
        float matched = PointCloudRegognizer.GreedyCloudMatch(a, b);
        Assert.AreEqual(distance, matched, 1e-4f);
        Assert.AreEqual(distance, PointCloudRegognizer.CloudDistance(a, b, 5), 1e-4f);
        Assert.AreEqual(score, PointCloudKernel.Score(matched, 3.5f), 1e-4f);
    }

    [Test]
    public void OnATieTheTemplateAddedFirstWins()
    {
        PointCloudGestureTemplate first = Template("first", 0, 0, 0, 0, 4, 0, 0, 4, 3);
        PointCloudGestureTemplate second = Template("second", 0, 0, 0, 0, 4, 0, 0, 4, 3);
        PointCloudRegognizer r = Recognizer(first, second);
        PointCloudGesture g = new PointCloudGesture();
        g.RawPoints.AddRange(Points(0, 0, 0, 0, 8, 1, 0, 8, 6));
        Assert.IsTrue(r.RecognizePointCloud(g));
        Assert.AreSame(first, g.RecognizedTemplate);
    }

    [Test]
    public void ATemplateIsAddedOnce()
    {
        PointCloudGestureTemplate t = Template("hook", 0, 0, 0, 0, 4, 0, 0, 4, 3);
        PointCloudRegognizer r = Recognizer(t);
        using (LogRecorder log = new LogRecorder())
        {
            Assert.IsFalse(r.AddTemplate(t));
            Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "'hook' is already added"));
        }
        Assert.AreEqual(1, r.NormalizedTemplates.Count);
        Assert.AreSame(t, r.FindNormalizedTemplate(t).Source);
    }

    // Every cloud matched has exactly 32 finite points: templates that cannot give them are refused.
    [TestCase(new float[0], TestName = "no points")]
    [TestCase(new float[] { 0, 5, 5, 0, 5, 5, 0, 5, 5 }, TestName = "all points equal")]
    [TestCase(new float[] { 0, 0, 0, 1, 4, 0, 2, 4, 3 }, TestName = "strokes of single points")]
    [TestCase(new float[] { 0, 0, 0, 0, float.NaN, 0, 0, 4, 3 }, TestName = "a point that is not a number")]
    public void ATemplateThatCannotGive32FinitePointsIsRefused(float[] strokeXY)
    {
        using (LogRecorder log = new LogRecorder())
        {
            PointCloudRegognizer r = Recognizer(Template("bad", strokeXY));
            Assert.AreEqual(0, r.NormalizedTemplates.Count);
            Assert.AreEqual(1, log.Count(LogRecorder.WarningType, "'bad' does not give 32"));
        }
    }

    // Recordings of any length, with repeated points and tiny steps: each normalises to exactly 32
    // finite points (completed with its last point when rounding leaves the walk short).
    [Test]
    public void EveryRecordingWithAnExtentNormalisesToExactly32FinitePoints()
    {
        PointCloudRegognizer.GestureNormalizer normalizer = new PointCloudRegognizer.GestureNormalizer();
        System.Random random = new System.Random(72);
        for (int run = 0; run < 400; run++)
        {
            List<PointCloudRegognizer.Point> raw = new List<PointCloudRegognizer.Point>();
            Vector2 at = P(300f, 200f);
            raw.Add(new PointCloudRegognizer.Point(0, at));
            int count = 2 + random.Next(300);
            for (int i = 1; i < count; i++)
            {
                float step =
                    random.Next(4) == 0 ? 0f : (float)System.Math.Pow(10.0, random.NextDouble() * 5.0 - 3.0);
                double angle = random.NextDouble() * 6.283;
                at += P(step * (float)System.Math.Cos(angle), step * (float)System.Math.Sin(angle));
                raw.Add(new PointCloudRegognizer.Point(0, at));
            }
            raw.Add(new PointCloudRegognizer.Point(0, at + P(5f, 0f)));
            List<PointCloudRegognizer.Point> result = normalizer.Apply(raw, 32);
            Assert.AreEqual(32, result.Count, "run " + run);
            Assert.IsTrue(normalizer.IsUsable, "run " + run);
            foreach (PointCloudRegognizer.Point p in result)
                Assert.IsFalse(float.IsNaN(p.Position.x) || float.IsNaN(p.Position.y), "run " + run);
        }
    }

    [Test]
    public void ARecordingAddsAPointOnceItMovedMoreThanTheScaledSpacing()
    {
        PointCloudRegognizer r = Recognizer(Template("line", 0, 0, 0, 0, 10, 0));
        rig.timeline.Drag(0, 2, 12, P(100f, 100f), P(4f, 0f));
        Replay(r);
        Assert.AreEqual(6, r.Gestures[0].RawPoints.Count, "100, 108, 116, 124, 132, 140");
    }

    [Test]
    public void AtHalfScaleTheSpacingIsHalved()
    {
        PointCloudRegognizer r = Recognizer(Template("line", 0, 0, 0, 0, 10, 0));
        Touchwise.PixelDistanceScale = 0.5f;
        rig.timeline.Drag(0, 2, 12, P(100f, 100f), P(4f, 0f));
        Replay(r);
        Assert.AreEqual(11, r.Gestures[0].RawPoints.Count);
    }

    static Vector2[] Path(PointCloudGestureTemplate t)
    {
        Vector2[] points = new Vector2[t.PointCount];
        for (int i = 0; i < points.Length; i++)
            points[i] = t.GetPosition(i);
        return points;
    }

    // Each single-stroke template's own path, drawn by the track builder at another size and place
    // with a seeded jitter, is recognised among the five templates written as text. Clouds are
    // compared as drawn, not turned: the circle is turned by one sample spacing (360 / 32 degrees),
    // which keeps its samples on the template's.
    [TestCase("circle", 11.612903f, 0.97f)]
    [TestCase("circle", 0f, 0.97f)]
    [TestCase("check", 0f, 0.9f)]
    [TestCase("zigzag", 0f, 0.9f)]
    [TestCase("square", 0f, 0.9f)]
    public void AShapeDrawnByTheTrackBuilderMatchesItsTemplate(string shape, float rotation,
                                                               float minimumScore)
    {
        string[] names = { "circle", "check", "zigzag", "square", "cross" };
        List<PointCloudGestureTemplate> loaded = new List<PointCloudGestureTemplate>();
        foreach (string name in names)
            loaded.Add(FromText(name));
        Assert.AreEqual(2, loaded[4].StrokeCount);
        PointCloudRegognizer r = Recognizer(loaded.ToArray());
        Assert.AreEqual(5, r.NormalizedTemplates.Count);
        // About 6 px a frame, so that a frame lands on the shape's end: the recording keeps its last
        // stretch (it records a point only once the fingers moved more than 5 px).
        Vector2[] path = Path(loaded[System.Array.IndexOf(names, shape)]);
        float length = TrackBuilder.Length(path) * 200f;
        int last = tracks.Shape(0, 2, path, 200f, rotation, P(300f, 200f), length / Mathf.Round(length / 6f),
                                7, 0.75f);
        string trace = Replay(r);
        string[] lines = Lines(trace);
        Assert.AreEqual(1, lines.Length, trace);
        StringAssert.StartsWith("f" + (last + 1) + " OnCustomGesture Completed", lines[0]);
        PointCloudGesture g = r.Gestures[0];
        Assert.AreEqual(shape, g.RecognizedTemplate.name, trace);
        Assert.GreaterOrEqual(g.MatchScore, minimumScore, trace);
    }

    [TestCase("not json", "not a JSON object")]
    [TestCase("{\"name\": \"x\"}", "no \"points\" list")]
    [TestCase("{\"points\": []}", "is empty")]
    [TestCase("{\"points\": [[0, 1, 2], [0, 1]]}", "point 1 is not")]
    [TestCase("{\"points\": [[0.5, 1, 2]]}", "point 0 is not")]
    [TestCase("{\"points\": [[0, 1e300, 2]]}", "outside the range")]
    public void TemplateTextThatCannotBeReadIsRefused(string text, string error)
    {
        PointCloudGestureTemplate t = Template("kept", 0, 0, 0, 0, 2, 0);
        StringAssert.Contains(error, PointCloudTemplateText.Load(text, t));
        Assert.AreEqual(2, t.PointCount);
        Assert.AreEqual("kept", t.name);
    }
}
}
