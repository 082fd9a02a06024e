using System.Collections;
using System.Diagnostics;
using System.Globalization;
using VornaEngine;

namespace GameBench
{
// The nation picker on the generated globe of 112 nations inside the player: building the colour
// table (one downward ray and one texel per nation) against the same rays cast alone, and a pick
// per tap (a ray through the screen point, one texel, the table search) against that ray alone,
// over a grid of taps on the globe's disc. Prints milliseconds per table (means after a warm-up
// round) and microseconds per tap (the best of alternating rounds), then quits.
public class PickerBench : MonoBehaviour
{
    const int kTables = 50;
    const int kTapSide = 40;
    const int kTapRounds = 10;
    const float kProbeHeight = 100f;

    IEnumerator Start()
    {
        // The picker builds its table when it starts.
        yield return null;
        NationPicker picker = GameObject.Find("NationPicker").GetComponent<NationPicker>();
        Nation[] nations = picker.nations;
        Camera eye = Camera.main;

        picker.BuildColourTable();
        Stopwatch watch = Stopwatch.StartNew();
        for (int k = 0; k < kTables; k++)
            picker.BuildColourTable();
        double tableMs = watch.Elapsed.TotalMilliseconds / kTables;

        RaycastHit hit;
        int hits = 0;
        watch = Stopwatch.StartNew();
        for (int k = 0; k < kTables; k++)
        {
            foreach (Nation nation in nations)
            {
                Vector3 up = nation.transform.up;
                if (Physics.Raycast(nation.transform.position + up * kProbeHeight, -up, out hit))
                    hits++;
            }
        }
        double raysMs = watch.Elapsed.TotalMilliseconds / kTables;

        // A grid over the middle of the globe's disc, every tap on land or sea of the globe.
        var taps = new Vector2[kTapSide * kTapSide];
        float reach = Screen.height * 0.3f;
        for (int i = 0; i < kTapSide; i++)
        {
            for (int j = 0; j < kTapSide; j++)
                taps[i * kTapSide + j] =
                    new Vector2(Screen.width * 0.5f + reach * (2f * i / (kTapSide - 1) - 1f),
                                Screen.height * 0.5f + reach * (2f * j / (kTapSide - 1) - 1f));
        }
        int picked = 0;
        foreach (Vector2 tap in taps)
            picker.PickAtScreen(tap);
        // Rounds of picks and of rays alone alternate, and each keeps its best round: the machine
        // is shared, and a slower round measured others' work.
        double pickUs = double.MaxValue, rayUs = double.MaxValue;
        for (int r = 0; r < kTapRounds; r++)
        {
            watch = Stopwatch.StartNew();
            foreach (Vector2 tap in taps)
            {
                if (picker.PickAtScreen(tap) != null)
                    picked++;
            }
            pickUs = System.Math.Min(pickUs, watch.Elapsed.TotalMilliseconds * 1000.0 / taps.Length);
            watch = Stopwatch.StartNew();
            foreach (Vector2 tap in taps)
            {
                if (Physics.Raycast(eye.ScreenPointToRay(new Vector3(tap.x, tap.y, 0f)), out hit,
                                    NationPicker.ScreenPickDistance))
                    hits++;
            }
            rayUs = System.Math.Min(rayUs, watch.Elapsed.TotalMilliseconds * 1000.0 / taps.Length);
        }

        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "PickerBench nations {0} table_ms {1:F4} rays_ms {2:F4} tap_us {3:F3} ray_us {4:F3} picked {5} of {6}",
            nations.Length, tableMs, raysMs, pickUs, rayUs, picked, kTapRounds * taps.Length));
        Application.Quit();
    }
}
}
