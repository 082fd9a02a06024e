using AI;
using VornaEngine;

// The technology and super-weapon panel of game state 7: every icon drawn from the player's tech
// tree, the tapped item's title and description, the buy marker beside what can be bought, and
// the purchase handed to the nation dialog (research) or the player's launcher (a weapon). A
// branch being researched is closed.
public partial class GameController
{
    public static readonly Color TechDimmed = new Color(1f, 1f, 1f, 0.4f);
    public static readonly Vector3 ArrowRight = new Vector3(0.3f, 0f, 0.05f);
    public static readonly Vector3 ArrowLeft = new Vector3(-0.3f, 0f, 0.05f);

    // The technologies' and weapons' titles and descriptions come from the string table where the
    // level gives none.
    public void LoadTechTexts()
    {
        techTitles = Filled(techTitles, "titles");
        techDescriptions = Filled(techDescriptions, "descriptions");
        weaponTitles = Filled(weaponTitles, "weaponTitles");
        weaponDescriptions = Filled(weaponDescriptions, "weaponDescriptions");
    }

    static string[] Filled(string[] given, string name)
    {
        string[] table = GameTexts.List("tech", name);
        string[] filled = new string[System.Math.Max(given != null ? given.Length : 0, table.Length)];
        for (int i = 0; i < filled.Length; i++)
        {
            string own = given != null && i < given.Length ? given[i] : null;
            filled[i] = !string.IsNullOrEmpty(own) ? own : (i < table.Length ? table[i] : "");
        }
        return filled;
    }

    public static int TechIndex(int branch, int level)
    {
        return branch * 5 + level - 1;
    }

    bool BranchClosed(int branch)
    {
        return playerTechTree != null && !playerTechTree.IsIdle((TechTree.Branches)branch);
    }

    int BranchLevel(int branch)
    {
        return playerTechTree != null ? playerTechTree.GetLevel((TechTree.Branches)branch) : 0;
    }

    static string TechSprite(int branch, int level, string suffix)
    {
        return GameNames.TechIconPrefix + BranchLetter(branch) +
               level.ToString(System.Globalization.CultureInfo.InvariantCulture) + suffix;
    }

    static string WeaponSprite(int weapon, string suffix)
    {
        return GameNames.WeaponIconPrefix +
               weapon.ToString(System.Globalization.CultureInfo.InvariantCulture) + suffix;
    }

    SuperWeaponLauncher PlayerLauncher
    {
        get {
            AIStrategist player = nationDialog != null ? nationDialog.playerAlliance : null;
            return player != null ? player.Entry.Alliance.WeaponControl as SuperWeaponLauncher : null;
        }
    }

    int WeaponProject
    {
        get {
            SuperWeaponLauncher launcher = PlayerLauncher;
            return launcher != null ? (int)launcher.PendingWeapon : 0;
        }
    }

    static T At<T>(T[] items, int index)
        where T : class
    {
        return items != null && index >= 0 && index < items.Length ? items[index] : null;
    }

    static void Look(plkBaseSprite sprite, Color colour, string name)
    {
        if (sprite == null)
            return;
        sprite.color = colour;
        SetSprite(sprite, name);
    }

    void ShowBuyMarker(Vector3 position, bool right)
    {
        if (buyMarker == null)
            return;
        buyMarker.transform.position = position;
        if (buyArrow != null)
            buyArrow.transform.localPosition = right ? ArrowRight : ArrowLeft;
        buyMarker.SetActive(true);
    }

    void HideBuyMarker()
    {
        if (buyMarker != null)
            buyMarker.SetActive(false);
    }

    public void SelectTech0(int level)
    {
        SelectTech(0, level);
    }
    public void SelectTech1(int level)
    {
        SelectTech(1, level);
    }
    public void SelectTech2(int level)
    {
        SelectTech(2, level);
    }
    public void SelectTech3(int level)
    {
        SelectTech(3, level);
    }

    public void SelectTech(int branch, int level)
    {
        HideBuyMarker();
        if (BranchClosed(branch))
            return;
        int t = TechIndex(branch, level);
        if (level > 0)
        {
            if (techInfoTexts.Length > 1)
            {
                StartCoroutine(TypeText(At(techTitles, t) ?? "", techInfoTexts[0], TitleTyping));
                StartCoroutine(TypeText(At(techDescriptions, t) ?? "", techInfoTexts[1], DescriptionTyping));
            }
            selectedTechBranch = branch;
            selectedTechLevel = level;
            selectedWeapon = 0;
        }
        RefreshTechTree();
        if (level <= 0)
            return;
        Look(At(techIcons, t), Color.White, TechSprite(branch, level, GameNames.PlainSuffix));
        if (BranchLevel(branch) == level - 1 && t < techMarkerPositions.Length)
            ShowBuyMarker(techMarkerPositions[t], t < markerOnRight.Length && markerOnRight[t]);
    }

    public void SelectSuperWeaponByName(string name)
    {
        SelectSuperWeapon((int)(TechTreeSuperWeapon.WeaponTypes)System.Enum.Parse(
            typeof(TechTreeSuperWeapon.WeaponTypes), name));
    }

    public void SelectSuperWeapon(int weapon)
    {
        HideBuyMarker();
        int w = weapon - 1;
        if (techInfoTexts.Length > 1)
        {
            StartCoroutine(TypeText(At(weaponTitles, w) ?? "", techInfoTexts[0], TitleTyping));
            StartCoroutine(TypeText(At(weaponDescriptions, w) ?? "", techInfoTexts[1], DescriptionTyping));
        }
        selectedWeapon = weapon;
        RefreshTechTree();
        Look(At(weaponIcons, w), Color.White, WeaponSprite(weapon, GameNames.PlainSuffix));
        if (playerTechTree == null ||
            playerTechTree.GetWeaponState((TechTreeSuperWeapon.WeaponTypes)weapon) !=
                TechTreeSuperWeapon.WeaponState.Available)
            return;
        // The arrow's side comes from the weapons' own table, not from the technologies'.
        if (WeaponProject == 0 && w >= 0 && w < weaponMarkerPositions.Length)
            ShowBuyMarker(weaponMarkerPositions[w], w < weaponMarkerOnRight.Length && weaponMarkerOnRight[w]);
    }

    public void RefreshTechTree()
    {
        for (int b = 0; b < TechTree.BranchCount; b++)
            RefreshBranch(b);
        if (playerTechTree == null)
            return;
        int project = WeaponProject;
        foreach (TechTreeSuperWeapon.WeaponTypes type in new[] { TechTreeSuperWeapon.WeaponTypes.Missile,
                                                                 TechTreeSuperWeapon.WeaponTypes.Bomber })
            RefreshWeapon((int)type, (int)playerTechTree.GetWeaponState(type), project);
    }

    void RefreshBranch(int b)
    {
        bool closed = BranchClosed(b);
        int level = BranchLevel(b);
        plkBaseSprite marker = At(branchMarkers, b);
        if (closed)
            SetRendererEnabled(marker, false);
        for (int l = 1; l <= 5; l++)
        {
            int t = TechIndex(b, l);
            plkBaseSprite icon = At(techIcons, t);
            plkBaseSprite frame = At(techFrames, t);
            SetIconCollider(icon, !closed);
            if (closed || level < l - 1)
            {
                Look(icon, TechDimmed, TechSprite(b, l, GameNames.PlainSuffix));
                SetSprite(frame, GameNames.TechFrameOpenSprite);
            }
            else if (level > l - 1)
            {
                Look(icon, Color.White, TechSprite(b, l, GameNames.ResearchedSuffix));
                SetSprite(frame, GameNames.TechFrameDoneSprite);
            }
            else
            {
                if (marker != null)
                {
                    SetRendererEnabled(marker, true);
                    SetSprite(marker, GameNames.BranchMarkerNextSprite);
                    if (icon != null)
                        marker.transform.position = icon.transform.position;
                }
                Look(icon, Color.White, TechSprite(b, l, ""));
                SetSprite(frame, GameNames.TechFrameDoneSprite);
            }
        }
        bool complete = level >= TechTree.MaxLevel;
        if (complete)
            SetSprite(marker, GameNames.BranchMarkerCompleteSprite);
        for (int i = 0; i < 2; i++)
            SetSprite(At(techConnectors, 2 * b + i),
                      complete ? GameNames.ConnectorDoneSprite : GameNames.ConnectorOpenSprite);
    }

    void RefreshWeapon(int weapon, int state, int project)
    {
        int w = weapon - 1;
        plkBaseSprite icon = At(weaponIcons, w);
        Component badge = At(weaponBadges, w);
        plkBaseSprite marker = At(branchMarkers, w);
        if (state < 1)
        {
            SetRendererEnabled(badge, true);
            Look(icon, TechDimmed, WeaponSprite(weapon, GameNames.PlainSuffix));
        }
        else
        {
            if (icon != null)
                icon.color = Color.White;
            SetRendererEnabled(badge, false);
            if (state == 1 && project == 0)
            {
                SetRendererEnabled(marker, true);
                SetSprite(marker, GameNames.WeaponMarkerBuildableSprite);
                if (marker != null && icon != null)
                    marker.transform.position = icon.transform.position;
                SetSprite(icon, WeaponSprite(weapon, GameNames.ResearchedSuffix));
            }
            else
            {
                SetRendererEnabled(marker, state == 1);
                SetSprite(marker, GameNames.WeaponMarkerBusySprite);
                if (project == weapon)
                {
                    SetSprite(icon, WeaponSprite(weapon, ""));
                    SetRendererEnabled(badge, false);
                }
                else
                {
                    SetRendererEnabled(badge, true);
                    Look(icon, TechDimmed, WeaponSprite(weapon, GameNames.PlainSuffix));
                }
            }
        }
        for (int i = 0; i < 4; i++)
            SetSprite(At(techConnectors, w * 4 + i), GameNames.ConnectorWeaponSprite);
    }

    static void SetIconCollider(plkBaseSprite icon, bool enabled)
    {
        Transform parent = icon != null ? icon.transform.parent : null;
        Collider collider = parent != null ? parent.GetComponent<Collider>() : null;
        if (collider != null)
            collider.enabled = enabled;
    }

    public void ConfirmTechChoice()
    {
        HideBuyMarker();
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(savedCameraDistance);
        if (selectedWeapon != 0)
        {
            SuperWeaponLauncher launcher = PlayerLauncher;
            if (launcher != null)
                launcher.Select((TechTreeSuperWeapon.WeaponTypes)selectedWeapon);
            SelectSuperWeapon(selectedWeapon);
            if (nationDialog != null)
                nationDialog.CloseAndResume();
        }
        else if (nationDialog != null)
            nationDialog.StartResearch(selectedTechBranch);
        if (cameraRig != null)
            cameraRig.enabled = true;
        if (nationDialog != null)
            nationDialog.inputLocked = !nationDialog.inputLocked;
        SetGameState(3);
    }

    public void CloseNationDialog()
    {
        if (cameraRig != null)
            cameraRig.UnlockAndZoomTo(savedCameraDistance);
        if (nationDialog != null)
        {
            nationDialog.inputLocked = !nationDialog.inputLocked;
            nationDialog.Close();
        }
        SetGameState(3);
    }

    // The first letter of the branch's name, lower case by the invariant culture: it builds
    // sprite names, which must not change with the player's language (a Turkish "I" would
    // otherwise become a dotless "ı").
    public static string BranchLetter(int branch)
    {
        return ((TechTree.Branches)branch).ToString().ToLowerInvariant().Substring(0, 1);
    }
}
