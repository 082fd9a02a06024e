using VornaEngine;

// Two-label toggles of a demo screen pressed by timeline taps: one whose labels differ flips at
// every press, one whose labels are equal turns false at its first press and stays so.
public class DemoToggleScenario : ScenarioScript
{
    int frames;

    void Start()
    {
        timeLimit = 10f;
        gameObject.AddComponent<DemoToggleScreen>();
    }

    void Update()
    {
        if (++frames == 150)
            Finish("toggles pressed");
    }
}
