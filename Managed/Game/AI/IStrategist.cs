namespace AI
{
// One alliance's strategist as the world model sees it: the owner of a decision-map entry and of
// its alliance. AIStrategist implements it.
public interface IStrategist
{
    Alliance.Name AllianceName { get; }

    // The alliance's research state, shared by its member nations.
    TechTree TechTree { get; }

    // The strategist's decision-map entry; null until DecisionMap.AddEntry has returned it.
    DecisionMapEntry Entry { get; }

    // The strategist's own stream; per-call generators of its requests are made from it.
    GameRandom Random { get; }
}
}
