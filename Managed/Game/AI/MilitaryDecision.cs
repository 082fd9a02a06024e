using System.Collections.Generic;
using AI;
using VornaEngine;

// The decision that attacks, defends and strikes back (Attack, Defend, Intercept, MassStrike,
// Retaliate). It also fires the alliance's super weapon once one is armed.
//
// Two choices differ from the plain reading of the rules: a retaliation that turns into an attack
// on a much smaller enemy does not also strike the enemy, and it shuffles a copy of the enemy's
// members, never the alliance's own list. An interception order counts two interceptors on the
// rocket (its own and the nation's) for the one fired, as the rules say.
public sealed class MilitaryDecision : AIDecision
{
    const double kSuperWeaponChance = 0.2;
    const float kAttackReachSq = 5776f;
    const float kDefendReachSq = 1764f;
    const double kCounterAttackChance = 0.5;
    const double kRetaliateChance = 0.8;
    const float kRetaliateDelay = 2.0f;
    const float kOverwhelmingRatio = 0.2f;
    const int kMissileReports = 10;

    readonly List<INation> m_Members = new List<INation>();
    readonly List<INation> m_Candidates = new List<INation>();
    readonly System.Action m_RetaliateNow;

    public MilitaryDecision(AIStrategist parent) : base(parent)
    {
        m_RetaliateNow = RetaliateNow;
    }

    // The weapon that became active, until it is fired; None at start.
    public TechTreeSuperWeapon.WeaponTypes ActiveWeapon { get; private set; }

    AIStrategist Strategist
    {
        get {
            return (AIStrategist)Parent;
        }
    }

    protected override void Initialize()
    {
        base.Initialize();
        AcceptedTypes.Add(Order.OrderType.Attack);
        AcceptedTypes.Add(Order.OrderType.Defend);
        AcceptedTypes.Add(Order.OrderType.Intercept);
        AcceptedTypes.Add(Order.OrderType.MassStrike);
        AcceptedTypes.Add(Order.OrderType.Retaliate);
        TechTree.SuperWeaponChanged += OnSuperWeaponChanged;
    }

    public override void Execute()
    {
        Order order = TakeNextOrder();
        switch (order.Type)
        {
        case Order.OrderType.Attack:
            Attack();
            break;
        case Order.OrderType.Defend:
            Defend();
            break;
        case Order.OrderType.Intercept:
            Intercept(order.Nation, order.Subject as IFlyingObject);
            break;
        case Order.OrderType.MassStrike:
            MassStrike();
            break;
        case Order.OrderType.Retaliate:
            Retaliate();
            break;
        }
    }

    void OnSuperWeaponChanged(object sender, SuperWeaponArgs arguments)
    {
        if (arguments.State == TechTreeSuperWeapon.WeaponState.Active)
            ActiveWeapon = arguments.Type;
    }

    // A target in the order's alliance (or of the decision map's choice) is struck by the super
    // weapon four times in five when one is active, else by the first idle member within 76 units
    // that holds a rocket; with nobody in reach, building is favoured.
    public void Attack()
    {
        Alliance.Name named = CurrentOrder != null ? CurrentOrder.TargetAlliance : Alliance.Name.None;
        INation target = DecisionMap.ChooseTargetNation(Strategist, named, Random);
        if (target == null)
            return;
        if (ActiveWeapon > TechTreeSuperWeapon.WeaponTypes.None && Random.NextDouble() > kSuperWeaponChance)
        {
            Strategist.FireSuperWeapon(target.Position, target);
            if (ActiveWeapon == TechTreeSuperWeapon.WeaponTypes.Missile)
            {
                for (int i = 0; i < kMissileReports; ++i)
                    Report(8, target.AllianceName);
            }
            else
            {
                Report(9, target.AllianceName);
            }
            IWeaponControl control = Entry.Alliance.WeaponControl;
            if (control != null)
                control.AdvanceFirstWeapon();
            ActiveWeapon = TechTreeSuperWeapon.WeaponTypes.None;
            return;
        }
        foreach (INation member in ShuffledCopy(Entry.Alliance.Members))
        {
            if (member.State != 1 || SqrDistance(member.Position, target.Position) > kAttackReachSq)
                continue;
            if (member.GetRocketTotal() > 0)
            {
                member.FireAt(target, target.Position, this);
                Report(2, target.AllianceName);
                return;
            }
        }
        Weights.BuildCurrent = 1.0f;
    }

    // The rocket aimed at the alliance that has come furthest is intercepted by the nearest idle
    // member holding a short-range rocket, when it lies within 42 units of the aim point; then,
    // half the time, the launcher's alliance is attacked.
    public void Defend()
    {
        RocketMapEntry incoming = RocketMap.RocketsAt(Entry.Alliance);
        if (incoming == null)
            return;
        IFlyingObject rocket = incoming.Rocket;
        Vector3 aimPoint = rocket.TargetPoint;
        m_Candidates.Clear();
        IReadOnlyList<INation> members = Entry.Alliance.Members;
        for (int i = 0; i < members.Count; ++i)
        {
            if (members[i].RocketCounts[0] > 0)
                m_Candidates.Add(members[i]);
        }
        SortByDistance(m_Candidates, aimPoint);
        INation defender = null;
        for (int i = 0; i < m_Candidates.Count; ++i)
        {
            if (m_Candidates[i].State == 1)
            {
                defender = m_Candidates[i];
                break;
            }
        }
        m_Candidates.Clear();
        if (defender != null)
        {
            if (SqrDistance(defender.Position, aimPoint) > kDefendReachSq)
                return;
            defender.Intercept(this, rocket);
            if (rocket.IsMissile)
                RocketMap.RemoveRocket(rocket);
            Report(3, Alliance.Name.None);
        }
        if (Random.NextDouble() < kCounterAttackChance)
        {
            var order = new Order(Order.OrderType.Attack, Order.Urgent);
            order.TargetAlliance = rocket.LaunchingAlliance;
            IssueOrder(order);
            Execute();
        }
    }

    // The nation intercepts the rocket unless enough interceptors are on their way already.
    public void Intercept(INation nation, IFlyingObject rocket)
    {
        if (nation == null || rocket == null || rocket.IsCovered)
            return;
        rocket.CountInterceptor();
        nation.Intercept(this, rocket);
        if (rocket.IsMissile)
            RocketMap.RemoveRocket(rocket);
        Report(3, Alliance.Name.None);
    }

    public void MassStrike()
    {
        Alliance.Name named = CurrentOrder != null ? CurrentOrder.TargetAlliance : Alliance.Name.None;
        INation target = DecisionMap.ChooseTargetNation(Strategist, named, Random);
        if (target == null)
            return;
        Strategist.StrikeNation(target);
        Report(4, target.AllianceName);
    }

    // Four times in five, the strike back follows two seconds of game time later.
    public void Retaliate()
    {
        if (Random.NextDouble() < kRetaliateChance)
            Manager.Scene.CallLater(m_RetaliateNow, kRetaliateDelay);
    }

    // Strikes back at the alliance that last attacked (forgetting it): an enemy less than a fifth
    // of this alliance's size is attacked as an order would; any other gets a retaliation strike
    // at one of its home nations.
    public void RetaliateNow()
    {
        AIStrategist strategist = Strategist;
        Alliance enemy = strategist.LastAttacker;
        strategist.LastAttacker = null;
        if (enemy == null)
            return;
        float ratio = (float)enemy.Members.Count / Entry.Alliance.Members.Count;
        if (ratio < kOverwhelmingRatio)
        {
            var order = new Order(Order.OrderType.Attack, Order.Urgent);
            order.TargetAlliance = enemy.AllianceName;
            CurrentOrder = order;
            Attack();
            return;
        }
        List<INation> enemies = ShuffledCopy(enemy.Members);
        if (enemies.Count == 0)
            return;
        INation target = enemies[0];
        for (int i = 0; i < enemies.Count; ++i)
        {
            if (enemies[i].HomeAlliance == enemy.AllianceName)
            {
                target = enemies[i];
                break;
            }
        }
        strategist.RetaliationStrike(target);
        Report(5, enemy.AllianceName);
    }

    List<INation> ShuffledCopy(IReadOnlyList<INation> nations)
    {
        m_Members.Clear();
        m_Members.AddRange(nations);
        AIMath.Shuffle(m_Members, Random);
        return m_Members;
    }

    // Nearest first; an insertion sort keeps equal distances in member order.
    static void SortByDistance(List<INation> nations, Vector3 point)
    {
        for (int i = 1; i < nations.Count; ++i)
        {
            INation moved = nations[i];
            float distance = SqrDistance(moved.Position, point);
            int j = i - 1;
            while (j >= 0 && SqrDistance(nations[j].Position, point) > distance)
            {
                nations[j + 1] = nations[j];
                --j;
            }
            nations[j + 1] = moved;
        }
    }

    static float SqrDistance(Vector3 a, Vector3 b)
    {
        return (a - b).sqrMagnitude;
    }

    void Report(int kind, Alliance.Name second)
    {
        DecisionMap.OnOrder(kind, AllianceName, second);
    }
}
