using System.Globalization;
using VornaEngine;

// Logs the game time every 49 updates (after the first 50).
public class TimeLogger : MonoBehaviour
{
    public int frameCounter;

    void Update()
    {
        frameCounter++;
        if (frameCounter % 50 != 0)
            return;
        frameCounter = 1;
        Debug.Log("TimeLogger: " + Time.time.ToString(CultureInfo.InvariantCulture));
    }
}
