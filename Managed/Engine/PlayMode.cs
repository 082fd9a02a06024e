namespace VornaEngine
{
// Which states a newly played state stops (or fades out).
public enum PlayMode
{
    StopSameLayer = 0,
    StopAll = 4,
}
}
