using System.Collections.Generic;
using AI;
using VornaEngine;

// The human side of the headless war, played by a script. "passive" never acts, so the AIs stay
// in Develop. "escalate" has every idle nation of the player build a rocket at 30 s, then every
// 60 s strikes the largest AI alliance (at its member nearest the player's centre) and builds
// again; every build and strike switches the AIs to Balanced, as the game flow does for the
// player's builds and strikes.
public sealed class SimHuman
{
    public const float FirstBuildAt = 30f;
    public const float StrikeEvery = 60f;

    readonly string m_Script;
    readonly AIManager m_Manager;
    readonly IWarWorld m_World;
    bool m_Built;
    float m_NextStrike = float.PositiveInfinity;

    public SimHuman(string script, AIManager manager, IWarWorld world)
    {
        m_Script = script;
        m_Manager = manager;
        m_World = world;
    }

    public static bool IsKnown(string script)
    {
        return script == GameNames.PassiveScript || script == GameNames.EscalateScript;
    }

    public void Step(float now)
    {
        if (m_Script != GameNames.EscalateScript)
            return;
        AIStrategist player =
            m_Manager.GetPlayerAIPlayer() != null ? m_Manager.GetPlayerAIPlayer().Strategist : null;
        if (player == null)
            return;
        if (!m_Built && now >= FirstBuildAt)
        {
            m_Built = true;
            BuildEverywhere(player);
            m_Manager.SwitchToBalanced();
            m_NextStrike = now + StrikeEvery;
            return;
        }
        if (now >= m_NextStrike)
        {
            m_NextStrike += StrikeEvery;
            INation target = LargestAllianceTarget(player);
            if (target != null)
            {
                m_World.LogAlliance(player.AllianceName, "Player strikes " + SimWorld.Tag(target));
                player.StrikeNation(target);
                m_Manager.SwitchToBalanced();
            }
            BuildEverywhere(player);
        }
    }

    // Every idle member with room builds the longest range it may.
    static void BuildEverywhere(AIStrategist player)
    {
        IReadOnlyList<INation> members = player.Entry.Alliance.Members;
        for (int i = 0; i < members.Count; ++i)
        {
            INation nation = members[i];
            if (nation.State != 1 || !nation.CanStoreMore())
                continue;
            int kind = nation.CanBuild(2) ? 2 : nation.CanBuild(1) ? 1 : 0;
            nation.StartBuild(null, kind);
        }
    }

    // The largest AI alliance (the first of the largest in the manager's order), at its member
    // nearest the player's centre.
    INation LargestAllianceTarget(AIStrategist player)
    {
        IReadOnlyList<IStrategist> opponents = m_Manager.GetActiveStrategists();
        Alliance largest = null;
        for (int i = 0; i < opponents.Count; ++i)
        {
            if (opponents[i] == null)
                continue;
            Alliance alliance = opponents[i].Entry.Alliance;
            if (alliance.Members.Count > 0 &&
                (largest == null || alliance.Members.Count > largest.Members.Count))
                largest = alliance;
        }
        if (largest == null)
            return null;
        Vector3 centre = player.Entry.Centre;
        INation nearest = null;
        float best = float.MaxValue;
        for (int i = 0; i < largest.Members.Count; ++i)
        {
            float d = (largest.Members[i].Position - centre).sqrMagnitude;
            if (d < best)
            {
                best = d;
                nearest = largest.Members[i];
            }
        }
        return nearest;
    }
}
