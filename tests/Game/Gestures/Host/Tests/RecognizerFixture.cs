using System.IO;
using NUnit.Framework;
using Gestures;
using VornaEngine;

namespace GesturesTests
{
// A rig with tracks built by a TrackBuilder, recognizers made on holders of their own and the
// invariants checked on every replay. A failing test writes its tracks out as a player timeline
// (failed-tracks/<test>.txt under the working folder) to be replayed.
public abstract class RecognizerFixture
{
    protected Rig rig;
    protected TrackBuilder tracks;
    protected GestureInvariants invariants;

    [SetUp]
    public void MakeRig()
    {
        rig = new Rig();
        tracks = new TrackBuilder(rig.timeline);
        invariants = new GestureInvariants();
    }

    [TearDown]
    public void EndRig()
    {
        invariants.Stop();
        if (TestContext.CurrentContext.Result.Status == TestStatus.Failed)
        {
            string folder = Path.Combine(Directory.GetCurrentDirectory(), "failed-tracks");
            Directory.CreateDirectory(folder);
            string file =
                Path.Combine(folder, TestContext.CurrentContext.Test.Name.Replace('"', '_') + ".txt");
            tracks.Write(file, 5, 60);
            System.Console.WriteLine("tracks written to " + file);
        }
        rig.Dispose();
    }

    protected static Vector2 P(float x, float y)
    {
        return new Vector2(x, y);
    }

    // Made inactive, set up, then woken; started with the others by Replay.
    protected T Make<T>(System.Action<T> setup = null)
        where T : GestureRecognizer
    {
        GameObject holder = rig.Make(typeof(T).Name);
        holder.SetActive(false);
        T recognizer = rig.Add<T>(holder);
        if (setup != null)
            setup(recognizer);
        holder.SetActive(true);
        return recognizer;
    }

    // Starts everything, plays the tracks and a few frames past them, and answers the trace; the
    // invariants must hold.
    protected string Replay(params GestureRecognizer[] watched)
    {
        rig.StartAll();
        foreach (GestureRecognizer r in watched)
            Watch(r);
        rig.Steps(rig.timeline.LastFrame + 4);
        Assert.That(invariants.Faults, Is.Empty, rig.trace.Text);
        return rig.trace.Text;
    }

    void Watch(GestureRecognizer r)
    {
        if (r is TypedGestureRecognizer<TapGesture>)
            invariants.Watch((TypedGestureRecognizer<TapGesture>)r);
        else if (r is TypedGestureRecognizer<DragGesture>)
            invariants.Watch((TypedGestureRecognizer<DragGesture>)r);
        else if (r is TypedGestureRecognizer<LongPressGesture>)
            invariants.Watch((TypedGestureRecognizer<LongPressGesture>)r);
        else if (r is TypedGestureRecognizer<SwipeGesture>)
            invariants.Watch((TypedGestureRecognizer<SwipeGesture>)r);
        else if (r is TypedGestureRecognizer<PinchGesture>)
            invariants.Watch((TypedGestureRecognizer<PinchGesture>)r);
        else if (r is TypedGestureRecognizer<TwistGesture>)
            invariants.Watch((TypedGestureRecognizer<TwistGesture>)r);
        else if (r is TypedGestureRecognizer<PointCloudGesture>)
            invariants.Watch((TypedGestureRecognizer<PointCloudGesture>)r);
    }

    // The trace as lines, for tables that check only some of them.
    protected static string[] Lines(string trace)
    {
        return trace.Length == 0 ? new string[0] : trace.Split('\n');
    }

    protected static string Join(params string[] lines)
    {
        return string.Join("\n", lines);
    }
}
}
