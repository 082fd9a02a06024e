using System.Collections.Generic;
using AI;

// The decision that wins neutral neighbours (Expand): an idle member invades a neighbour that
// belongs to no alliance.
public sealed class ExpansionDecision : AIDecision
{
    const int kNeutral = 0;
    const int kOutOfPlay = 7;

    readonly List<INation> m_Members = new List<INation>();

    public ExpansionDecision(AIStrategist parent) : base(parent)
    {
    }

    protected override void Initialize()
    {
        base.Initialize();
        AcceptedTypes.Add(Order.OrderType.Expand);
    }

    public override void Execute()
    {
        if (TakeNextOrder().Type == Order.OrderType.Expand)
            Expand();
    }

    // With no idle member next to a free nation, building and attacking are favoured.
    public void Expand()
    {
        m_Members.Clear();
        m_Members.AddRange(Entry.Alliance.Members);
        AIMath.Shuffle(m_Members, Random);
        INation actor = null;
        for (int i = 0; i < m_Members.Count && actor == null; ++i)
        {
            if (m_Members[i].State == 1 && HasFreeNeighbour(m_Members[i]))
                actor = m_Members[i];
        }
        m_Members.Clear();
        if (actor == null)
        {
            Weights.BuildCurrent = 1.0f;
            Weights.AttackCurrent = 1.0f;
            return;
        }
        List<INation> neighbours = actor.GetNeighbours();
        AIMath.Shuffle(neighbours, Random);
        if (neighbours.Count == 0)
        {
            Weights.AttackCurrent = 1.0f;
            return;
        }
        for (int i = 0; i < neighbours.Count; ++i)
        {
            INation partner = neighbours[i];
            if (partner.AllianceName == Alliance.Name.None && IsFree(partner))
            {
                actor.StartInvasion(this, partner);
                DecisionMap.OnOrder(6, AllianceName, Alliance.Name.None);
                return;
            }
        }
    }

    static bool HasFreeNeighbour(INation nation)
    {
        List<INation> neighbours = nation.GetNeighbours();
        for (int i = 0; i < neighbours.Count; ++i)
        {
            if (IsFree(neighbours[i]))
                return true;
        }
        return false;
    }

    static bool IsFree(INation nation)
    {
        return nation.State == kNeutral || nation.State == kOutOfPlay;
    }
}
