using System.Globalization;
using VornaEngine;

// The nation panel on the game screen: while one of the player's nations is selected (its panel
// open, or a target being chosen for it) it shows the nation's name, its rockets per class and
// the order buttons, which the nation dialog answers by their names; otherwise it is hidden, so
// its buttons take no taps.
public class NationPanelHud : MonoBehaviour
{
    public NationEventDialog dialog;
    public GameObject panel;
    public plkTextMesh nameText;
    public plkTextMesh rocketsText;

    string m_Shown = "";

    void Update()
    {
        Nation nation = dialog != null && dialog.interactionMode != NationEventDialog.Idle ? dialog.selectedNation : null;
        if (panel != null && panel.activeSelf != (nation != null))
            panel.SetActive(nation != null);
        string shown = nation == null ? "" : nation.name + "|" + RocketsLine(nation);
        if (shown == m_Shown || nation == null)
        {
            m_Shown = shown;
            return;
        }
        m_Shown = shown;
        Show(nameText, nation.name);
        Show(rocketsText, RocketsLine(nation));
    }

    static string RocketsLine(Nation nation)
    {
        int[] counts = nation.rocketCounts;
        return string.Format(CultureInfo.InvariantCulture, GameTexts.Get("flow", "panelRockets"), counts[0], counts[1], counts[2]);
    }

    static void Show(plkTextMesh text, string value)
    {
        if (text == null)
            return;
        text.text = value;
        text.Commit();
    }
}
