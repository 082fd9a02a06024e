namespace VornaTest
{
// The moment a call-testing example reports at: a time or frame count after its start, or an
// engine message of the same name reaching it.
public enum ExampleTrigger
{
    AfterTime = 0,
    AfterFrames = 1,
    Start = 2,
    Update = 3,
    FixedUpdate = 4,
    LateUpdate = 5,
    OnDestroy = 6,
    OnDisable = 7,
    OnEnable = 8,
    OnControllerColliderHit = 9,
    OnParticleCollision = 10,
    OnJointBreak = 11,
    OnBecameInvisible = 12,
    OnBecameVisible = 13,
    OnTriggerEnter = 14,
    OnTriggerExit = 15,
    OnTriggerStay = 16,
    OnCollisionEnter = 17,
    OnCollisionExit = 18,
    OnCollisionStay = 19,
    OnTriggerEnter2D = 20,
    OnTriggerExit2D = 21,
    OnTriggerStay2D = 22,
    OnCollisionEnter2D = 23,
    OnCollisionExit2D = 24,
    OnCollisionStay2D = 25,
}
}
