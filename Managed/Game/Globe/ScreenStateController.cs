using VornaEngine;

// The globe's screen states as the nation dialog drives them: the nation panel with its option
// and display flags, the build and dismantle menus, the target state, and nothing shown. It
// keeps what is shown and gives it its look, the radial menu round the selected nation; the
// camera sets and clears the globe-moved flag.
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
    public RadialMenu menu;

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
        if (menu != null && menu.gameObject.activeSelf)
            menu.CloseAndHide();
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
        if (menu != null)
        {
            bool[] f = MenuFlags();
            menu.Open(f[0], f[1], f[2], f[3], f[4], f[5], f[6], false, false, false, false, false, false);
        }
    }

    // The panel again with the flags it was shown with: the menu glides back to its main ring.
    public void ShowStateAt()
    {
        state = PanelState.Panel;
        if (menu != null)
        {
            bool[] f = MenuFlags();
            menu.ShowMainRing(f[0], f[1], f[2], f[3], f[4], f[5], f[6], false, false, false, false, false,
                              false);
        }
    }

    public void ShowBuildMenu(bool shortRange, bool mediumRange, bool longRange)
    {
        state = PanelState.BuildMenu;
        menuFlags = new[] { shortRange, mediumRange, longRange };
        if (menu != null)
            menu.OpenSubRingAt1(shortRange, mediumRange, longRange, false, false, false);
    }

    public void ShowDismantleMenu(bool shortRange, bool mediumRange, bool longRange)
    {
        state = PanelState.DismantleMenu;
        menuFlags = new[] { shortRange, mediumRange, longRange };
        if (menu != null)
            menu.OpenSubRingAt4(shortRange, mediumRange, longRange, false, false, false);
    }

    public void ShowTargetState()
    {
        state = PanelState.Target;
        if (menu != null && menu.gameObject.activeSelf)
            menu.Dismiss();
    }

    // The panel's options (has rockets, unused, intercept target, invadable neighbour, room for
    // more, research, has rockets) on the menu's items: fire (item 0), the build ring (1),
    // intercept (8), no option ring on the main ring, invasion (2), the tech panel (3), the
    // dismantle ring (4). Item 8 stays on the ring while a sub-ring fans out next to it, so it
    // carries the option offered least: an incoming rocket to intercept.
    public bool[] MenuFlags()
    {
        bool[] o = optionFlags;
        return new[] { Option(o, 0), Option(o, 4), Option(o, 2), Option(o, 1),
                       Option(o, 3), Option(o, 5), Option(o, 6) };
    }

    static bool Option(bool[] options, int index)
    {
        return options != null && index < options.Length && options[index];
    }
}
