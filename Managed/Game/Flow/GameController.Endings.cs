using AI;
using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

// The end-of-game sequences, as far as the in-game menu reaches them: the doomsday clock. The
// war effects, the results, the letter puzzle and the ending are still to come (the README's
// Not yet).
public partial class GameController
{
    // The clock's share of destroyed nations counts against this many.
    public const float ClockNationScale = 0.0090909088f;

    // The clock stands at 52 minutes with its hands at 48 and 4 degrees in an untouched world and
    // reaches 60 (both hands at 0) when the world is destroyed. Without world statistics (or with
    // a world total of 0, which would divide by 0) only the destroyed nations count.
    public void UpdateDoomsdayClock()
    {
        int destroyed = 0;
        AIManager manager = AIManager.Instance;
        if (manager != null)
        {
            IReadOnlyList<INation> nations = manager.GetNations();
            for (int i = 0; i < nations.Count; i++)
            {
                if (nations[i] != null && nations[i].State == 7)
                    destroyed++;
            }
        }
        double worldShare = 0.0;
        double nationShare = (double)destroyed * ClockNationScale;
        double r = (worldShare + nationShare) / 2.0;
        SetHandAngle(clockMinuteHand, (float)(48.0 - 48.0 * r));
        SetHandAngle(clockHourHand, (float)(4.0 - 4.0 * r));
        if (clockText != null)
        {
            clockText.text = GameTexts.Get("flow", "clockPrefix") + Mathf.FloorToInt((float)(52.0 + 8.0 * r)).ToString(CultureInfo.InvariantCulture);
            clockText.Commit();
        }
    }

    static void SetHandAngle(Transform hand, float z)
    {
        if (hand == null)
            return;
        Vector3 angles = hand.localEulerAngles;
        hand.localEulerAngles = new Vector3(angles.x, angles.y, z);
    }
}
