using VornaEngine;

// The world's people as the results and the doomsday clock count them: per entry a total and the
// amount destroyed, summed by Recount into the world total and the destroyed amount.
public class WorldStatistics : MonoBehaviour
{
    public int[] entryTotals = new int[0];
    public int[] entryDestroyed = new int[0];
    public int worldTotal;
    public int destroyedAmount;

    public void Recount()
    {
        int total = 0;
        int destroyed = 0;
        for (int i = 0; i < entryTotals.Length; i++)
            total += entryTotals[i];
        for (int i = 0; i < entryDestroyed.Length; i++)
            destroyed += entryDestroyed[i];
        worldTotal = total;
        destroyedAmount = destroyed;
    }
}
