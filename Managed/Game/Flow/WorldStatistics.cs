using System;
using System.Collections.Generic;
using AI;
using VornaEngine;

// The world's people as the results and the doomsday clock count them: per entry a total and the
// amount destroyed, summed by Recount into the world total and the destroyed amount.
//
// The entries are the scene's nations in the AI manager's order. Their people come from the
// scene (entryTotals; a nation past the list has defaultPopulation); what each has lost follows
// its strength every frame: all of them once destroyed, else the share of the most strength it
// has held that it has lost since. The sums saturate at the 32-bit range instead of wrapping.
public class WorldStatistics : MonoBehaviour
{
    public int[] entryTotals = new int[0];
    public int[] entryDestroyed = new int[0];
    public int defaultPopulation = 20000000;
    public bool followNations = true;
    public int worldTotal;
    public int destroyedAmount;

    int[] m_Strongest = new int[0];

    void Update()
    {
        if (followNations && AIManager.Instance != null)
            FollowNations(AIManager.Instance.GetNations());
    }

    // The entries from the nations' states, then the sums.
    public void FollowNations(IReadOnlyList<INation> nations)
    {
        int count = nations != null ? nations.Count : 0;
        if (entryTotals.Length < count)
        {
            int given = entryTotals.Length;
            Array.Resize(ref entryTotals, count);
            for (int i = given; i < count; i++)
                entryTotals[i] = defaultPopulation;
        }
        if (entryDestroyed.Length != entryTotals.Length)
            Array.Resize(ref entryDestroyed, entryTotals.Length);
        if (m_Strongest.Length != entryTotals.Length)
            Array.Resize(ref m_Strongest, entryTotals.Length);
        for (int i = 0; i < count; i++)
        {
            INation nation = nations[i];
            if (nation == null)
                continue;
            int health = nation.Health;
            if (health > m_Strongest[i])
                m_Strongest[i] = health;
            int people = Math.Max(0, entryTotals[i]);
            if (nation.State == Nation.Destroyed || health <= 0)
                entryDestroyed[i] = people;
            else
                entryDestroyed[i] = (int)((long)people * (m_Strongest[i] - health) / m_Strongest[i]);
        }
        Recount();
    }

    public void Recount()
    {
        long total = 0;
        long destroyed = 0;
        for (int i = 0; i < entryTotals.Length; i++)
            total += entryTotals[i];
        for (int i = 0; i < entryDestroyed.Length; i++)
            destroyed += entryDestroyed[i];
        worldTotal = Saturate(total);
        destroyedAmount = Saturate(destroyed);
    }

    static int Saturate(long value)
    {
        if (value > int.MaxValue)
            return int.MaxValue;
        if (value < int.MinValue)
            return int.MinValue;
        return (int)value;
    }
}
