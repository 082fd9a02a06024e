using System.Diagnostics;
using System.Globalization;
using VornaEngine;

// The demo console holding 10,000 log lines, in the player: the wall time of a frame (its GUI
// passes lay out the console's whole text) with the console hidden, shown with the line cap,
// and shown without it. The timeline's double taps show each console. One line of results, then
// the player quits.
public class DemoConsoleBench : MonoBehaviour
{
    const int Lines = 10000;
    // Frames of each stage; the timeline's taps fall between them (frames 30 and 115).
    const int HiddenFirst = 8, HiddenLast = 28;
    const int CappedFirst = 40, CappedLast = 100;
    const int SwitchFrame = 101, UncappedLogFrame = 105;
    const int UncappedFirst = 130, UncappedLast = 190;

    DemoConsoleBenchScreen capped;
    DemoConsoleBenchScreen uncapped;
    readonly Stopwatch clock = Stopwatch.StartNew();
    double last;
    int frame;
    double hiddenSum, cappedSum, uncappedSum;
    bool cappedShown, uncappedShown;
    int cappedLines, uncappedLines;

    void Start()
    {
        capped = gameObject.AddComponent<DemoConsoleBenchScreen>();
    }

    void Update()
    {
        double now = clock.Elapsed.TotalMilliseconds;
        double ms = now - last;
        last = now;
        frame++;
        if (frame == 4)
            Fill();
        else if (frame == SwitchFrame)
        {
            cappedLines = capped.ConsoleLineCount;
            capped.enabled = false;
            uncapped = gameObject.AddComponent<DemoConsoleBenchScreen>();
            uncapped.uncapped = true;
        }
        else if (frame == UncappedLogFrame)
            Fill();

        if (frame > HiddenFirst && frame <= HiddenLast)
            hiddenSum += ms;
        else if (frame > CappedFirst && frame <= CappedLast)
        {
            cappedSum += ms;
            cappedShown = capped.ConsoleShown;
        }
        else if (frame > UncappedFirst && frame <= UncappedLast)
        {
            uncappedSum += ms;
            uncappedShown = uncapped.ConsoleShown;
            uncappedLines = uncapped.ConsoleLineCount;
        }
        else if (frame == UncappedLast + 1)
            Report();
    }

    static void Fill()
    {
        for (int i = 0; i < Lines; i++)
            VornaEngine.Debug.Log("console line " + i);
    }

    void Report()
    {
        CultureInfo c = CultureInfo.InvariantCulture;
        VornaEngine.Debug.Log("DemoConsoleBench hidden_ms " +
                              (hiddenSum / (HiddenLast - HiddenFirst)).ToString("F4", c) + " capped_ms " +
                              (cappedSum / (CappedLast - CappedFirst)).ToString("F4", c) + " uncapped_ms " +
                              (uncappedSum / (UncappedLast - UncappedFirst)).ToString("F4", c) +
                              " capped_lines " + cappedLines + " uncapped_lines " + uncappedLines +
                              " shown " + (cappedShown && uncappedShown ? 1 : 0));
        Application.Quit();
    }
}
