using System;
using System.Collections.Generic;
using VornaEngine;

namespace AI
{
// The decision map's statistics of one AI alliance: its members, where they lie, the rockets they
// hold and three per-nation counters summed and averaged. Refreshed only by Update (directly, or
// by the map while the alliance is dirty); between updates it keeps its last values. Raises
// MinRocketsChanged whenever the alliance's rocket total changes.
//
// The averages divide by the member count seen at the last change of that count, while the sums
// run over the current members; with an unchanged count they agree.
public sealed class DecisionMapEntry
{
    public const int RocketKinds = 3;

    readonly IStrategist m_Owner;
    readonly Alliance m_Alliance;
    int[] m_RocketsPerKind;
    int m_LastRaisedTotal;
    int m_UpdateCount;
    // Reused by every centre computation.
    readonly List<double> m_Axis = new List<double>();

    EventHandler<MinRocketsForKDArgs> m_MinRocketsChanged;

    // Made only by DecisionMap.AddEntry; creating it creates the owner's alliance.
    internal DecisionMapEntry(IStrategist owner)
    {
        m_Owner = owner;
        m_Alliance = new Alliance(owner);
        Reset(false);
        Update();
    }

    public IStrategist Owner
    {
        get {
            return m_Owner;
        }
    }
    public Alliance Alliance
    {
        get {
            return m_Alliance;
        }
    }
    public int TallyASum { get; private set; }
    public int TallyBSum { get; private set; }
    public float TallyAAverage { get; private set; }
    public float TallyBAverage { get; private set; }
    public float CountdownSum { get; private set; }
    public float CountdownAverage { get; private set; }
    public int MemberCount { get; private set; }
    public int TotalRockets { get; private set; }
    public Vector3 Centre { get; private set; }
    public int UpdateCount
    {
        get {
            return m_UpdateCount;
        }
    }

    // The members' rockets of each kind, 0 to 2.
    public IReadOnlyList<int> RocketsPerKind
    {
        get {
            return m_RocketsPerKind;
        }
    }

    public void AddMinRocketsChangedHandler(EventHandler<MinRocketsForKDArgs> handler)
    {
        m_MinRocketsChanged += handler;
    }

    public void RemoveMinRocketsChangedHandler(EventHandler<MinRocketsForKDArgs> handler)
    {
        m_MinRocketsChanged -= handler;
    }

    // Everything back to zero; with resetAlliance the alliance also collects its members afresh.
    public void Reset(bool resetAlliance)
    {
        TallyASum = 0;
        TallyBSum = 0;
        TallyAAverage = 0f;
        TallyBAverage = 0f;
        CountdownSum = 0f;
        CountdownAverage = 0f;
        MemberCount = 0;
        m_RocketsPerKind = new int[RocketKinds];
        TotalRockets = 0;
        m_LastRaisedTotal = 0;
        Centre = Vector3.Zero;
        if (resetAlliance)
            m_Alliance.Rebuild();
    }

    // Recounts the alliance; then announces a changed rocket total, clears the alliance's dirty
    // flag and counts the update. A rocket total beyond 32 bits stops it with an overflow error.
    public void Update()
    {
        List<INation> members = m_Alliance.MemberList;
        int n = members.Count;
        if (n != MemberCount && n > 0)
        {
            MemberCount = n;
            Centre = MedianCentre(members);
        }
        else if (n == 0)
        {
            MemberCount = 0;
        }

        int tallyA = 0, tallyB = 0, countdown = 0;
        int kind0 = 0, kind1 = 0, kind2 = 0;
        for (int i = 0; i < n; ++i)
        {
            INation member = members[i];
            tallyA += member.Launches;
            tallyB += member.Conquests;
            countdown += member.Health;
            int[] counts = member.RocketCounts;
            kind0 += counts[0];
            kind1 += counts[1];
            kind2 += counts[2];
        }

        TallyASum = tallyA;
        TallyBSum = tallyB;
        int count = MemberCount;
        TallyAAverage = count > 0 ? (float)((double)tallyA / count) : 0f;
        TallyBAverage = count > 0 ? (float)((double)tallyB / count) : 0f;
        CountdownSum = countdown;
        CountdownAverage = count > 0 ? (float)((double)CountdownSum / count) : 0f;

        m_RocketsPerKind[0] = kind0;
        m_RocketsPerKind[1] = kind1;
        m_RocketsPerKind[2] = kind2;
        TotalRockets = checked(kind0 + kind1 + kind2);

        if (TotalRockets == 0 && AIWorld.Current.IsDisarmament)
            AIWorld.Current.CheckAIRockets();
        RaiseIfChanged();
        m_Alliance.Dirty = false;
        ++m_UpdateCount;
    }

    // Announces the rocket total if it changed since it was last announced.
    public void RaiseIfChanged()
    {
        if (TotalRockets == m_LastRaisedTotal)
            return;
        m_LastRaisedTotal = TotalRockets;
        EventHandler<MinRocketsForKDArgs> handlers = m_MinRocketsChanged;
        if (handlers != null)
            handlers(this, new MinRocketsForKDArgs(TotalRockets));
    }

    // Announces the total the alliance will hold once n rockets committed to a strike have left;
    // the last announced total stays as it was.
    public void RaiseWithDeduction(int n)
    {
        EventHandler<MinRocketsForKDArgs> handlers = m_MinRocketsChanged;
        if (handlers != null)
            handlers(this, new MinRocketsForKDArgs(TotalRockets - n));
    }

    // The component-wise median of the members' positions.
    Vector3 MedianCentre(IReadOnlyList<INation> members)
    {
        return new Vector3(MedianAxis(members, 0), MedianAxis(members, 1), MedianAxis(members, 2));
    }

    float MedianAxis(IReadOnlyList<INation> members, int axis)
    {
        m_Axis.Clear();
        for (int i = 0; i < members.Count; ++i)
        {
            Vector3 position = members[i].Position;
            m_Axis.Add(axis == 0 ? position.x : axis == 1 ? position.y : position.z);
        }
        return (float)AIMath.Median(m_Axis);
    }
}
}
