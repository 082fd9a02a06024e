using System.Collections.Generic;
using AI;
using VornaEngine;

// The scripted sessions' hooks (a timeline's plug-in messages to this object), so that a session
// reaches an ending in a few minutes through the level manager's own checks: every nation of
// the computer players in the war falls as a strike's last point would fell it, or every one of
// them spends its rockets. Nothing in the game calls them.
public class SessionHook : MonoBehaviour
{
    public void DestroyOpponentNations(string unused)
    {
        List<Nation> fallen = OpponentNations();
        GameEventLog.Record("hook: " + fallen.Count + " opponent nations fall");
        foreach (Nation nation in fallen)
        {
            while (nation.state != Nation.Destroyed)
                nation.StepCountdown();
        }
    }

    // Each rocket goes as a dismantling would take it; the decision map then recounts the
    // alliances, which in disarmament asks the level manager whether any computer player is armed.
    public void SpendOpponentArms(string unused)
    {
        List<Nation> spent = OpponentNations();
        GameEventLog.Record("hook: " + spent.Count + " opponent nations spend their rockets");
        foreach (Nation nation in spent)
        {
            for (int rocketClass = 0; rocketClass < nation.rocketCounts.Length; rocketClass++)
                nation.rocketCounts[rocketClass] = 0;
            if (nation.owner != null)
                nation.owner.Dirty = true;
        }
        if (DecisionMap.Instance != null)
            DecisionMap.Instance.Update();
    }

    static List<Nation> OpponentNations()
    {
        var found = new List<Nation>();
        AIManager manager = AIManager.Instance;
        if (manager == null)
            return found;
        IReadOnlyList<AIPlayer> players = manager.GetActivePlayers();
        for (int i = 0; i < players.Count; i++)
        {
            AIStrategist strategist = players[i].Strategist;
            if (strategist == null)
                continue;
            IReadOnlyList<INation> members = strategist.Entry.Alliance.Members;
            for (int k = 0; k < members.Count; k++)
            {
                var nation = members[k] as Nation;
                if (nation != null)
                    found.Add(nation);
            }
        }
        return found;
    }
}
