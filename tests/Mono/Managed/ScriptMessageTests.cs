using System;
using NUnit.Framework;
using CoroutineScripts;
using Calls = VornaEngine.Tests.ScriptComponentCalls;

namespace VornaEngine.Tests
{
[TestFixture]
public class ScriptMessageTests
{
    const string Scripts = "CoroutineScripts";

    [TearDown]
    public void ClearScene()
    {
        TestScene.Clear();
    }

    static GameObject NewReceiver(string name, string label, out MessageReceiver receiver)
    {
        int gameObject = TestScene.NewGameObject(name);
        receiver = (MessageReceiver)Calls.AddScript(gameObject, Scripts, "MessageReceiver");
        receiver.label = label;
        return receiver.gameObject;
    }

    static string[] Received(Action send)
    {
        Frames.Begin();
        send();
        string[] lines = Frames.Take();
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
        return lines;
    }

    [TestCase("TakesInt", 2.9f, "r int 2")]
    [TestCase("TakesInt", -2.9, "r int -2")]
    [TestCase("TakesInt", 7, "r int 7")]
    [TestCase("TakesFloat", 3, "r float 3")]
    [TestCase("TakesFloat", 0.5, "r float 0.5")]
    [TestCase("TakesDouble", 0.25f, "r double 0.25")]
    [TestCase("TakesDouble", 4, "r double 4")]
    [TestCase("TakesBool", true, "r bool True")]
    [TestCase("TakesString", "text", "r string text")]
    [TestCase("TakesObject", 1.5f, "r object Single")]
    [TestCase("NoArguments", 5, "r none")]
    public void ArgumentsAreConvertedToTheParameter(string method, object value, string expected)
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("convert", "r", out receiver);
        CollectionAssert.AreEqual(new[] { expected }, Received(() => target.SendMessage(method, value)));
    }

    [Test]
    public void SaturatedAndNaNConversionsToInt()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("saturate", "r", out receiver);
        CollectionAssert.AreEqual(new[] { "r int 0", "r int 2147483647", "r int -2147483648" },
                                  Received(() =>
                                           {
                                               target.SendMessage("TakesInt", float.NaN);
                                               target.SendMessage("TakesInt", 1e20);
                                               target.SendMessage("TakesInt", float.NegativeInfinity);
                                           }));
    }

    [Test]
    public void ClassAndValueTypeParametersTakeMatchingArguments()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("classes", "r", out receiver);
        CollectionAssert.AreEqual(new[] { "r payload DerivedPayload", "r vector 1,2,3" },
                                  Received(() =>
                                           {
                                               target.SendMessage("TakesPayload", new DerivedPayload());
                                               target.SendMessage("TakesVector", new Vector3(1, 2, 3));
                                           }));
    }

    [Test]
    public void AnArgumentThatDoesNotFitGoesThroughReflectionAndItsFailureIsLogged()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("reflection", "r", out receiver);
        Calls.BeginLogCapture();
        CollectionAssert.IsEmpty(Received(() => target.SendMessage("TakesString", 2.9f)));
        string[] log = Calls.EndLogCapture();
        Assert.AreEqual(1, log.Length);
        StringAssert.Contains("MissingMethodException", log[0]);
    }

    [Test]
    public void WrongArgumentCountsAreReported()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("counts", "r", out receiver);
        Calls.BeginLogCapture();
        target.SendMessage("TwoArguments", 1);
        target.SendMessage("TakesInt");
        string[] log = Calls.EndLogCapture();
        StringAssert.StartsWith(
            "Failed to call function TwoArguments of class MessageReceiver\n" +
                "Calling function TwoArguments with 1 parameter but the function requires 2.|",
            log[0]);
        StringAssert.StartsWith(
            "Failed to call function TakesInt of class MessageReceiver\n" +
                "Calling function TakesInt with no parameters but the function requires 1.|",
            log[1]);
        Assert.AreEqual(2, log.Length);
        CollectionAssert.IsEmpty(Frames.Take());
    }

    [Test]
    public void MissingReceiversAreSilentWhateverTheOption()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("missing", "r", out receiver);
        Calls.BeginLogCapture();
        target.SendMessage("NoSuchMethod", 1, SendMessageOptions.RequireReceiver);
        target.SendMessage("NoSuchMethod", SendMessageOptions.DontRequireReceiver);
        target.BroadcastMessage("NoSuchMethod");
        target.SendMessageUpwards("NoSuchMethod", 1);
        CollectionAssert.IsEmpty(Calls.EndLogCapture());
    }

    [Test]
    public void EveryScriptWithTheMethodReceivesItEnabledOrNotButNotOnAnInactiveGameObject()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("several", "first", out receiver);
        Calls.AddScript(Calls.NativeInstanceID(target), Scripts, "OtherReceiver");
        receiver.enabled = false;
        CollectionAssert.AreEqual(new[] { "first none", "other none" },
                                  Received(() => target.SendMessage("NoArguments")));
        target.SetActive(false);
        CollectionAssert.IsEmpty(Received(() => target.SendMessage("NoArguments")));
    }

    [Test]
    public void BroadcastGoesDownDepthFirstAndUpwardsGoesToTheRoot()
    {
        MessageReceiver receiver;
        GameObject root = NewReceiver("root", "root", out receiver);
        GameObject a = NewReceiver("a", "a", out receiver);
        GameObject a1 = NewReceiver("a1", "a1", out receiver);
        GameObject b = NewReceiver("b", "b", out receiver);
        Calls.SetParent(Calls.NativeInstanceID(a), Calls.NativeInstanceID(root));
        Calls.SetParent(Calls.NativeInstanceID(a1), Calls.NativeInstanceID(a));
        Calls.SetParent(Calls.NativeInstanceID(b), Calls.NativeInstanceID(root));
        CollectionAssert.AreEqual(new[] { "root none", "a none", "a1 none", "b none" },
                                  Received(() => root.BroadcastMessage("NoArguments")));
        CollectionAssert.AreEqual(new[] { "a1 none", "a none", "root none" },
                                  Received(() => a1.SendMessageUpwards("NoArguments")));
    }

    [Test]
    public void AReceiverThatDestroysItsGameObjectEndsTheDeliveryThere()
    {
        MessageReceiver first;
        GameObject root = NewReceiver("doomed", "first", out first);
        MessageReceiver second =
            (MessageReceiver)Calls.AddScript(Calls.NativeInstanceID(root), Scripts, "MessageReceiver");
        second.label = "second";
        MessageReceiver child;
        GameObject childObject = NewReceiver("child", "child", out child);
        Calls.SetParent(Calls.NativeInstanceID(childObject), Calls.NativeInstanceID(root));
        CollectionAssert.AreEqual(new[] { "first destroying" },
                                  Received(() => root.BroadcastMessage("DestroysItsGameObject")));
        Assert.IsTrue(root == null);
        Assert.Throws<NullReferenceException>(() => root.SendMessage("NoArguments"));
    }

    [Test]
    public void AHandlerExceptionIsLoggedAndTheOthersStillReceive()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("throwing", "r", out receiver);
        Calls.AddScript(Calls.NativeInstanceID(target), Scripts, "OtherReceiver");
        Calls.BeginLogCapture();
        string[] received = Received(() =>
                                     {
                                         target.SendMessage("Throws");
                                         target.SendMessage("NoArguments");
                                     });
        string[] log = Calls.EndLogCapture();
        StringAssert.Contains("handler failed on purpose", log[0]);
        CollectionAssert.AreEqual(new[] { "r none", "other none" }, received);
    }

    [Test]
    public void AHandlerReturningAnEnumeratorRunsAsACoroutine()
    {
        MessageReceiver receiver;
        GameObject target = NewReceiver("routine", "r", out receiver);
        Frames.Begin();
        target.SendMessage("RoutineMessage", 4);
        Frames.Run(1);
        CollectionAssert.AreEqual(new[] { "0:between r routine 4", "1:afterUpdate r routine resumed" },
                                  Frames.Take());
    }
}
}
