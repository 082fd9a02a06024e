using VornaEngine;

namespace VornaTest
{
// Ends the integration test it belongs to at a chosen moment, passing or failing it, and never
// reports again: an example of a test script, and a check that the engine delivers the message.
public class CallTestingExample : MonoBehaviour
{
    public int afterFrames;
    public float afterSeconds;
    public ExampleTrigger calledMethod;
    public ExampleOutcome outcome;
    public int startFrame;
    public float startSeconds;
    // A message that comes again after the report finds the example switched off.
    bool reported;

    public CallTestingExample()
    {
        calledMethod = ExampleTrigger.Start;
    }

    public void TryToCall(ExampleTrigger trigger)
    {
        if (trigger != calledMethod || reported)
            return;
        reported = true;
        if (outcome == ExampleOutcome.Pass)
            IntegrationTestApi.Pass(gameObject);
        else
            IntegrationTestApi.Fail(gameObject);
        afterFrames = 0;
        afterSeconds = 0;
        startSeconds = float.PositiveInfinity;
        startFrame = int.MinValue;
    }

    void Start()
    {
        startSeconds = Time.time;
        startFrame = Time.frameCount;
        TryToCall(ExampleTrigger.Start);
    }

    void Update()
    {
        TryToCall(ExampleTrigger.Update);
        CheckTime();
        CheckFrames();
    }

    void CheckFrames()
    {
        if (afterFrames > 0 && startFrame + afterFrames <= Time.frameCount)
            TryToCall(ExampleTrigger.AfterFrames);
    }

    // With afterSeconds 0 this holds at the first update; it acts only for AfterTime.
    void CheckTime()
    {
        if (Time.time >= startSeconds + afterSeconds)
            TryToCall(ExampleTrigger.AfterTime);
    }

    void OnEnable()
    {
        TryToCall(ExampleTrigger.OnEnable);
    }

    void OnDisable()
    {
        TryToCall(ExampleTrigger.OnDisable);
    }

    void OnDestroy()
    {
        TryToCall(ExampleTrigger.OnDestroy);
    }

    void FixedUpdate()
    {
        TryToCall(ExampleTrigger.FixedUpdate);
    }

    void LateUpdate()
    {
        TryToCall(ExampleTrigger.LateUpdate);
    }

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        TryToCall(ExampleTrigger.OnControllerColliderHit);
    }

    void OnParticleCollision(GameObject other)
    {
        TryToCall(ExampleTrigger.OnParticleCollision);
    }

    void OnJointBreak(float breakForce)
    {
        TryToCall(ExampleTrigger.OnJointBreak);
    }

    void OnBecameInvisible()
    {
        TryToCall(ExampleTrigger.OnBecameInvisible);
    }

    void OnBecameVisible()
    {
        TryToCall(ExampleTrigger.OnBecameVisible);
    }

    void OnTriggerEnter(Collider other)
    {
        TryToCall(ExampleTrigger.OnTriggerEnter);
    }

    void OnTriggerExit(Collider other)
    {
        TryToCall(ExampleTrigger.OnTriggerExit);
    }

    void OnTriggerStay(Collider other)
    {
        TryToCall(ExampleTrigger.OnTriggerStay);
    }

    void OnCollisionEnter(Collision collision)
    {
        TryToCall(ExampleTrigger.OnCollisionEnter);
    }

    void OnCollisionExit(Collision collision)
    {
        TryToCall(ExampleTrigger.OnCollisionExit);
    }

    void OnCollisionStay(Collision collision)
    {
        TryToCall(ExampleTrigger.OnCollisionStay);
    }

    void OnTriggerEnter2D(Collider2D other)
    {
        TryToCall(ExampleTrigger.OnTriggerEnter2D);
    }

    void OnTriggerExit2D(Collider2D other)
    {
        TryToCall(ExampleTrigger.OnTriggerExit2D);
    }

    void OnTriggerStay2D(Collider2D other)
    {
        TryToCall(ExampleTrigger.OnTriggerStay2D);
    }

    void OnCollisionEnter2D(Collision2D collision)
    {
        TryToCall(ExampleTrigger.OnCollisionEnter2D);
    }

    void OnCollisionExit2D(Collision2D collision)
    {
        TryToCall(ExampleTrigger.OnCollisionExit2D);
    }

    void OnCollisionStay2D(Collision2D collision)
    {
        TryToCall(ExampleTrigger.OnCollisionStay2D);
    }
}
}
