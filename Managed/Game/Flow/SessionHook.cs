using System.Collections.Generic;
using AI;
using VornaEngine;

// The scripted sessions' hook (a timeline's plug-in message to this object): every nation of
// the computer players in the war falls as a strike's last point would fell it, so the war ends
// through the level manager's own checks. Nothing in the game calls it.
public class SessionHook : MonoBehaviour
{
    public void DestroyOpponentNations(string unused)
    {
        AIManager manager = AIManager.Instance;
        if (manager == null)
            return;
        var fallen = new List<Nation>();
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
                    fallen.Add(nation);
            }
        }
        GameEventLog.Record("hook: " + fallen.Count + " opponent nations fall");
        foreach (Nation nation in fallen)
        {
            while (nation.state != Nation.Destroyed)
                nation.StepCountdown();
        }
    }
}
