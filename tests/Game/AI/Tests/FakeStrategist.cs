using AI;

namespace Game.AITests
{
// A strategist that owns a tree and, once joined, a decision-map entry.
public class FakeStrategist : IStrategist
{
    public FakeStrategist(Alliance.Name alliance, uint seed = 1u)
    {
        AllianceName = alliance;
        TechTree = new TechTree();
        Random = new GameRandom(seed);
    }

    public Alliance.Name AllianceName { get; private set; }
    public TechTree TechTree { get; set; }
    public DecisionMapEntry Entry { get; private set; }
    public GameRandom Random { get; set; }

    // Adds the strategist's entry to the decision map, as a strategist does when it starts.
    public FakeStrategist Join()
    {
        Entry = DecisionMap.Instance.AddEntry(this);
        return this;
    }

    public override string ToString()
    {
        return AllianceName.ToString();
    }
}
}
