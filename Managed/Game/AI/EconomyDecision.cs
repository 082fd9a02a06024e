using System.Collections.Generic;
using AI;

// The decision that builds and dismantles rockets (BuildRocket, Disarm). It also arms the
// alliance's super weapon once one is ready.
public sealed class EconomyDecision : AIDecision
{
    const double kRaiseExpandChance = 0.5;
    const double kArmChance = 0.25;
    const double kShortRangeShare = 0.5;

    // Reused for the shuffled copies of the members.
    readonly List<INation> m_Members = new List<INation>();

    public EconomyDecision(AIStrategist parent) : base(parent)
    {
    }

    // The weapon that became ready, until it is armed; None at start.
    public TechTreeSuperWeapon.WeaponTypes ReadyWeapon { get; private set; }

    protected override void Initialize()
    {
        base.Initialize();
        AcceptedTypes.Add(Order.OrderType.BuildRocket);
        AcceptedTypes.Add(Order.OrderType.Disarm);
        TechTree.SuperWeaponChanged += OnSuperWeaponChanged;
    }

    public override void Execute()
    {
        switch (TakeNextOrder().Type)
        {
        case Order.OrderType.BuildRocket:
            Build();
            break;
        case Order.OrderType.Disarm:
            Disarm();
            break;
        }
    }

    void OnSuperWeaponChanged(object sender, SuperWeaponArgs arguments)
    {
        if (arguments.State == TechTreeSuperWeapon.WeaponState.Ready)
            ReadyWeapon = arguments.Type;
    }

    // An idle member with room builds: short-range rockets until half the members could hold one,
    // else the longest range the tree allows; a member full of short-range rockets dismantles one
    // instead. With nobody to build, expansion or research is favoured.
    public void Build()
    {
        INation target = null;
        foreach (INation member in ShuffledMembers())
        {
            if (member.State == 1 && member.CanStoreMore())
            {
                target = member;
                break;
            }
        }
        if (target == null)
        {
            RaiseExpandOrResearch();
            return;
        }
        if (ReadyWeapon > TechTreeSuperWeapon.WeaponTypes.None && Random.NextDouble() > kArmChance)
        {
            IWeaponControl control = Entry.Alliance.WeaponControl;
            if (control != null)
                control.Use();
            ReadyWeapon = TechTreeSuperWeapon.WeaponTypes.None;
            return;
        }
        if (Entry.RocketsPerKind[0] < (int)System.Math.Floor(Entry.MemberCount * kShortRangeShare) &&
            target.RocketCounts[0] == 0)
        {
            target.StartBuild(this, 0);
            Report(0);
            return;
        }
        if (target.CanBuild(2))
        {
            target.StartBuild(this, 2);
            Report(0);
        }
        else if (target.CanBuild(1))
        {
            target.StartBuild(this, 1);
            Report(0);
        }
        else if (target.RocketCounts[0] > 1)
        {
            Disarm();
        }
        else
        {
            RaiseExpandOrResearch();
        }
    }

    // An idle member dismantles a rocket: a short-range one of a member holding two or more, else
    // the longest-range rocket of the idle member holding the most.
    public void Disarm()
    {
        INation preferred = null;
        INation best = null;
        foreach (INation member in ShuffledMembers())
        {
            if (member.State != 1)
                continue;
            if (member.RocketCounts[0] > 1)
            {
                preferred = member;
                break;
            }
            int total = member.GetRocketTotal();
            if (total > 0 && (best == null || total > best.GetRocketTotal()))
                best = member;
        }
        if (preferred != null)
        {
            preferred.StartDismantle(this, 0);
            Report(1);
            return;
        }
        if (best == null)
            return;
        for (int kind = 2; kind >= 0; --kind)
        {
            if (best.RocketCounts[kind] > 0)
            {
                best.StartDismantle(this, kind);
                Report(1);
                return;
            }
        }
    }

    void RaiseExpandOrResearch()
    {
        if (Random.NextDouble() < kRaiseExpandChance)
            Weights.ExpandCurrent = 1.0f;
        else
            Weights.ResearchCurrent = 1.0f;
    }

    List<INation> ShuffledMembers()
    {
        m_Members.Clear();
        m_Members.AddRange(Entry.Alliance.Members);
        AIMath.Shuffle(m_Members, Random);
        return m_Members;
    }

    void Report(int kind)
    {
        DecisionMap.OnOrder(kind, AllianceName, Alliance.Name.None);
    }
}
