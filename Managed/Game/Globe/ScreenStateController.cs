using VornaEngine;

// The globe's screen states as the nation dialog drives them: the nation panel with its option
// and display flags, the build and dismantle menus, the target state, and nothing shown. It
// keeps what is shown, which the panel's look (the radial menu) follows; the camera sets and
// clears the globe-moved flag.
public class ScreenStateController : MonoBehaviour
{
    public enum PanelState
    {
        None,
        Panel,
        BuildMenu,
        DismantleMenu,
        Target,
    }

    public bool globeMoved;
    public PanelState state;
    public bool[] optionFlags = new bool[7];
    public bool[] displayFlags = new bool[5];
    public bool[] menuFlags = new bool[3];
    public int refreshCount;

    // The camera's news that the globe is moving (or at rest again).
    public void SetGlobeMoved(bool moved)
    {
        globeMoved = moved;
    }

    // Applies the current panel state again: nothing shown outside an order.
    public void Refresh()
    {
        refreshCount++;
        state = PanelState.None;
    }

    public ScreenStateController RefreshAndReturn()
    {
        Refresh();
        return this;
    }

    public void ShowState(bool[] options, bool[] display)
    {
        state = PanelState.Panel;
        optionFlags = (bool[])options.Clone();
        displayFlags = (bool[])display.Clone();
    }

    // The panel again with the flags it was shown with.
    public void ShowStateAt()
    {
        state = PanelState.Panel;
    }

    public void ShowBuildMenu(bool shortRange, bool mediumRange, bool longRange)
    {
        state = PanelState.BuildMenu;
        menuFlags = new[] { shortRange, mediumRange, longRange };
    }

    public void ShowDismantleMenu(bool shortRange, bool mediumRange, bool longRange)
    {
        state = PanelState.DismantleMenu;
        menuFlags = new[] { shortRange, mediumRange, longRange };
    }

    public void ShowTargetState()
    {
        state = PanelState.Target;
    }
}
