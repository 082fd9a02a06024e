using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// The top-level decision object of one alliance. Its player calls Tick every few seconds; the
// strategist never executes orders itself but hands each one to the specialised decision of its
// type (economy, military, expansion, research) and lets it run at once. It also reacts to the
// game's events (a rocket coming in, a strike on it, a strike between others), owns the
// alliance's tech tree and decision-map entry, and performs the alliance's mass strikes.
//
// Index: modes and construction; ticks and mode handlers; reactions; strikes.
public sealed class AIStrategist : AIDecision, IStrategist
{
    public enum Mode
    {
        // Grow and research at random.
        Develop = 0,
        // Dismantle while holding more rockets per member than the player.
        Disarmament = 1,
        // A weighted random choice over the five decision weights.
        Balanced = 2,
        // Attack the alliance held most hostile in the tit-for-tat record.
        Retaliation = 3,
        // Random weights, an occasional mass strike.
        Desperate = 4,
        // Dissolve the alliance.
        Collapse = 5,
    }

    const int kCollapseLarge = 7;
    const int kCollapseSmall = 2;
    const float kNationsInGame = 112.0f;
    const float kDominantRatio = 2.0f;
    const float kDesperateRatio = 0.2f;
    const double kRandomStrikeChance = 0.01;
    const int kRandomStrikeRockets = 5;
    const double kDevelopIdle = 0.4;
    const double kDevelopResearch = 0.3;
    const double kRetaliateMostHostile = 0.6666;
    const double kDesperateStrikeChance = 0.05;
    const double kDefendChance = 0.1;
    const double kOtherAttackedChance = 0.5;
    const float kAimSpread = 15f;
    const float kAimShift = 10f;
    static readonly int[] s_IncomingHints = { 8, 9 };

    readonly IAIPlayer m_Player;
    readonly int[] m_StartLevels;
    readonly Alliance.Name m_AllianceName;
    EconomyDecision m_Economy;
    MilitaryDecision m_Military;
    ExpansionDecision m_Expansion;
    ResearchDecision m_Research;
    bool m_WasDominant;
    bool m_WasLarge;
    bool m_IncomingSeen;

    // A strategist in Develop for the alliance, with a tech tree from the start levels (four
    // branch levels, copied), its decision-map entry and alliance, and its four decisions.
    public AIStrategist(Alliance.Name allianceName, int[] startLevels, IAIPlayer player)
    {
        if (startLevels == null)
            throw new ArgumentNullException("startLevels");
        StatusText = string.Empty;
        Parent = null;
        CurrentMode = Mode.Develop;
        m_AllianceName = allianceName;
        m_StartLevels = (int[])startLevels.Clone();
        m_Player = player;
        Initialize();
    }

    public override Alliance.Name AllianceName
    {
        get {
            return m_AllianceName;
        }
    }

    GameRandom IStrategist.Random => Random;

    public Mode CurrentMode { get; set; }
    public string StatusText { get; set; }
    public IAIPlayer Player
    {
        get {
            return m_Player;
        }
    }
    // Given by the AI manager: 0 for the player's alliance, 1 .. n for the opponents.
    public int SequenceNumber { get; set; }
    // The alliance that last struck this one, or null.
    public Alliance LastAttacker { get; set; }

    public EconomyDecision Economy
    {
        get {
            return m_Economy;
        }
    }
    public MilitaryDecision Military
    {
        get {
            return m_Military;
        }
    }
    public ExpansionDecision Expansion
    {
        get {
            return m_Expansion;
        }
    }
    public ResearchDecision Research
    {
        get {
            return m_Research;
        }
    }

    bool Frozen
    {
        get {
            return m_Player != null && m_Player.Frozen;
        }
    }

    IGameScene Scene
    {
        get {
            return Manager.Scene;
        }
    }

    protected override void Initialize()
    {
        base.Initialize();
        TechTree = new TechTree(m_StartLevels);
        Entry = DecisionMap.AddEntry(this);
        m_WasDominant = false;
        m_WasLarge = false;
        m_Economy = new EconomyDecision(this);
        m_Military = new MilitaryDecision(this);
        m_Expansion = new ExpansionDecision(this);
        m_Research = new ResearchDecision(this);
    }

    // Back to Develop with a new tree from the start levels and both latches clear. The decisions
    // keep the tree they copied when they were made.
    public void Reset()
    {
        CurrentMode = Mode.Develop;
        TechTree = new TechTree(m_StartLevels);
        m_WasDominant = false;
        m_WasLarge = false;
    }

    // The five target weights in channel order (build, attack, expand, research, disarm), then
    // one smoothing step.
    public void SetTargetWeights(double[] targets)
    {
        if (targets == null || targets.Length != DecisionWeights.ChannelCount)
            throw new ArgumentException(
                "The target weights are one per channel (" + DecisionWeights.ChannelCount + ").", "targets");
        for (int i = 0; i < targets.Length; ++i)
            Weights.SetTarget((DecisionWeights.Channel)i, (float)targets[i]);
        Weights.Smooth();
    }

    // One decision step: the mode check, the mode's handler, one drift of the weights.
    public void Tick()
    {
        UpdateMode();
        switch (CurrentMode)
        {
        case Mode.Develop:
            TickDevelop();
            break;
        case Mode.Disarmament:
            TickDisarmament();
            break;
        case Mode.Balanced:
            TickBalanced();
            break;
        case Mode.Retaliation:
            TickRetaliation();
            break;
        case Mode.Desperate:
            TickDesperate();
            break;
        case Mode.Collapse:
            Dissolve();
            break;
        }
        Weights.Smooth();
    }

    // Only Balanced and Retaliation move on by themselves: to Collapse, else to Desperate.
    public void UpdateMode()
    {
        if (CurrentMode != Mode.Balanced && CurrentMode != Mode.Retaliation)
            return;
        if (!CheckCollapse())
            CheckDesperate();
    }

    // Once the alliance had 7 members, 2 or fewer collapse it. A latch is never set and acted on in
    // the same call.
    public bool CheckCollapse()
    {
        int n = Entry.Alliance.Members.Count;
        if (!m_WasLarge)
        {
            if (n >= kCollapseLarge)
                m_WasLarge = true;
            return false;
        }
        if (n <= kCollapseSmall)
        {
            CurrentMode = Mode.Collapse;
            return true;
        }
        return false;
    }

    // Once the alliance held more than twice its share of the 112 nations, less than a fifth of
    // it makes it desperate.
    public bool CheckDesperate()
    {
        float share = kNationsInGame / Manager.AllianceCount;
        float ratio = Entry.Alliance.Members.Count / share;
        if (!m_WasDominant)
        {
            if (ratio > kDominantRatio)
                m_WasDominant = true;
            return false;
        }
        if (ratio < kDesperateRatio)
        {
            CurrentMode = Mode.Desperate;
            return true;
        }
        return false;
    }

    public bool WasLarge
    {
        get {
            return m_WasLarge;
        }
    }
    public bool WasDominant
    {
        get {
            return m_WasDominant;
        }
    }

    // One chance in a hundred of a mass strike, with at least five rockets.
    public bool TryRandomStrike()
    {
        if (Random.NextDouble() < kRandomStrikeChance && Entry.TotalRockets >= kRandomStrikeRockets)
        {
            Issue(Order.OrderType.MassStrike, Order.Urgent);
            return true;
        }
        return false;
    }

    void TickDevelop()
    {
        double v = Random.NextDouble();
        if (v < kDevelopIdle)
            return;
        if (v - kDevelopIdle < kDevelopResearch)
            Issue(Order.OrderType.Research, Order.Normal);
        else
            Issue(Order.OrderType.Expand, Order.Normal);
    }

    // A member count of 0 follows float rules: the quotient is infinite or not a number, and a
    // comparison with not-a-number is false.
    void TickDisarmament()
    {
        float own = (float)Entry.TotalRockets / Entry.MemberCount;
        IStrategist player = Manager.PlayerStrategist;
        if (player == null || player.Entry == null)
            return;
        float theirs = (float)player.Entry.TotalRockets / player.Entry.MemberCount;
        if (theirs < own)
            Issue(Order.OrderType.Disarm, Order.Normal);
    }

    void TickBalanced()
    {
        if (TryRandomStrike())
            return;
        ChooseWeighted();
    }

    // The weighted walk in the order attack, build, expand, research, disarm; nothing when the draw
    // passes all five (rounding, or weights that are not numbers).
    void ChooseWeighted()
    {
        double v = Random.NextDouble();
        for (int i = 0; i < s_WalkOrder.Length; ++i)
        {
            float weight = Weights.GetNormalised(s_WalkOrder[i]);
            if (v < weight)
            {
                Issue(s_WalkTypes[i], Order.Normal);
                return;
            }
            v -= weight;
        }
    }

    static readonly DecisionWeights.Channel[] s_WalkOrder = {
        DecisionWeights.Channel.Attack,   DecisionWeights.Channel.Build,  DecisionWeights.Channel.Expand,
        DecisionWeights.Channel.Research, DecisionWeights.Channel.Disarm,
    };

    static readonly Order.OrderType[] s_WalkTypes = {
        Order.OrderType.Attack,   Order.OrderType.BuildRocket, Order.OrderType.Expand,
        Order.OrderType.Research, Order.OrderType.Disarm,
    };

    void TickRetaliation()
    {
        if (TryRandomStrike())
        {
            CurrentMode = Mode.Balanced;
            return;
        }
        TitForTat record = DecisionMap.GetTitForTat(m_AllianceName);
        if (record != null && record.Total > 0)
        {
            var order = new Order(Order.OrderType.Attack, Order.Urgent);
            order.TargetAlliance = Random.NextDouble() < kRetaliateMostHostile
                                       ? record.MostHostile()
                                       : record.RandomObserved(Random);
            Issue(m_Military, order);
            return;
        }
        CurrentMode = Mode.Balanced;
        TickBalanced();
    }

    void TickDesperate()
    {
        if (Random.NextDouble() < kDesperateStrikeChance)
        {
            Issue(Order.OrderType.MassStrike, Order.Urgent);
            return;
        }
        Weights.BuildCurrent = (float)Random.NextDouble();
        Weights.AttackCurrent = (float)Random.NextDouble();
        Weights.DisarmCurrent = (float)Random.NextDouble();
        Weights.ExpandCurrent = (float)Random.NextDouble();
        Weights.ResearchCurrent = (float)Random.NextDouble();
        Weights.Smooth();
        TickBalanced();
    }

    // The collapse: the player stops, the dissolution is reported while another alliance still
    // plays, every member is let go, the marker hides and the level checks whether it has ended.
    public void Dissolve()
    {
        if (m_Player != null)
            m_Player.Stop();
        if (AnyActiveAllianceHasMembers())
            Scene.EnqueueAllianceOutcome(m_AllianceName, false);
        var members = new List<INation>(Entry.Alliance.Members);
        for (int i = 0; i < members.Count; ++i)
        {
            Entry.Alliance.RemoveNation(members[i]);
            members[i].State = 0;
            members[i].RestoreMaterials();
        }
        if (m_Player != null)
            m_Player.HideMarker();
        Scene.CheckAIPlayers();
    }

    bool AnyActiveAllianceHasMembers()
    {
        IReadOnlyList<IStrategist> opponents = Manager.GetActiveStrategists();
        for (int i = 0; i < opponents.Count; ++i)
        {
            IStrategist opponent = opponents[i];
            if (opponent != null && opponent.Entry != null && opponent.Entry.Alliance.Members.Count > 0)
                return true;
        }
        return false;
    }

    // A missile aimed at a member came within 42 units of its aim point (once per missile).
    public void OnIncoming(INation nation, IFlyingObject rocket)
    {
        if (!m_IncomingSeen)
        {
            if (Frozen)
                Scene.ShowHints(s_IncomingHints, 1);
            m_IncomingSeen = true;
        }
        if (TechTree.FeatureB2L3)
            nation.AnnounceIncoming(rocket);
        bool canIntercept = TechTree.FeatureB3L5 && nation.State == 1 && nation.RocketCounts[0] >= 1;
        if (Frozen)
        {
            if (canIntercept)
                m_Military.Intercept(nation, rocket);
            return;
        }
        if (canIntercept)
        {
            var order = new Order(Order.OrderType.Intercept, Order.Urgent);
            order.Nation = nation;
            order.Subject = rocket;
            Issue(m_Military, order);
        }
        else if (Random.NextDouble() < kDefendChance)
        {
            Issue(Order.OrderType.Defend, Order.Urgent);
        }
    }

    // The attacker struck one of this alliance's nations: strike back.
    public void OnAttackedBy(AIStrategist attacker)
    {
        if (Frozen || attacker == null)
            return;
        LastAttacker = attacker.Entry.Alliance;
        Issue(Order.OrderType.Retaliate, Order.Urgent);
    }

    // One alliance struck another: join in when this alliance's own choice of target lies in the
    // victim's alliance, or half the time when it has no target.
    public void OnOtherAttacked(Alliance.Name attacker, Alliance.Name victim)
    {
        if (Frozen)
            return;
        INation target = DecisionMap.ChooseTargetNation(this, Alliance.Name.None, Random);
        if (target != null)
        {
            if (target.AllianceName == victim)
            {
                var order = new Order(Order.OrderType.Retaliate, Order.Urgent);
                order.TargetAlliance = victim;
                Issue(m_Military, order);
            }
            return;
        }
        if (Random.NextDouble() < kOtherAttackedChance)
        {
            var order = new Order(Order.OrderType.Retaliate, Order.Urgent);
            order.TargetAlliance = DrawRetaliationTarget(attacker, victim);
            Issue(m_Military, order);
        }
    }

    // The attacker a third of the time, else the victim two times in three, else the alliance of a
    // target of this alliance's own choice (none when it finds none). The military decision's
    // retaliation strikes its last attacker and does not read it.
    Alliance.Name DrawRetaliationTarget(Alliance.Name attacker, Alliance.Name victim)
    {
        if (Random.NextDouble() < 1.0 / 3.0)
            return attacker;
        if (Random.NextDouble() < 2.0 / 3.0)
            return victim;
        INation chosen = DecisionMap.ChooseTargetNation(this, Alliance.Name.None, Random);
        return chosen != null ? chosen.AllianceName : Alliance.Name.None;
    }

    // Every idle member that can reach the position launches at a point up to 10 units one way and
    // 5 the other from it along the globe's surface; the target's alliance and the uninvolved
    // running AI alliances hear of it unless it answers a strike. Returns the number of launches.
    public int MassStrike(Vector3 position, INation target, bool retaliation)
    {
        int count = 0;
        object requester = Frozen ? null : this;
        IReadOnlyList<INation> members = Entry.Alliance.Members;
        // By index over a list that a launch does not change.
        for (int i = 0; i < members.Count; ++i)
        {
            INation member = members[i];
            if (!member.CanReach(position) || member.State != 1)
                continue;
            GlobeFrame marker = GlobeFrame.LookingAtCentre(position);
            float r1 = Random.Value;
            float r2 = Random.Value;
            Vector3 aim = marker.Offset(kAimSpread * r1 - kAimShift, kAimSpread * r2 - kAimShift, 0f);
            member.FireAt(target, aim, requester);
            ++count;
        }
        if (Frozen)
            Entry.RaiseWithDeduction(count);
        Scene.RefreshRocketDisplay();
        if (count > 0)
            Scene.RocketMapChanged();
        if (count > 1)
            Scene.EnqueueEvent(m_AllianceName.ToString().ToLowerInvariant(),
                               target != null ? target.RegionName : string.Empty, 1);
        if (target != null && count > 0 && !retaliation)
        {
            Alliance victim = target.Owner;
            if (victim != null)
            {
                var victimStrategist = victim.Strategist as AIStrategist;
                if (victimStrategist != null)
                    victimStrategist.OnAttackedBy(this);
            }
            Alliance.Name victimName = target.AllianceName;
            IReadOnlyList<IStrategist> opponents = Manager.GetActiveStrategists();
            for (int i = 0; i < opponents.Count; ++i)
            {
                var other = opponents[i] as AIStrategist;
                if (other == null || other.AllianceName == victimName || other.Player == null)
                    continue;
                if (!other.Player.Frozen && other.Player.IsRunning)
                    other.OnOtherAttacked(m_AllianceName, victimName);
            }
        }
        return count;
    }

    public int StrikeNation(INation target)
    {
        return MassStrike(target.Position, target, false);
    }

    public int RetaliationStrike(INation target)
    {
        return MassStrike(target.Position, target, true);
    }

    public void FireSuperWeapon(Vector3 position, INation target)
    {
        Scene.LaunchSuperWeapon(position, target, this);
        Scene.RocketMapChanged();
    }

    // A new order of the type to the decision that executes it, run at once.
    void Issue(Order.OrderType type, int priority)
    {
        Issue(DecisionFor(type), new Order(type, priority));
    }

    void Issue(AIDecision decision, Order order)
    {
        Scene.OnOrderIssued(this, decision, order);
        decision.IssueOrder(order);
        decision.Execute();
    }

    AIDecision DecisionFor(Order.OrderType type)
    {
        switch (type)
        {
        case Order.OrderType.BuildRocket:
        case Order.OrderType.Disarm:
            return m_Economy;
        case Order.OrderType.Expand:
            return m_Expansion;
        case Order.OrderType.Research:
            return m_Research;
        default:
            return m_Military;
        }
    }
}
