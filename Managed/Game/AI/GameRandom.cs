using System;
using System.Collections.Generic;

// The AI's random numbers. One generator type stands behind every source the AI draws from: the
// engine-wide generator, each decision object's own, the weighted choice's class-wide one and the
// short-lived ones that a shuffle or a target choice makes for a single call.
//
// In play every generator is seeded from the clock, as the engine's are. Under a root seed
// (GameRandom.SetRootSeed) a generator's seed follows from (root, owner kind, alliance, creation
// index), the index counting the generators made so far for that kind and alliance, so a side's
// streams do not depend on the order in which the sides were made; a per-call generator takes its
// seed from its caller's stream. The same seed then replays the same war.
//
// The generator is xorshift128 on four words seeded by the engine's rule; System.Random is never
// used, so sequences do not depend on the runtime's class library. Main thread only.
public sealed class GameRandom
{
    // Who owns a stream; part of the seed under a root seed. New kinds go at the end.
    public enum Owner
    {
        // The engine-wide generator (the scripts' Random class).
        Engine = 0,
        // A decision object's own generator.
        Decision = 1,
        // The weighted choice's class-wide generator.
        WeightedChoice = 2,
        // An AI player's decision timer.
        Player = 3,
        // The AI manager's choice of opponents.
        Manager = 4,
        // The simulated world of the headless war (per launching alliance).
        Sim = 5,
    }

    uint m_X, m_Y, m_Z, m_W;
    // Seeded by a root seed or by its caller: its per-call generators follow from it.
    readonly bool m_Replayable;

    static bool s_HasRootSeed;
    static uint s_RootSeed;
    static uint s_ClockSeeds;
    static readonly Dictionary<long, int> s_CreationCounts = new Dictionary<long, int>();
    static readonly Dictionary<Owner, GameRandom> s_ClassWide = new Dictionary<Owner, GameRandom>();

    // A generator of a known seed, for tests and tools; its per-call generators follow from it.
    public GameRandom(uint seed) : this(seed, true)
    {
    }

    GameRandom(uint seed, bool replayable)
    {
        // The engine's seeding rule.
        m_X = seed;
        m_Y = m_X * 1812433253u + 1u;
        m_Z = m_Y * 1812433253u + 1u;
        m_W = m_Z * 1812433253u + 1u;
        m_Replayable = replayable;
    }

    public static bool HasRootSeed
    {
        get {
            return s_HasRootSeed;
        }
    }

    // From now on every new stream follows from the seed; class-wide streams and creation
    // counts start afresh, so a second war from the same seed matches the first.
    public static void SetRootSeed(uint seed)
    {
        s_HasRootSeed = true;
        s_RootSeed = seed;
        s_CreationCounts.Clear();
        s_ClassWide.Clear();
    }

    // Back to clock seeding.
    public static void ClearRootSeed()
    {
        s_HasRootSeed = false;
        s_CreationCounts.Clear();
        s_ClassWide.Clear();
    }

    // A new stream for an owner: derived from the root seed, or seeded from the clock.
    public static GameRandom Create(Owner kind, int alliance)
    {
        long key = ((long)kind << 32) | (uint)alliance;
        int index;
        s_CreationCounts.TryGetValue(key, out index);
        s_CreationCounts[key] = index + 1;
        if (s_HasRootSeed)
            return new GameRandom(DeriveSeed(s_RootSeed, kind, alliance, index), true);
        return new GameRandom(ClockSeed(kind), false);
    }

    // The one stream of a class-wide owner, made on first use (again after the root seed changes).
    public static GameRandom ClassWide(Owner kind)
    {
        GameRandom random;
        if (!s_ClassWide.TryGetValue(kind, out random))
        {
            random = Create(kind, 0);
            s_ClassWide[kind] = random;
        }
        return random;
    }

    // The stream standing for the engine-wide generator.
    public static GameRandom Shared
    {
        get {
            return ClassWide(Owner.Engine);
        }
    }

    // A generator for one call: seeded from this stream's next word when this stream replays,
    // from the clock otherwise (without touching this stream).
    public GameRandom Spawn()
    {
        if (m_Replayable)
            return new GameRandom(NextUInt(), true);
        return new GameRandom(ClockSeed(Owner.Decision), false);
    }

    public uint NextUInt()
    {
        uint t = m_X ^ (m_X << 11);
        t ^= t >> 8;
        m_X = m_Y;
        m_Y = m_Z;
        m_Z = m_W;
        m_W = m_W ^ (m_W >> 19) ^ t;
        return m_W;
    }

    // Uniform in [0, 1), 53 bits.
    public double NextDouble()
    {
        ulong high = NextUInt() >> 5;
        ulong low = NextUInt() >> 6;
        return (high * 67108864.0 + low) * (1.0 / 9007199254740992.0);
    }

    // Uniform in [min, max); min when max is not above min.
    public int Next(int min, int max)
    {
        if (max <= min)
            return min;
        long range = (long)max - min;
        return (int)(min + (long)(NextDouble() * range));
    }

    // The engine's float in [0, 1], both ends reachable.
    public float Value
    {
        get {
            return (NextUInt() & 0x7FFFFFu) * 1.1920930376163597e-07f;
        }
    }

    // The engine's float range: from min to max, both reachable.
    public float Range(float min, float max)
    {
        float u = Value;
        return u * min + (1.0f - u) * max;
    }

    // The engine's integer range: min when the two are equal; otherwise never max.
    public int Range(int min, int max)
    {
        uint low = (uint)min;
        uint high = (uint)max;
        if (min < max)
            return (int)(low + NextUInt() % (high - low));
        if (min > max)
            return (int)(low - NextUInt() % (low - high));
        return min;
    }

    static uint DeriveSeed(uint root, Owner kind, int alliance, int index)
    {
        uint h = Mix(root ^ 0x9E3779B9u);
        h = Mix(h ^ ((uint)kind + 0x85EBCA6Bu));
        h = Mix(h ^ ((uint)alliance + 0xC2B2AE35u));
        return Mix(h ^ ((uint)index + 0x27D4EB2Fu));
    }

    // The engine-wide source is seeded from the calendar second as the engine's is, a decision's
    // from the tick count; a process-wide count keeps two made in the same tick apart.
    static uint ClockSeed(Owner kind)
    {
        uint clock = kind == Owner.Engine ? (uint)DateTimeOffset.UtcNow.ToUnixTimeSeconds()
                                          : (uint)Environment.TickCount;
        ++s_ClockSeeds;
        return s_ClockSeeds == 1 ? clock : Mix(clock ^ Mix(s_ClockSeeds));
    }

    static uint Mix(uint h)
    {
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }
}
