using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

// The finger-event emitters without a picker (selections none), on the rig's driver: which fingers
// they watch and the three ways an event leaves them.
public class EmitterTests : RecognizerFixture
{
    MessageCounter m_Target;
    int m_Downs;

    FingerDownEmitter Emitter(int fingerFilter, bool messages)
    {
        m_Downs = 0;
        m_Target = rig.Make("Target").AddComponent<MessageCounter>();
        GameObject holder = rig.Make("Emitter");
        holder.SetActive(false);
        FingerDownEmitter emitter = rig.Add<FingerDownEmitter>(holder);
        emitter.MessageTarget = m_Target.gameObject;
        emitter.FingerIndexFilter = fingerFilter;
        emitter.UseSendMessage = messages;
        holder.SetActive(true);
        emitter.OnDown += e => m_Downs++;
        return emitter;
    }

    int GlobalDowns()
    {
        int downs = 0;
        foreach (string line in Lines(rig.trace.Text))
        {
            if (line.Split(' ')[1] == GestureMessages.FingerDown)
                downs++;
        }
        return downs;
    }

    // Fingers 0 and 3 touch down; the filter picks one finger, or every finger when it is outside
    // 0 to the finger count - 1 (the count itself included).
    [TestCase(-1, 2)]
    [TestCase(3, 1)]
    [TestCase(1, 0)]
    [TestCase(5, 2)]
    [TestCase(6, 2)]
    public void TheFingerFilterWatchesOneFingerOrEvery(int filter, int reported)
    {
        Emitter(filter, true);
        tracks.Tap(0, 2, P(10f, 10f)).Tap(3, 2, P(300f, 10f));
        rig.StartAll();
        rig.Steps(6);
        Assert.AreEqual(reported, m_Downs);
        Assert.AreEqual(reported, GlobalDowns());
        Assert.AreEqual(reported, m_Target.Of(GestureMessages.FingerDown));
    }

    [Test]
    public void WithoutMessagesTheCallbacksAndTheGlobalEventStillHearIt()
    {
        Emitter(-1, false);
        tracks.Tap(2, 2, P(10f, 10f));
        rig.StartAll();
        rig.Steps(6);
        Assert.AreEqual(1, m_Downs);
        Assert.AreEqual(1, GlobalDowns());
        Assert.AreEqual(0, m_Target.Of(GestureMessages.FingerDown));
    }

    [Test]
    public void AnEventWithoutAPositionOfItsOwnRefusesOne()
    {
        FingerUpEvent up = new FingerUpEvent();
        up.Finger = new Touchwise.Finger(0);
        System.InvalidOperationException e =
            Assert.Throws<System.InvalidOperationException>(() => up.Position = new Vector2(1f, 1f));
        StringAssert.Contains("Gestures.FingerUpEvent", e.Message);
        FingerMotionEvent motion = new FingerMotionEvent();
        motion.Position = new Vector2(4f, 5f);
        Assert.AreEqual(new Vector2(4f, 5f), motion.Position);
    }
}
}
