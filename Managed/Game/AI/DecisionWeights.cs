using System;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using VornaEngine;

// How strongly one alliance favours each of five kinds of order when it chooses at random. Each
// channel has a target, a current weight that drifts towards the target on every decision tick
// (rounded to hundredths, so it stops short of the target once a step is below half a
// hundredth), and a normalised weight, the current one over the sum of all five. Float
// expressions are evaluated in double and rounded to single precision where stored.
public sealed class DecisionWeights
{
    // The channels, in channel order.
    public enum Channel
    {
        Build = 0,
        Attack = 1,
        Expand = 2,
        Research = 3,
        Disarm = 4,
    }

    public const int ChannelCount = 5;
    const double kDrift = 0.15;
    const float kUnknownStageSeconds = 30.0f;

    static readonly float[] s_InitialTargets = { 0.8f, 0.7f, 0.1f, 0.1f, 0.0f };

    // Seconds to build (from Available) and to arm (from Ready) each super weapon.
    public static readonly IReadOnlyDictionary<AI.TechTreeSuperWeapon.WeaponTypes, float> BuildTimes =
        new ReadOnlyDictionary<AI.TechTreeSuperWeapon.WeaponTypes, float>(
            new Dictionary<AI.TechTreeSuperWeapon.WeaponTypes, float> {
                { AI.TechTreeSuperWeapon.WeaponTypes.Missile, 120.0f },
                { AI.TechTreeSuperWeapon.WeaponTypes.Bomber, 120.0f },
            });

    public static readonly IReadOnlyDictionary<AI.TechTreeSuperWeapon.WeaponTypes, float> ArmTimes =
        new ReadOnlyDictionary<AI.TechTreeSuperWeapon.WeaponTypes, float>(
            new Dictionary<AI.TechTreeSuperWeapon.WeaponTypes, float> {
                { AI.TechTreeSuperWeapon.WeaponTypes.Missile, 45.0f },
                { AI.TechTreeSuperWeapon.WeaponTypes.Bomber, 30.0f },
            });

    readonly float[] m_Targets = new float[ChannelCount];
    readonly float[] m_Current = new float[ChannelCount];
    readonly float[] m_Normalised = new float[ChannelCount];

    public DecisionWeights()
    {
        for (int i = 0; i < ChannelCount; ++i)
        {
            m_Targets[i] = s_InitialTargets[i];
            m_Current[i] = s_InitialTargets[i];
        }
        Normalise();
    }

    // The seconds of the stage a super weapon is in: building from Available, arming from Ready;
    // any other state (or a weapon the tables lack) logs a warning and takes 30 s.
    public static float StageDuration(AI.TechTreeSuperWeapon.WeaponTypes type,
                                      AI.TechTreeSuperWeapon.WeaponState state)
    {
        float seconds;
        if (state == AI.TechTreeSuperWeapon.WeaponState.Available &&
            BuildTimes.TryGetValue(type, out seconds))
            return seconds;
        if (state == AI.TechTreeSuperWeapon.WeaponState.Ready && ArmTimes.TryGetValue(type, out seconds))
            return seconds;
        Debug.LogWarning("Super weapon " + type + " has no stage time in state " + state + "; using 30 s");
        return kUnknownStageSeconds;
    }

    public float GetNormalised(Channel channel)
    {
        return m_Normalised[Index(channel)];
    }

    public float GetCurrent(Channel channel)
    {
        return m_Current[Index(channel)];
    }

    // Limited to [0, 1] and rounded to hundredths; the normalised weights follow at once.
    public void SetCurrent(Channel channel, float value)
    {
        m_Current[Index(channel)] = RoundToHundredths(AIMath.Clamp01(value));
        Normalise();
    }

    public float GetTarget(Channel channel)
    {
        return m_Targets[Index(channel)];
    }

    // Limited to [0, 1] (NaN stays); neither normalises nor smooths.
    public void SetTarget(Channel channel, float value)
    {
        float target = value > 1f ? 1f : value;
        m_Targets[Index(channel)] = target < 0f ? 0f : target;
    }

    // One tick's drift of every current weight towards its target, then Normalise.
    public void Smooth()
    {
        for (int i = 0; i < ChannelCount; ++i)
        {
            float drifted = (float)(m_Current[i] + kDrift * ((double)m_Targets[i] - m_Current[i]));
            m_Current[i] = RoundToHundredths(drifted);
        }
        Normalise();
    }

    // Each normalised weight = its current weight / the sum (summed in double, stored in single
    // precision); all five at 0 give NaN everywhere, and the weighted choice then picks nothing.
    public void Normalise()
    {
        double total = 0.0;
        for (int i = 0; i < ChannelCount; ++i)
            total += m_Current[i];
        float sum = (float)total;
        for (int i = 0; i < ChannelCount; ++i)
            m_Normalised[i] = (float)((double)m_Current[i] / sum);
    }

    public float BuildNormalised
    {
        get {
            return GetNormalised(Channel.Build);
        }
    }
    public float AttackNormalised
    {
        get {
            return GetNormalised(Channel.Attack);
        }
    }
    public float ExpandNormalised
    {
        get {
            return GetNormalised(Channel.Expand);
        }
    }
    public float ResearchNormalised
    {
        get {
            return GetNormalised(Channel.Research);
        }
    }
    public float DisarmNormalised
    {
        get {
            return GetNormalised(Channel.Disarm);
        }
    }

    public float BuildCurrent
    {
        get {
            return GetCurrent(Channel.Build);
        }
        set {
            SetCurrent(Channel.Build, value);
        }
    }
    public float AttackCurrent
    {
        get {
            return GetCurrent(Channel.Attack);
        }
        set {
            SetCurrent(Channel.Attack, value);
        }
    }
    public float ExpandCurrent
    {
        get {
            return GetCurrent(Channel.Expand);
        }
        set {
            SetCurrent(Channel.Expand, value);
        }
    }
    public float ResearchCurrent
    {
        get {
            return GetCurrent(Channel.Research);
        }
        set {
            SetCurrent(Channel.Research, value);
        }
    }
    public float DisarmCurrent
    {
        get {
            return GetCurrent(Channel.Disarm);
        }
        set {
            SetCurrent(Channel.Disarm, value);
        }
    }

    public float BuildTarget
    {
        get {
            return GetTarget(Channel.Build);
        }
        set {
            SetTarget(Channel.Build, value);
        }
    }
    public float AttackTarget
    {
        get {
            return GetTarget(Channel.Attack);
        }
        set {
            SetTarget(Channel.Attack, value);
        }
    }
    public float ExpandTarget
    {
        get {
            return GetTarget(Channel.Expand);
        }
        set {
            SetTarget(Channel.Expand, value);
        }
    }
    public float ResearchTarget
    {
        get {
            return GetTarget(Channel.Research);
        }
        set {
            SetTarget(Channel.Research, value);
        }
    }
    public float DisarmTarget
    {
        get {
            return GetTarget(Channel.Disarm);
        }
        set {
            SetTarget(Channel.Disarm, value);
        }
    }

    // Hundredths with an exact half going to the even one (0.125 becomes 0.12).
    static float RoundToHundredths(float value)
    {
        return (float)(Math.Round(value * 100.0, MidpointRounding.ToEven) / 100.0);
    }

    static int Index(Channel channel)
    {
        int index = (int)channel;
        if (index < 0 || index >= ChannelCount)
            throw new ArgumentOutOfRangeException("channel", channel,
                                                  "No decision weight channel of this value.");
        return index;
    }
}
