using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
[TestFixture]
public class InvokeTests
{
    const string Scripts = "CoroutineScripts";

    [TearDown]
    public void ClearScene()
    {
        TestScene.Clear();
    }

    static MessageReceiver NewReceiver(string label)
    {
        int gameObject = TestScene.NewGameObject(label);
        MessageReceiver receiver = (MessageReceiver)Calls.AddScript(gameObject, Scripts, "MessageReceiver");
        receiver.label = label;
        Frames.Run(1);
        Frames.Begin();
        return receiver;
    }

    [Test]
    public void InvokeCallsOnceAfterTheDelay()
    {
        MessageReceiver receiver = NewReceiver("once");
        receiver.Invoke("Tick", 0.5f);
        receiver.InvokeRepeating("Tock", 0.25f, 0);
        Frames.Run(4);
        CollectionAssert.AreEqual(new[] { "1:afterFixed once Tock", "2:afterFixed once Tick" },
                                  Frames.Take());
    }

    [Test]
    public void InvokeRepeatingRepeatsAtItsRateAfterTheFirstDelay()
    {
        MessageReceiver receiver = NewReceiver("repeat");
        receiver.InvokeRepeating("Tick", 0.25f, 0.5f);
        Frames.Run(5);
        CollectionAssert.AreEqual(
            new[] { "1:afterFixed repeat Tick", "3:afterFixed repeat Tick", "5:afterFixed repeat Tick" },
            Frames.Take());
    }

    [TestCase(0.000001f)]
    [TestCase(-1f)]
    [TestCase(float.NaN)]
    public void ABadRepeatRateRaises(float rate)
    {
        MessageReceiver receiver = NewReceiver("bad rate");
        VornaException raised =
            Assert.Throws<VornaException>(() => receiver.InvokeRepeating("Tick", 0, rate));
        Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", raised.Message);
        Frames.Run(2);
        CollectionAssert.IsEmpty(Frames.Take());
    }

    [Test]
    public void CancelInvokeRemovesThatNameOfThatBehaviourOnly()
    {
        MessageReceiver first = NewReceiver("first");
        MessageReceiver second = NewReceiver("second");
        first.Invoke("Tick", 0.25f);
        first.InvokeRepeating("Tick", 0.25f, 0.25f);
        first.Invoke("Tock", 0.25f);
        second.Invoke("Tick", 0.25f);
        first.CancelInvoke("Tick");
        first.CancelInvoke(null);
        Frames.Run(2);
        CollectionAssert.AreEqual(new[] { "1:afterFixed first Tock", "1:afterFixed second Tick" },
                                  Frames.Take());
    }

    [Test]
    public void MissingMethodsAreSilentAndStaticOnesAreCalled()
    {
        MessageReceiver receiver = NewReceiver("names");
        Calls.BeginLogCapture();
        receiver.Invoke("NoSuchMethod", 0);
        receiver.Invoke("TakesInt", 0);
        receiver.Invoke("StaticTick", 0);
        Frames.Run(1);
        CollectionAssert.IsEmpty(Calls.EndLogCapture());
        CollectionAssert.AreEqual(new[] { "1:afterFixed static Tick" }, Frames.Take());
    }

    [Test]
    public void ARepeatingCallMayCancelItself()
    {
        MessageReceiver receiver = NewReceiver("self cancel");
        receiver.InvokeRepeating("CancelsItself", 0, 0.25f);
        Frames.Run(3);
        CollectionAssert.AreEqual(new[] { "1:afterFixed self cancel CancelsItself" }, Frames.Take());
    }

    [Test]
    public void CallsOfADestroyedBehaviourAreDropped()
    {
        MessageReceiver receiver = NewReceiver("destroyed");
        receiver.InvokeRepeating("Tick", 0.25f, 0.25f);
        Calls.DestroyImmediately(receiver);
        Frames.Run(2);
        CollectionAssert.IsEmpty(Frames.Take());
        Assert.Throws<System.NullReferenceException>(() => receiver.Invoke("Tick", 0));
    }
}
}
