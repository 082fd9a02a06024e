using AI;

namespace Game.AITests
{
// The AI's class-wide state put back to a known start for every test.
public static class AIState
{
    public static FakeWorld Fresh()
    {
        DecisionMap.Instance.Reset(false);
        DecisionMap.Instance.RivalWeights = DecisionMap.DefaultRivalWeights;
        Alliance.ClearNamesInUse();
        GameRandom.SetRootSeed(20240611u);
        var world = new FakeWorld();
        AIWorld.Current = world;
        return world;
    }

    public static void Clear()
    {
        DecisionMap.Instance.Reset(false);
        AIWorld.Current = null;
        GameRandom.ClearRootSeed();
    }
}
}
