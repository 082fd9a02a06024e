using AI;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using VornaEngine;

// The end-of-game sequences: the doomsday clock, the war-end and war-start glow effects, the
// results with their count-ups and strike replay, the letter puzzle, the third ending, the
// briefing banner with its stop request, and the alert music switch. Each sequence is a
// coroutine the caller starts.
public partial class GameController
{
    public static readonly Color CalmBlue = new Color(0f, 0.5f, 0.85f, 0.5f);
    public static readonly Color CalmPurple = new Color(0.45f, 0f, 0.6f, 0.5f);
    public static readonly Color WarOrange = new Color(0.9f, 0.7f, 0f, 0.5f);
    public static readonly Color WarRed = new Color(1f, 0f, 0f, 0.5f);
    public static readonly Color AlarmYellow = new Color(1f, 0.95f, 0f, 0.5f);
    public static readonly Color AlarmCyan = new Color(0f, 0.8f, 1f, 0.5f);

    // The bars and the clock count destroyed nations against the scene's nations; a scene without
    // nations falls back to 110.
    public const int DefaultNationScale = 110;
    public const float BarStart = 16f;
    public const float BarGrowth = 164f;
    public const float CasualtyFullScale = 5620f;
    public const float LaunchFullScale = 10000f;

    static int SceneNationCount()
    {
        AIManager manager = AIManager.Instance;
        int count = manager != null ? manager.GetNations().Count : 0;
        return count > 0 ? count : DefaultNationScale;
    }

    static int DestroyedNations()
    {
        int destroyed = 0;
        AIManager manager = AIManager.Instance;
        if (manager == null)
            return 0;
        IReadOnlyList<INation> nations = manager.GetNations();
        for (int i = 0; i < nations.Count; i++)
        {
            if (nations[i] != null && nations[i].State == 7)
                destroyed++;
        }
        return destroyed;
    }

    WorldStatistics Statistics
    {
        get {
            return worldStatistics as WorldStatistics;
        }
    }

    // 52 minutes with the hands at 48 and 4 degrees in an untouched world, 60 (both hands at 0)
    // when the world and all its nations are destroyed. A world total of 0 counts no share.
    public void UpdateDoomsdayClock()
    {
        int destroyed = DestroyedNations();
        double worldShare = 0.0;
        WorldStatistics statistics = Statistics;
        if (statistics != null)
        {
            statistics.Recount();
            if (statistics.worldTotal != 0)
                worldShare = (1.0 / statistics.worldTotal) * statistics.destroyedAmount;
        }
        double nationShare = (double)destroyed / SceneNationCount();
        double r = (worldShare + nationShare) / 2.0;
        SetHandAngle(clockMinuteHand, (float)(48.0 - 48.0 * r));
        SetHandAngle(clockHourHand, (float)(4.0 - 4.0 * r));
        if (clockText != null)
        {
            clockText.text = GameTexts.Get("flow", "clockPrefix") +
                             Mathf.FloorToInt((float)(52.0 + 8.0 * r)).ToString(CultureInfo.InvariantCulture);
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

    void SetGlow(Color front, Color back)
    {
        SetGlowColour(glowFront, front);
        SetGlowColour(glowBack, back);
    }

    static void SetGlowColour(Renderer layer, Color colour)
    {
        if (layer != null && layer.sharedMaterial != null)
            layer.sharedMaterial.SetColor(GameNames.GlowColourProperty, colour);
    }

    ProgressRecord Progress
    {
        get {
            return progress != null ? progress : ProgressRecord.Instance;
        }
    }

    void SetProgressFlag(int flag)
    {
        ProgressRecord record = Progress;
        if (record != null && flag < record.flags.Length)
            record.flags[flag] = true;
    }

    // The opponent count's flag of a win: 10 or more 16, 9 15, 8 14, fewer none.
    public static int WinFlag(int opponents)
    {
        if (opponents >= 10)
            return 16;
        if (opponents >= 9)
            return 15;
        if (opponents >= 8)
            return 14;
        return -1;
    }

    public IEnumerator PlayWarEndEffect(bool won)
    {
        if (won && WinFlag(opponentCount) >= 0)
            SetProgressFlag(WinFlag(opponentCount));
        if (cameraRig != null)
            cameraRig.LockAndZoomTo(300f);
        SetRendererEnabled(warOverlay, true);
        for (float t = 0f; t < 5f; t += Time.deltaTime)
        {
            float k = t / 5f;
            SetGlow(Color.Lerp(CalmBlue, WarOrange, k), Color.Lerp(CalmPurple, WarRed, k));
            SetColour(warOverlay, k);
            yield return EndOfFrame;
        }
        yield return new WaitForSeconds(2f);
        LevelManager referee = LevelManager.Instance;
        if (referee != null)
        {
            if (won)
                referee.FinishWon();
            else
                referee.FinishLost();
        }
        for (float t = 0f; t < 2f; t += Time.deltaTime)
        {
            float k = t / 2f;
            SetGlow(Color.Lerp(WarOrange, CalmBlue, k), Color.Lerp(WarRed, CalmPurple, k));
            SetColour(warOverlay, 1f - k);
            yield return EndOfFrame;
        }
        SetColour(warOverlay, 0f);
        SetRendererEnabled(warOverlay, false);
    }

    static void SetColour(plkBaseSprite sprite, float alpha)
    {
        if (sprite != null)
            sprite.color = new Color(1f, 1f, 1f, alpha);
    }

    public IEnumerator PlayWarStartEffect()
    {
        SetProgressFlag(13);
        savedCameraDistance = 300f;
        if (cameraRig != null)
            cameraRig.LockAndZoomTo(400f);
        if (menuOrbit != null)
            menuOrbit.holdFar = true;
        for (int i = 0; i < warStartPieces.Length; i++)
            SetRendererEnabled(warStartPieces[i], true);
        for (float t = 0f; t < 5f; t += Time.deltaTime)
        {
            float k = t / 5f;
            SetGlow(Color.Lerp(CalmBlue, AlarmYellow, k), Color.Lerp(CalmPurple, AlarmCyan, k));
            for (int i = 0; i < warStartPieces.Length; i++)
                SetColour(warStartPieces[i], 2f * k - 0.0454545468f * i);
            yield return EndOfFrame;
        }
        for (int i = 0; i < warStartPieces.Length; i++)
            SetColour(warStartPieces[i], 1f);
        yield return new WaitForSeconds(1f);
        if (LevelManager.Instance != null)
            LevelManager.Instance.FinishThirdEnding();
        for (float t = 0f; t < 2f; t += Time.deltaTime)
        {
            float k = t / 2f;
            SetGlow(Color.Lerp(AlarmYellow, CalmBlue, k), Color.Lerp(AlarmCyan, CalmPurple, k));
            for (int i = 0; i < warStartPieces.Length; i++)
                SetColour(warStartPieces[i], 1f - k);
            yield return EndOfFrame;
        }
        for (int i = 0; i < warStartPieces.Length; i++)
        {
            SetColour(warStartPieces[i], 0f);
            SetRendererEnabled(warStartPieces[i], false);
        }
    }

    void SetVictoryDecorations(bool shown)
    {
        SetRendererEnabled(victoryPartA, shown);
        SetRendererEnabled(victoryPartB, shown);
        SetRendererEnabled(victoryPartC, shown);
        SetRendererEnabled(revealedLetterText, shown);
        SetRendererEnabled(codePhraseText, shown);
    }

    static void SetText(plkTextMesh target, string text)
    {
        if (target == null)
            return;
        target.text = text;
        target.Commit();
    }

    static void SetBarWidth(plkDimensionedSprite bar, float width)
    {
        if (bar != null)
            bar.dimensions = new Vector2(width, bar.dimensions.y);
    }

    plkDimensionedSprite Bar(int index)
    {
        return index < resultBars.Length ? resultBars[index] : null;
    }

    static string Pattern(string key)
    {
        return GameTexts.Get("flow", key);
    }

    static string Format(float value, string pattern)
    {
        return value.ToString(pattern, CultureInfo.InvariantCulture);
    }

    // Minutes, separator, seconds and suffix, both numbers in the time pattern.
    public static string FormatPlayTime(float seconds)
    {
        string pattern = Pattern("timePattern");
        float minutes = Mathf.Floor(seconds / 60f);
        return Format(minutes, pattern) + Pattern("timeSeparator") + Format(seconds % 60f, pattern) +
               Pattern("timeSuffix");
    }

    public IEnumerator ShowResults(bool won)
    {
        Debug.Log(GameTexts.Get("flow", "resultsLogA"));
        SetVictoryDecorations(false);
        Debug.Log(GameTexts.Get("flow", "resultsLogB"));
        int destroyed = DestroyedNations();
        WorldStatistics statistics = Statistics;
        float casualties = statistics != null ? statistics.destroyedAmount / 1000000f : 0f;
        float launch = nationDialog != null ? nationDialog.launchTotal : 0f;
        float time = nationDialog != null ? nationDialog.playTime : 0f;
        SetText(resultTitle, "");
        SetText(resultDestroyed, Pattern("destroyedPattern"));
        SetText(resultCasualties, Pattern("casualtiesPattern"));
        SetText(resultLaunchTotal, Pattern("launchPattern"));
        // The time's own text; its numbers are formatted with a pattern of their own.
        SetText(resultTime, Pattern("timeText"));
        for (int i = 0; i < resultLabels.Length; i++)
            SetRendererEnabled(resultLabels[i], false);
        if (selectedAlliance >= 1 && selectedAlliance <= 11)
            SetSprite(resultPicture, AlliancePicture(selectedAlliance));
        for (int i = 0; i < resultBars.Length; i++)
            SetBarWidth(resultBars[i], BarStart);
        SetGameState(5);
        if (!resultsHintShown)
        {
            if (StringTables.Instance != null)
                StartCoroutine(StringTables.Instance.ShowPagesAnimated(new[] { 17, 18 }, true));
            resultsHintShown = true;
        }
        StartCoroutine(ReplayStrikes());
        yield return new WaitForSeconds(1f);
        StartCoroutine(
            TypeText(GameTexts.Get("flow", won ? "victoryTitle" : "defeatTitle"), resultTitle, ResultTyping));
        yield return new WaitForSeconds(0.5f);
        string allianceName = ((Alliance.Name)selectedAlliance).ToString().ToLowerInvariant();
        StartCoroutine(TypeText(allianceName, resultAlliance, ResultTyping));
        for (int i = 0; i < resultLabels.Length; i++)
        {
            SetRendererEnabled(resultLabels[i], true);
            StartCoroutine(TypeText(resultLabels[i].text, resultLabels[i], ResultTyping));
            yield return new WaitForSeconds(0.25f);
        }
        ProgressRecord record = Progress;
        float completion = record != null ? record.completion : 0f;
        StartCoroutine(TypeText(completion.ToString(CultureInfo.InvariantCulture) + CompletionSuffix,
                                resultsValueText, MenuTyping));

        // The bars reach their full length at the scene's nation count, not a fixed world.
        float nationGrowth = BarGrowth / SceneNationCount();
        string destroyedPattern = Pattern("destroyedPattern");
        for (int v = 0; v < destroyed;)
        {
            v++;
            SetText(resultDestroyed, Format(v, destroyedPattern));
            SetBarWidth(Bar(0), BarStart + nationGrowth * v);
            yield return EndOfFrame;
        }
        SetText(resultDestroyed, Format(destroyed, destroyedPattern));
        SetBarWidth(Bar(0), BarStart + nationGrowth * destroyed);

        string casualtiesPattern = Pattern("casualtiesPattern");
        float casualtyGrowth = BarGrowth / CasualtyFullScale;
        for (float w = 0f; w < casualties * 10f;)
        {
            w += 20f;
            SetText(resultCasualties, Format(w, casualtiesPattern));
            SetBarWidth(Bar(1), BarStart + casualtyGrowth * w);
            yield return EndOfFrame;
        }
        SetText(resultCasualties, Format(casualties * 10f, casualtiesPattern));
        SetBarWidth(Bar(1), BarStart + casualtyGrowth * casualties * 10f);

        string launchPattern = Pattern("launchPattern");
        float launchGrowth = BarGrowth / LaunchFullScale;
        for (float u = 0f; u < launch;)
        {
            u += 10f;
            SetText(resultLaunchTotal, Format(u, launchPattern));
            SetBarWidth(Bar(2), BarStart + launchGrowth * u);
            yield return EndOfFrame;
        }
        SetText(resultLaunchTotal, Format(launch, launchPattern));
        SetBarWidth(Bar(2), BarStart + launchGrowth * launch);

        SetText(resultTime, FormatPlayTime(time));
        savedCameraDistance = 300f;
        if (cameraRig != null)
            cameraRig.LockAndZoomTo(300f);
        ShowNormalSpeed();
        Time.timeScale = NormalSpeed;
        Time.fixedDeltaTime = Time.timeScale * FixedStepAtNormalSpeed;
        if (won)
        {
            SetVictoryDecorations(true);
            Debug.Log(GameTexts.Get("flow", "resultsLogWon"));
            StartCoroutine(RevealCodeLetter());
        }
    }

    // The game's launches as markers, one every 0.2 real seconds, while the results show.
    public IEnumerator ReplayStrikes()
    {
        var strikes = new List<RocketMapEntry>(RocketMap.Instance.History);
        for (int i = 0; i < strikes.Count; i++)
        {
            if (currentScreen != ResultsScreen)
            {
                ClearStrikeMarkers();
                yield break;
            }
            if (strikes[i].Marked && strikeMarkerSource != null)
            {
                var marker =
                    (GameObject)Instantiate(strikeMarkerSource, strikes[i].AimPoint, Quaternion.Identity);
                if (strikeMarkerParent != null)
                    marker.transform.parent = strikeMarkerParent.transform;
            }
            yield return new WaitForSeconds(0.2f * Time.timeScale);
        }
    }

    void ClearStrikeMarkers()
    {
        if (strikeMarkerParent == null)
            return;
        Transform parent = strikeMarkerParent.transform;
        for (int i = parent.childCount - 1; i >= 0; i--)
            Destroy(parent.GetChild(i).gameObject);
    }

    // One cipher letter not yet revealed, chosen at random, and the phrase deciphered so far.
    public IEnumerator RevealCodeLetter()
    {
        Debug.Log(GameTexts.Get("flow", "letterLog"));
        string keys = LetterTableKeys();
        Debug.Log(keys);
        ProgressRecord record = Progress;
        string letters = record != null ? record.letters ?? "" : "";
        var missing = new System.Text.StringBuilder();
        if (letters.Length < keys.Length)
        {
            for (int i = 0; i < keys.Length; i++)
            {
                if (letters.IndexOf(keys[i]) < 0)
                    missing.Append(keys[i]);
            }
        }
        Debug.Log(missing.ToString());
        string header = GameTexts.Get("flow", "phraseHeader");
        if (missing.Length == 0)
        {
            SetText(revealedLetterText, GameTexts.Get("flow", "puzzleDone"));
            SetProgressFlag(17);
            SetText(codePhraseText, header + codePhrase);
            yield break;
        }
        // Seeded from the engine's clock rather than the machine's: a run on the virtual clock
        // reveals the same letter every time, a played game still a different one.
        var draw = new System.Random((int)(Time.realtimeSinceStartup * 1000f));
        char picked = missing[draw.Next(missing.Length)];
        letters += picked;
        if (record != null)
            record.letters = letters;
        SetText(revealedLetterText, picked.ToString());
        Debug.Log(picked.ToString());
        string phrase = codePhrase;
        for (int i = 0; i < letters.Length; i++)
        {
            string cipher = letters.Substring(i, 1);
            foreach (KeyValuePair<string, string> pair in letterTable)
            {
                if (pair.Key == cipher)
                    phrase = phrase.Replace(cipher, pair.Value);
            }
        }
        codePhrase = phrase;
        Debug.Log(phrase);
        string shown = header + phrase;
        for (int i = 0; i <= shown.Length; i++)
        {
            SetText(codePhraseText, shown.Substring(0, i) + Cursor);
            yield return new WaitForSeconds(0.05f);
        }
    }

    public IEnumerator PlayEnding()
    {
        for (int i = 0; i < endingTexts.Length && i < 2; i++)
            SetText(endingTexts[i], "");
        SetGameState(8);
        string[] lines = GameTexts.List("flow", "endingLines");
        if (sound != null)
            sound.PlaySoundFor(2, 0.4f);
        if (lines.Length > 0 && endingTexts.Length > 0)
            StartCoroutine(TypeText(lines[0], endingTexts[0], TitleTyping));
        yield return new WaitForSeconds(2f);
        if (sound != null)
            sound.PlaySoundFor(2, 4f);
        if (lines.Length > 1 && endingTexts.Length > 1)
            StartCoroutine(TypeText(lines[1], endingTexts[1], TitleTyping));
        yield return new WaitForSeconds(4f);
        if (endingButton != null)
            endingButton.SetActiveRecursively(true);
    }

    // The briefing banner: each line 7 real seconds; a stop request past the first line ends it
    // at once and leaves the banner. No code of the game starts it.
    public IEnumerator PlayBriefing()
    {
        briefingLine = 0;
        SetRendererEnabled(briefingBack, true);
        SetRendererEnabled(briefingText, true);
        SetRendererEnabled(briefingBar, true);
        if (briefingBar != null)
            briefingBar.dimensions = new Vector2(800f, 30f);
        if (briefingLines.Length > 2 && nationDialog != null)
            briefingLines[2] = GameTexts.Get("flow", "briefingPrefix") +
                               nationDialog.playerAllianceName.ToString().ToLowerInvariant();
        for (int i = 0; i < briefingLines.Length; i++)
        {
            StartCoroutine(TypeText(briefingLines[i], briefingText, TitleTyping));
            briefingLine++;
            // Seven real seconds on the engine's clock, also across a change of speed.
            var clock = new RealClock();
            for (float t = 0f; t < 7f; t += clock.Step())
            {
                if (skipRequested && i != 0)
                    yield break;
                yield return EndOfFrame;
            }
        }
        SetRendererEnabled(briefingText, false);
        if (briefingBar != null)
        {
            float width = briefingBar.dimensions.x;
            while (briefingBar.dimensions.x >= 10f)
            {
                briefingBar.dimensions = new Vector2(briefingBar.dimensions.x - 2f, briefingBar.dimensions.y);
                yield return EndOfFrame;
            }
            briefingLine = -1;
            SetRendererEnabled(briefingBar, false);
            SetRendererEnabled(briefingBack, false);
            briefingBar.dimensions = new Vector2(width, briefingBar.dimensions.y);
        }
        else
        {
            briefingLine = -1;
            SetRendererEnabled(briefingBack, false);
        }
    }

    public IEnumerator BlockSkipBriefly()
    {
        skipRequested = true;
        yield return new WaitForSeconds(0.2f * Time.timeScale);
        skipRequested = false;
    }

    // Five or more rockets in flight switch the music to the alert.
    public void CheckAlertMusic()
    {
        if (RocketMap.Instance.Active.Count >= 5 && sound != null)
            sound.SetMusicState(3);
    }
}
