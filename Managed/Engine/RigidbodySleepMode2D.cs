namespace VornaEngine
{
// Whether a 2D rigid body may sleep, and whether it starts asleep.
public enum RigidbodySleepMode2D
{
    NeverSleep = 0,
    StartAwake = 1,
    StartAsleep = 2,
}
}
