using System;
using System.Collections.Generic;
using AI;

// The AI's shared picture of the alliances in play: one entry per AI alliance, in the order they
// were added, ranked to choose a rival and a target nation in it, and the tit-for-tat records of
// every observing alliance, fed by the order reports of the decisions. One instance for the run.
public sealed class DecisionMap
{
    public const int SelectorCount = 9;
    const int kOutOfPlay = 7;

    // The ranking rules, in the order of the rival-choice weights.
    public enum Selector
    {
        LowestTallyA = 0,
        LowestTallyB = 1,
        FewestRockets = 2,
        MostRockets = 3,
        SmallestAlliance = 4,
        LargestAlliance = 5,
        LowestCountdown = 6,
        HighestCountdown = 7,
        RandomAlliance = 8,
    }

    // How often each rule chooses the rival when the caller names no alliance. The weak and the
    // unarmed are favoured, and a plain random pick is the most common.
    static readonly float[] s_DefaultRivalWeights = { 1f, 1f, 2f, 1f, 2f, 1f, 2f, 1f, 3f };

    static readonly DecisionMap s_Instance = new DecisionMap();

    List<DecisionMapEntry> m_Entries = new List<DecisionMapEntry>();
    // Observer and record, in the order the observers were first attacked.
    List<KeyValuePair<Alliance.Name, TitForTat>> m_TitForTats =
        new List<KeyValuePair<Alliance.Name, TitForTat>>();
    float[] m_RivalWeights = (float[])s_DefaultRivalWeights.Clone();
    // Reused by the selectors.
    readonly List<DecisionMapEntry> m_Ranked = new List<DecisionMapEntry>();

    DecisionMap()
    {
    }

    public static DecisionMap Instance
    {
        get {
            return s_Instance;
        }
    }

    public IReadOnlyList<DecisionMapEntry> Entries
    {
        get {
            return m_Entries;
        }
    }

    // The nine weights of the rival choice, one per selector; each non-negative.
    public float[] RivalWeights
    {
        get {
            return (float[])m_RivalWeights.Clone();
        }
        set {
            if (value == null || value.Length != SelectorCount)
                throw new ArgumentException(
                    "The rival choice takes one weight per selector (" + SelectorCount + ").", "value");
            for (int i = 0; i < value.Length; ++i)
            {
                if (!(value[i] >= 0f))
                    throw new ArgumentException(
                        "Rival weight " + i + " is " + value[i] + "; weights are not negative.", "value");
            }
            m_RivalWeights = (float[])value.Clone();
        }
    }

    public static float[] DefaultRivalWeights
    {
        get {
            return (float[])s_DefaultRivalWeights.Clone();
        }
    }

    // A new entry for the strategist (which creates its alliance), appended.
    public DecisionMapEntry AddEntry(IStrategist owner)
    {
        if (owner == null)
            throw new ArgumentNullException("owner");
        var entry = new DecisionMapEntry(owner);
        m_Entries.Add(entry);
        return entry;
    }

    // The first entry of the strategist, or null.
    public DecisionMapEntry FindEntry(IStrategist owner)
    {
        for (int i = 0; i < m_Entries.Count; ++i)
        {
            if (ReferenceEquals(m_Entries[i].Owner, owner))
                return m_Entries[i];
        }
        return null;
    }

    // Zeroes every entry (their alliances collect their members afresh only when the entries
    // stay), forgets every tit-for-tat record, and without keepEntries forgets the entries too.
    // Only the names of the alliances kept stay in use, so the next game can set its alliances up.
    public void Reset(bool keepEntries)
    {
        for (int i = 0; i < m_Entries.Count; ++i)
            m_Entries[i].Reset(keepEntries);
        m_TitForTats = new List<KeyValuePair<Alliance.Name, TitForTat>>();
        if (!keepEntries)
            m_Entries = new List<DecisionMapEntry>();
        Alliance.ClearNamesInUse();
        for (int i = 0; i < m_Entries.Count; ++i)
            Alliance.KeepNameInUse(m_Entries[i].Alliance.AllianceName);
    }

    // Recounts the entries whose alliances changed, then evaluates every tit-for-tat record.
    public void Update()
    {
        // By index: a recount may reach the level manager, which may reset the map.
        for (int i = 0; i < m_Entries.Count; ++i)
        {
            DecisionMapEntry entry = m_Entries[i];
            if (entry.Alliance.Dirty)
                entry.Update();
        }
        for (int i = 0; i < m_TitForTats.Count; ++i)
            m_TitForTats[i].Value.UpdateAll();
    }

    public IStrategist LowestTallyA(IStrategist self)
    {
        return Rank(self, Selector.LowestTallyA, null);
    }
    public IStrategist LowestTallyB(IStrategist self)
    {
        return Rank(self, Selector.LowestTallyB, null);
    }
    public IStrategist FewestRockets(IStrategist self)
    {
        return Rank(self, Selector.FewestRockets, null);
    }
    public IStrategist MostRockets(IStrategist self)
    {
        return Rank(self, Selector.MostRockets, null);
    }
    public IStrategist SmallestAlliance(IStrategist self)
    {
        return Rank(self, Selector.SmallestAlliance, null);
    }
    public IStrategist LargestAlliance(IStrategist self)
    {
        return Rank(self, Selector.LargestAlliance, null);
    }
    public IStrategist LowestCountdown(IStrategist self)
    {
        return Rank(self, Selector.LowestCountdown, null);
    }
    public IStrategist HighestCountdown(IStrategist self)
    {
        return Rank(self, Selector.HighestCountdown, null);
    }

    public IStrategist RandomAlliance(IStrategist self)
    {
        return Rank(self, Selector.RandomAlliance, StreamOf(self));
    }

    // The owner of another alliance's entry by one ranking rule, or null; a rule index below 0 or
    // beyond the last counts as the random pick.
    public IStrategist SelectRival(int selector, IStrategist self)
    {
        return Rank(self, ToSelector(selector), StreamOf(self));
    }

    // A nation to strike. With an alliance named: a random member of that opponent's alliance
    // still in play. With none (or no opponent of that name): a random member of a rival chosen
    // by a weighted ranking rule, or none half the time when the rival's mean strength equals
    // self's exactly. The call's random draws follow from self's stream.
    public INation ChooseTargetNation(IStrategist self, Alliance.Name alliance)
    {
        return ChooseTargetNation(self, alliance, StreamOf(self));
    }

    // The same, with the draws following from the caller's stream.
    public INation ChooseTargetNation(IStrategist self, Alliance.Name alliance, GameRandom caller)
    {
        if (caller == null)
            throw new ArgumentNullException("caller");
        GameRandom random = caller.Spawn();
        if (alliance != Alliance.Name.None)
        {
            IReadOnlyList<IStrategist> opponents = AIWorld.Current.GetActiveStrategists();
            for (int i = 0; i < opponents.Count; ++i)
            {
                IStrategist opponent = opponents[i];
                if (opponent == null || opponent.AllianceName != alliance || EntryOf(opponent) == null)
                    continue;
                var members = new List<INation>(EntryOf(opponent).Alliance.Members);
                AIMath.Shuffle(members, random);
                for (int m = 0; m < members.Count; ++m)
                {
                    if (members[m].State != kOutOfPlay)
                        return members[m];
                }
                return null;
            }
            return ChooseTargetNation(self, Alliance.Name.None, random);
        }

        int index = WeightedRandom.WeightedIndex(m_RivalWeights);
        IStrategist rival = Rank(self, ToSelector(index), random);
        if (rival == null)
            return null;
        DecisionMapEntry rivalEntry = EntryOf(rival);
        DecisionMapEntry ownEntry = EntryOf(self);
        if (ownEntry != null && ownEntry.CountdownAverage == rivalEntry.CountdownAverage &&
            random.Next(0, 100) >= 50)
            return null;
        var candidates = new List<INation>(rivalEntry.Alliance.Members);
        AIMath.Shuffle(candidates, random);
        return candidates.Count == 0 ? null : candidates[0];
    }

    // Routes an AI alliance's act to the tit-for-tat records: kinds 1 and 7 are cooperation,
    // 2, 4, 8 and 9 hostility towards the target; every other kind is not recorded.
    public void OnOrder(int actionKind, Alliance.Name actor, Alliance.Name target)
    {
        switch (actionKind)
        {
        case 1:
        case 7:
            RecordCooperation(actor);
            break;
        case 2:
        case 4:
        case 8:
        case 9:
            RecordHostility(actor, target);
            break;
        }
    }

    // A cooperative act of the actor, in the record of every other observer there is.
    public void RecordCooperation(Alliance.Name actor)
    {
        for (int i = 0; i < m_TitForTats.Count; ++i)
        {
            if (m_TitForTats[i].Key != actor)
                m_TitForTats[i].Value.Record(false, actor);
        }
    }

    // A hostile act of the actor against the target, which gets a record on first use.
    public void RecordHostility(Alliance.Name actor, Alliance.Name target)
    {
        if (target == Alliance.Name.None)
            return;
        TitForTat record = GetTitForTat(target);
        if (record == null)
        {
            record = new TitForTat();
            m_TitForTats.Add(new KeyValuePair<Alliance.Name, TitForTat>(target, record));
        }
        record.Record(true, actor);
    }

    // The observer's record, or null while it has none.
    public TitForTat GetTitForTat(Alliance.Name observer)
    {
        for (int i = 0; i < m_TitForTats.Count; ++i)
        {
            if (m_TitForTats[i].Key == observer)
                return m_TitForTats[i].Value;
        }
        return null;
    }

    // The ranked copy's first or last entry that is not self's; the map's own order never changes.
    IStrategist Rank(IStrategist self, Selector selector, GameRandom random)
    {
        m_Ranked.Clear();
        m_Ranked.AddRange(m_Entries);
        bool last = false;
        switch (selector)
        {
        case Selector.LowestTallyA:
            m_Ranked.Sort((a, b) => a.TallyASum.CompareTo(b.TallyASum));
            break;
        case Selector.LowestTallyB:
            m_Ranked.Sort((a, b) => a.TallyBSum.CompareTo(b.TallyBSum));
            break;
        case Selector.FewestRockets:
            m_Ranked.Sort((a, b) => a.TotalRockets.CompareTo(b.TotalRockets));
            break;
        case Selector.MostRockets:
            m_Ranked.Sort((a, b) => a.TotalRockets.CompareTo(b.TotalRockets));
            last = true;
            break;
        case Selector.SmallestAlliance:
            m_Ranked.Sort((a, b) => a.MemberCount.CompareTo(b.MemberCount));
            break;
        case Selector.LargestAlliance:
            m_Ranked.Sort((a, b) => a.MemberCount.CompareTo(b.MemberCount));
            last = true;
            break;
        case Selector.LowestCountdown:
            m_Ranked.Sort((a, b) => a.CountdownAverage.CompareTo(b.CountdownAverage));
            break;
        case Selector.HighestCountdown:
            m_Ranked.Sort((a, b) => a.CountdownAverage.CompareTo(b.CountdownAverage));
            last = true;
            break;
        default:
            AIMath.Shuffle(m_Ranked, random ?? StreamOf(self));
            last = true;
            break;
        }
        IStrategist found = null;
        int count = m_Ranked.Count;
        for (int i = 0; i < count; ++i)
        {
            IStrategist owner = m_Ranked[last ? count - 1 - i : i].Owner;
            if (!ReferenceEquals(owner, self))
            {
                found = owner;
                break;
            }
        }
        m_Ranked.Clear();
        return found;
    }

    static Selector ToSelector(int index)
    {
        return index < 0 || index >= SelectorCount ? Selector.RandomAlliance : (Selector)index;
    }

    DecisionMapEntry EntryOf(IStrategist owner)
    {
        if (owner == null)
            return null;
        return owner.Entry ?? FindEntry(owner);
    }

    static GameRandom StreamOf(IStrategist self)
    {
        return self != null && self.Random != null ? self.Random : GameRandom.Shared;
    }
}
