using VornaEngine;

// The small panel beside a nation: one slot icon per storage slot (a rocket of a class, plain or
// upgraded, marked while it is about to be built or dismantled, or an empty slot), the icon and
// badge of the running action and its progress bar. The nation drives it; the panel keeps no
// state but the bar's full width.
public class TextPanel : MonoBehaviour
{
    public plkBaseSprite stateIcon;
    public plkDimensionedSprite progressBar;
    public plkBaseSprite stateBadge;
    public plkBaseSprite[] entries = new plkBaseSprite[0];
    public float barFullWidth;

    // Slot looks per class: plain, build-marked, dismantle-marked; each plain and upgraded.
    static readonly string[,] s_Looks = {
        { GameNames.SlotShort, GameNames.SlotShortUp, GameNames.SlotShortBuild, GameNames.SlotShortBuildUp,
          GameNames.SlotShortDismantle, GameNames.SlotShortDismantleUp },
        { GameNames.SlotMedium, GameNames.SlotMediumUp, GameNames.SlotMediumBuild,
          GameNames.SlotMediumBuildUp, GameNames.SlotMediumDismantle, GameNames.SlotMediumDismantleUp },
        { GameNames.SlotLong, GameNames.SlotLongUp, GameNames.SlotLongBuild, GameNames.SlotLongBuildUp,
          GameNames.SlotLongDismantle, GameNames.SlotLongDismantleUp },
    };

    void Start()
    {
        if (progressBar != null)
            barFullWidth = progressBar.dimensions.x;
        HideAll();
    }

    public void HideAll()
    {
        ShowRenderer(stateBadge, false);
        ShowRenderer(progressBar, false);
        ShowRenderer(stateIcon, false);
    }

    // No clamping: a fraction above 1 draws a longer bar, a negative one a negative width.
    public void SetBarFraction(float fraction)
    {
        if (progressBar == null)
            return;
        progressBar.dimensions = new Vector2(barFullWidth * fraction, progressBar.dimensions.y);
    }

    public void SetStateIcon(string action)
    {
        if (action == GameNames.BuildAction)
        {
            Show(stateIcon, GameNames.ActionBuildIcon);
            ShowRenderer(stateBadge, false);
        }
        else if (action == GameNames.ResearchAction)
            ShowWithBadge(GameNames.ActionResearchIcon, GameNames.BadgeResearch);
        else if (action == GameNames.InvasionAction)
            ShowWithBadge(GameNames.ActionInvasionIcon, GameNames.BadgeAction);
        else if (action == GameNames.LaunchAction)
            ShowWithBadge(GameNames.ActionLaunchIcon, GameNames.BadgeAction);
        ShowRenderer(progressBar, true);
        ShowRenderer(stateIcon, true);
        SetBarFraction(0f);
    }

    void ShowWithBadge(string icon, string badge)
    {
        Show(stateIcon, icon);
        Show(stateBadge, badge);
        ShowRenderer(stateBadge, true);
        HideEntries();
    }

    public void HideEntries()
    {
        for (int i = 0; i < entries.Length; i++)
            ShowRenderer(entries[i], false);
    }

    public void SetEntriesActive(bool active)
    {
        for (int i = 0; i < entries.Length; i++)
        {
            if (entries[i] != null)
                entries[i].gameObject.SetActive(active);
        }
    }

    public void ShowNationValues(int a, int b, int c, int capacity, bool u0, bool u1, bool u2, bool buildMark,
                                 bool dismantleMark, int markedClass)
    {
        Fill(a, b, c, capacity, u0, u1, u2, buildMark, dismantleMark, markedClass, 2);
    }

    // As ShowNationValues, but a short-range build mark covers the last two short-range slots.
    public void ShowDoublePreview(int a, int b, int c, int capacity, bool u0, bool u1, bool u2,
                                  bool buildMark, bool dismantleMark, int markedClass)
    {
        Fill(a, b, c, capacity, u0, u1, u2, buildMark, dismantleMark, markedClass, 3);
    }

    // Counts fall per slot, so "count < 2" holds only on the last slot of a class: the mark lands
    // there (the short build mark of a double preview on the last two, "count < 3").
    void Fill(int a, int b, int c, int capacity, bool u0, bool u1, bool u2, bool buildMark,
              bool dismantleMark, int markedClass, int shortBuildLimit)
    {
        for (int i = 0; i < entries.Length; i++)
        {
            plkBaseSprite entry = entries[i];
            if (i >= capacity)
            {
                ShowRenderer(entry, false);
                continue;
            }
            ShowRenderer(entry, true);
            if (a > 0)
            {
                Show(entry, Look(0, u0, buildMark && markedClass == 0 && a < shortBuildLimit,
                                 dismantleMark && markedClass == 0 && a < 2));
                a--;
            }
            else if (b > 0)
            {
                Show(entry, Look(1, u1, buildMark && markedClass == 1 && b < 2,
                                 dismantleMark && markedClass == 1 && b < 2));
                b--;
            }
            else if (c > 0)
            {
                Show(entry, Look(2, u2, buildMark && markedClass == 2 && c < 2,
                                 dismantleMark && markedClass == 2 && c < 2));
                c--;
            }
            else
                Show(entry, GameNames.SlotEmpty);
        }
    }

    static string Look(int rocketClass, bool upgraded, bool build, bool dismantle)
    {
        int look = build ? 2 : dismantle ? 4 : 0;
        return s_Looks[rocketClass, look + (upgraded ? 1 : 0)];
    }

    static void Show(plkBaseSprite sprite, string name)
    {
        if (sprite == null)
            return;
        sprite.SetSprite(sprite.GetSpriteIdByName(name));
    }

    static void ShowRenderer(Component sprite, bool visible)
    {
        if (sprite == null)
            return;
        Renderer shown = sprite.renderer;
        if (shown != null)
            shown.enabled = visible;
    }
}
