using System.IO;
using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
// The tracks a failing test writes out: a player timeline of touch lines, frame by frame.
public class TrackBuilderTests
{
    [Test]
    public void TracksAreWrittenAsAPlayerTimeline()
    {
        FingerTimeline timeline = new FingerTimeline();
        TrackBuilder tracks = new TrackBuilder(timeline);
        tracks.Tap(0, 2, new Vector2(100f, 100f), 2)
            .Flick(1, 3, new Vector2(10f, 20f), new Vector2(14f, 20f), 2);
        string path =
            Path.Combine(Path.GetTempPath(), "vorna-tracks-" + System.Guid.NewGuid().ToString("N") + ".txt");
        try
        {
            tracks.Write(path, 2, 60);
            Assert.AreEqual(
                string.Join("\n",
                            new[] {
                                "# Recognizer tracks, written out by a failing test to be replayed.",
                                "62 touch-began 0 100 100",
                                "63 touch-began 1 10 20",
                                "64 touch-ended 0 100 100",
                                "64 touch-moved 1 12 20",
                                "65 touch-moved 1 14 20",
                                "66 touch-ended 1 14 20",
                            }),
                File.ReadAllText(path).TrimEnd('\n'));
        }
        finally
        {
            File.Delete(path);
        }
    }
}
}
