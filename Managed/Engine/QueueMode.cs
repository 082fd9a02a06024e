namespace VornaEngine
{
// When a queued state starts: after the others of its layer completed, or at once.
public enum QueueMode
{
    CompleteOthers = 0,
    PlayNow = 2,
}
}
