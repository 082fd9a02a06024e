using System.Collections.Generic;
using AI;

// The decision that researches the tech tree and builds a super weapon (Research). Each research
// decision builds at most one super weapon: once it has chosen one it stops listening for more.
public sealed class ResearchDecision : AIDecision
{
    const double kBuildWeaponChance = 0.25;
    const double kArmsFirstChance = 0.5;
    const int kArmsFirstBelow = 3;

    readonly List<INation> m_Members = new List<INation>();
    readonly List<TechTreeSuperWeapon.WeaponTypes> m_AvailableWeapons =
        new List<TechTreeSuperWeapon.WeaponTypes>();
    bool m_Listening;

    public ResearchDecision(AIStrategist parent) : base(parent)
    {
    }

    // The super weapons that became available, in the order they did.
    public IReadOnlyList<TechTreeSuperWeapon.WeaponTypes> AvailableWeapons
    {
        get {
            return m_AvailableWeapons;
        }
    }

    protected override void Initialize()
    {
        base.Initialize();
        AcceptedTypes.Add(Order.OrderType.Research);
        TechTree.SuperWeaponChanged += OnSuperWeaponChanged;
        m_Listening = true;
    }

    public override void Execute()
    {
        if (TakeNextOrder().Type == Order.OrderType.Research)
            Research();
    }

    void OnSuperWeaponChanged(object sender, SuperWeaponArgs arguments)
    {
        if (arguments.State == TechTreeSuperWeapon.WeaponState.Available &&
            arguments.Type > TechTreeSuperWeapon.WeaponTypes.None &&
            !m_AvailableWeapons.Contains(arguments.Type))
            m_AvailableWeapons.Add(arguments.Type);
    }

    // A complete tree stops research for good; otherwise an idle member builds an available super
    // weapon a quarter of the time, or researches a branch (the first one, half the time, while it
    // is below level 3).
    public void Research()
    {
        if (TechTree.Complete)
        {
            Weights.ResearchTarget = 0.0f;
            Weights.ResearchCurrent = 0.0f;
            return;
        }
        m_Members.Clear();
        m_Members.AddRange(Entry.Alliance.Members);
        AIMath.Shuffle(m_Members, Random);
        INation researcher = null;
        for (int i = 0; i < m_Members.Count && researcher == null; ++i)
        {
            if (m_Members[i].State == 1)
                researcher = m_Members[i];
        }
        m_Members.Clear();
        if (researcher == null)
            return;
        if (m_AvailableWeapons.Count > 0 && Random.NextDouble() < kBuildWeaponChance)
        {
            if (m_Listening)
            {
                TechTree.SuperWeaponChanged -= OnSuperWeaponChanged;
                m_Listening = false;
            }
            TechTreeSuperWeapon.WeaponTypes weapon =
                m_AvailableWeapons[Random.Range(0, m_AvailableWeapons.Count)];
            IWeaponControl control = Entry.Alliance.WeaponControl;
            if (control != null)
                control.Select(weapon);
            Manager.Scene.EnqueueEvent(AllianceName.ToString().ToLowerInvariant(),
                                       weapon.ToString().ToLowerInvariant(), 6);
            m_AvailableWeapons.Clear();
        }
        else
        {
            TechTree.Branches branch = TechTree.ToBranch(Random.Next(0, TechTree.BranchCount));
            if (TechTree.GetLevel(TechTree.Branches.Arms) < kArmsFirstBelow &&
                Random.NextDouble() < kArmsFirstChance)
                branch = TechTree.Branches.Arms;
            researcher.StartResearch(this, branch);
        }
        DecisionMap.OnOrder(7, AllianceName, Alliance.Name.None);
    }
}
