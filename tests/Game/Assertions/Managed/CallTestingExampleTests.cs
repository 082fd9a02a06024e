using System;
using NUnit.Framework;
using VornaEngine;

namespace VornaTest.Tests
{
[TestFixture]
public class CallTestingExampleTests
{
    readonly Scene scene = new Scene();

    [TearDown]
    public void DestroyWhatWasMade()
    {
        scene.DestroyAll();
    }

    // What each message takes, as the engine would send it.
    static object ArgumentOf(ExampleTrigger trigger, GameObject other)
    {
        switch (trigger)
        {
        case ExampleTrigger.OnJointBreak:
            return 2.5f;
        case ExampleTrigger.OnParticleCollision:
            return other;
        case ExampleTrigger.OnControllerColliderHit:
            return new ControllerColliderHit();
        case ExampleTrigger.OnTriggerEnter:
        case ExampleTrigger.OnTriggerExit:
        case ExampleTrigger.OnTriggerStay:
            return other.GetComponent<BoxCollider>();
        case ExampleTrigger.OnCollisionEnter:
        case ExampleTrigger.OnCollisionExit:
        case ExampleTrigger.OnCollisionStay:
            return new Collision();
        case ExampleTrigger.OnTriggerEnter2D:
        case ExampleTrigger.OnTriggerExit2D:
        case ExampleTrigger.OnTriggerStay2D:
            return other.transform.GetChild(0).GetComponent<BoxCollider2D>();
        case ExampleTrigger.OnCollisionEnter2D:
        case ExampleTrigger.OnCollisionExit2D:
        case ExampleTrigger.OnCollisionStay2D:
            return new Collision2D();
        default:
            return null;
        }
    }

    // Every message the example can wait for, sent twice to one waiting for it and once to one
    // waiting for another: exactly one report.
    [Test]
    public void EachMessageReportsOnce([Range(2, 25)] int value)
    {
        ExampleTrigger trigger = (ExampleTrigger)value;
        GameObject waiting = scene.Make("Waiting");
        CallTestingExample example = waiting.AddComponent<CallTestingExample>();
        example.calledMethod = trigger;
        GameObject other = scene.Make("Other");
        other.AddComponent<BoxCollider>();
        scene.Make("Other2D").AddComponent<BoxCollider2D>().transform.parent = other.transform;
        other.AddComponent<CallTestingExample>().calledMethod =
            trigger == ExampleTrigger.Update ? ExampleTrigger.LateUpdate : ExampleTrigger.Update;
        using (LogRecorder log = new LogRecorder())
        {
            for (int i = 0; i < 2; i++)
            {
                waiting.SendMessage(trigger.ToString(), ArgumentOf(trigger, other));
                other.SendMessage(trigger.ToString(), ArgumentOf(trigger, other),
                                  SendMessageOptions.DontRequireReceiver);
            }
            Assert.AreEqual(1, log.Count(LogRecorder.LogType, "IntegrationTest Pass: Waiting"),
                            trigger.ToString());
            Assert.AreEqual(0, log.Count(LogRecorder.LogType, "IntegrationTest Pass: Other"),
                            trigger.ToString());
        }
        // Switched off for good, unless Start sent twice armed it again.
        if (trigger != ExampleTrigger.Start)
        {
            Assert.AreEqual(float.PositiveInfinity, example.startSeconds);
            Assert.AreEqual(int.MinValue, example.startFrame);
        }
    }

    [Test]
    public void AFailingExampleFailsAndATimeOfZeroReportsAtTheFirstUpdate()
    {
        GameObject waiting = scene.Make("Waiting");
        CallTestingExample example = waiting.AddComponent<CallTestingExample>();
        example.calledMethod = ExampleTrigger.AfterTime;
        example.outcome = ExampleOutcome.Fail;
        using (LogRecorder log = new LogRecorder())
        {
            waiting.SendMessage("Start");
            Assert.AreEqual(0, log.entries.Count);
            waiting.SendMessage("Update");
            waiting.SendMessage("Update");
            Assert.AreEqual(1, log.Count(LogRecorder.LogType, "IntegrationTest Fail: Waiting"));
            Assert.AreEqual(1, log.entries.Count);
        }
    }
}
}
