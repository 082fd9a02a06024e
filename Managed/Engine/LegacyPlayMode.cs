namespace VornaEngine
{
// The older play modes of two Play overloads, passed on unchanged as PlayMode values (1 queues
// the state behind the others).
public enum LegacyPlayMode
{
    StopSameLayer = 0,
    Queued = 1,
    StopAll = 4,
}
}
