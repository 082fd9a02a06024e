using System;

namespace VornaTest
{
// The moments at which an assertion component runs its check; each message flag stands for the
// engine message of the same name.
[Flags]
public enum CheckTriggers
{
    AfterTime = 1,
    OnStart = 2,
    OnUpdate = 4,
    OnFixedUpdate = 0x8,
    OnLateUpdate = 0x10,
    OnDestroy = 0x20,
    OnDisable = 0x40,
    OnEnable = 0x80,
    OnControllerColliderHit = 0x100,
    OnParticleCollision = 0x200,
    OnJointBreak = 0x400,
    OnBecameInvisible = 0x800,
    OnBecameVisible = 0x1000,
    OnTriggerEnter = 0x2000,
    OnTriggerExit = 0x4000,
    OnTriggerStay = 0x8000,
    OnCollisionEnter = 0x10000,
    OnCollisionExit = 0x20000,
    OnCollisionStay = 0x40000,
    OnTriggerEnter2D = 0x80000,
    OnTriggerExit2D = 0x100000,
    OnTriggerStay2D = 0x200000,
    OnCollisionEnter2D = 0x400000,
    OnCollisionExit2D = 0x800000,
    OnCollisionStay2D = 0x1000000,
}
}
