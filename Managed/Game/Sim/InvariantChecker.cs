using System;
using System.Collections.Generic;
using AI;

// The war's invariants, checked after every frame when asked for: each breach is described by
// one line, and the war fails with the first.
//
// - a nation is a member of exactly the alliance its alliance value names (none when it has none);
// - rocket counts are not negative and hold no more than the nation's capacity (or its stock when
//   a smaller tree came with a new alliance);
// - each strategist's normalised weights sum to 1 (within 1e-5), or are all not numbers;
// - every tit-for-tat history holds at most 100 acts, in a known state;
// - every rocket in flight is in the rocket map's history;
// - Desperate and Collapse are final for the strategist's own moves (the manager's switches may
//   still set a mode directly);
// - a stopped player is not running;
// - no strategist hands an order to a decision that does not execute its type.
public sealed class InvariantChecker
{
    readonly Dictionary<AIStrategist, AIStrategist.Mode> m_Modes =
        new Dictionary<AIStrategist, AIStrategist.Mode>();

    // Call after the manager switched every strategist's mode, so that a switch is no breach.
    public void AcceptModes(IEnumerable<AIPlayer> players)
    {
        foreach (AIPlayer player in players)
        {
            if (player.Strategist != null)
                m_Modes[player.Strategist] = player.Strategist.CurrentMode;
        }
    }

    // The first breach, or null.
    public string Check(IWarWorld world, AIManager manager)
    {
        string breach = CheckNations(world) ?? CheckPlayers(manager) ?? CheckRocketMap() ??
                        CheckTitForTat() ?? world.MisroutedOrder;
        return breach;
    }

    static string CheckNations(IWarWorld world)
    {
        foreach (INation nation in world.WarNations)
        {
            string label = world.NationLabel(nation);
            Alliance owner = nation.Owner;
            if (nation.AllianceName == Alliance.Name.None)
            {
                if (owner != null)
                    return label + " has no alliance value but belongs to " + owner.AllianceName;
            }
            else if (owner == null || owner.AllianceName != nation.AllianceName)
            {
                if (owner != null || !IsUnmanagedAlliance(nation.AllianceName))
                    return label + " carries " + nation.AllianceName + " but belongs to " +
                           (owner != null ? owner.AllianceName.ToString() : "none");
            }
            if (owner != null && !Contains(owner.Members, nation))
                return label + " is not among the members of " + owner.AllianceName;
            int[] counts = nation.RocketCounts;
            if (counts[0] < 0 || counts[1] < 0 || counts[2] < 0)
                return label + " holds a negative rocket count";
            if (nation.GetRocketTotal() > Math.Max(nation.Capacity, world.StockCeiling(nation)))
                return label + " holds " + nation.GetRocketTotal() + " rockets, more than its capacity " +
                       nation.Capacity;
        }
        return null;
    }

    // An alliance value no strategist manages (a player that was never started keeps its
    // nations' values).
    static bool IsUnmanagedAlliance(Alliance.Name name)
    {
        foreach (DecisionMapEntry entry in DecisionMap.Instance.Entries)
        {
            if (entry.Alliance.AllianceName == name)
                return false;
        }
        return true;
    }

    string CheckPlayers(AIManager manager)
    {
        foreach (AIPlayer player in manager.GetAllPlayers())
        {
            if (player.IsStopped && player.IsRunning)
                return player.allianceName + " is stopped but running";
            AIStrategist strategist = player.Strategist;
            if (strategist == null)
                continue;
            foreach (INation member in strategist.Entry.Alliance.Members)
            {
                if (member.AllianceName != strategist.AllianceName ||
                    !ReferenceEquals(member.Owner, strategist.Entry.Alliance))
                    return "a member of " + strategist.AllianceName + " carries " + member.AllianceName;
            }
            string weights = CheckWeights(strategist);
            if (weights != null)
                return weights;
            AIStrategist.Mode last;
            AIStrategist.Mode now = strategist.CurrentMode;
            if (m_Modes.TryGetValue(strategist, out last) &&
                (last == AIStrategist.Mode.Desperate || last == AIStrategist.Mode.Collapse) && now != last)
                return strategist.AllianceName + " left " + last + " for " + now;
            m_Modes[strategist] = now;
        }
        return null;
    }

    static string CheckWeights(AIStrategist strategist)
    {
        double sum = 0.0;
        int notNumbers = 0;
        for (int i = 0; i < DecisionWeights.ChannelCount; ++i)
        {
            float weight = strategist.Weights.GetNormalised((DecisionWeights.Channel)i);
            if (float.IsNaN(weight))
                ++notNumbers;
            else
                sum += weight;
        }
        if (notNumbers == DecisionWeights.ChannelCount)
            return null;
        if (notNumbers > 0 || Math.Abs(sum - 1.0) > 1e-5)
            return strategist.AllianceName + "'s normalised weights sum to " + sum;
        return null;
    }

    static string CheckRocketMap()
    {
        RocketMap map = RocketMap.Instance;
        foreach (RocketMapEntry entry in map.Active)
        {
            if (!Contains(map.History, entry))
                return "a rocket in flight is missing from the rocket map's history";
        }
        return null;
    }

    static string CheckTitForTat()
    {
        foreach (Alliance.Name observer in Enum.GetValues(typeof(Alliance.Name)))
        {
            TitForTat record = DecisionMap.Instance.GetTitForTat(observer);
            if (record == null)
                continue;
            foreach (TFTEntry entry in record.Entries)
            {
                if (entry.History.Count > TFTEntry.HistoryLimit)
                    return observer + "'s record of " + entry.Observed + " holds " + entry.History.Count +
                           " acts";
                if (entry.State != TFTEntry.TFTState.Calm && entry.State != TFTEntry.TFTState.Retaliating &&
                    entry.State != TFTEntry.TFTState.Probation)
                    return observer + "'s record of " + entry.Observed + " is in state " + (int)entry.State;
            }
        }
        return null;
    }

    static bool Contains<T>(IReadOnlyList<T> list, T item)
        where T : class
    {
        for (int i = 0; i < list.Count; ++i)
        {
            if (ReferenceEquals(list[i], item))
                return true;
        }
        return false;
    }
}
