using Orvo;
using VornaEngine;

// Opens the strike scene and holds its shared effect objects class-wide for the scene's effect
// components: the voices and music, the frame-rate display's glyphs, the laser shots' pool, the
// launch points, the flash, logos, banner, popup, finale objects and stage. On the 30th frame it
// plays the opening (two logos folding in, a scrolling ticker, the white flash fading out, the
// music and the camera's clip); from then on it drives the frame-rate display and steps the
// laser shots every frame. Main thread only.
public class GameSceneDirector : MonoBehaviour
{
    const int kIntroFrame = 30;
    const int kLaserShots = 4;
    const int kGlyphSprites = 6;
    const int kGlyphs = 48;
    const int kGlyphColumns = 8;
    const float kGlyphCell = 0.0625f;
    const int kMaxShownRate = 60;

    static GameObject host;
    static AudioSource musicSource;
    static AudioClip musicClip;
    public static int[] glyphTable { get; private set; } = new int[256];
    public static OrvoGameObject[] glyphSprites { get; private set; } = new OrvoGameObject[kGlyphSprites];
    public static OrvoGameObject[] laserLaunchers { get; private set; } = new OrvoGameObject[4];
    internal static OrvoGameObject[] missilePoints = new OrvoGameObject[8];
    public static OrvoGameObject flash { get; private set; }
    public static OrvoGameObject firstLogo { get; private set; }
    public static OrvoGameObject secondLogo { get; private set; }
    public static OrvoGameObject popup { get; private set; }
    public static OrvoGameObject banner { get; private set; }
    public static OrvoGameObject finaleCamera { get; private set; }
    public static OrvoGameObject finaleObject { get; private set; }
    public static OrvoGameObject stage { get; private set; }

    public Material trailMaterial;
    public OrvoEffect lastTask;
    public float tickerProgress;
    public float tickerPause = 0.2f;
    public float tickerStep = 0.0625f;
    public Vector4 tickerVelocity = new Vector4(0f, -0.4f, 0f, 0f);
    public Vector4 tickerOffset;
    public float tickerCountdown;
    public int shownFrameRate;
    public int frameCounter;

    public void Start()
    {
        Application.targetFrameRate = 60;
        finaleCamera = OrvoGameObject.FindByName(GameNames.FinaleCameraObject);
        finaleObject = OrvoGameObject.FindByName(GameNames.FinaleObject);
        host = GameObject.Find(GameNames.SceneHostObject);
        FillGlyphTable(glyphTable);
        if (host != null)
        {
            EffectSoundPool.Init(host);
            musicSource = AddMusicSource(host);
            musicClip = Resources.Load(GameNames.SceneMusic, typeof(AudioClip)) as AudioClip;
            musicSource.clip = musicClip;
            musicSource.loop = false;
        }
        else
            Debug.LogError("Game scene director: no object " + GameNames.SceneHostObject +
                           " for the sounds and music");
        LaserShot.InitPool(kLaserShots, trailMaterial);
        flash = OrvoGameObject.FindByName(GameNames.FlashObject);
        firstLogo = OrvoGameObject.FindByName(GameNames.FirstLogoObject);
        secondLogo = OrvoGameObject.FindByName(GameNames.SecondLogoObject);
        popup = OrvoGameObject.FindByName(GameNames.PopupObject);
        stage = OrvoGameObject.FindByName(GameNames.StageObject);
        glyphSprites = new OrvoGameObject[kGlyphSprites];
        for (int i = 0; i < kGlyphSprites; ++i)
        {
            glyphSprites[i] = OrvoGameObject.FindByName(GameNames.GlyphSpritePrefix + i);
            if (glyphSprites[i] != null)
                glyphSprites[i].AddUVCells(kGlyphCell, kGlyphCell, kGlyphColumns, kGlyphs);
        }
        banner = OrvoGameObject.FindByName(GameNames.BannerObject);
        laserLaunchers = FindNumbered(GameNames.LaserLauncherPrefix, 4);
        missilePoints = FindNumbered(GameNames.MissilePointPrefix, 8);
        if (flash != null)
        {
            flash.SetActive(true);
            flash.SetColorVector(2f, 2f, 2f, 2f);
            OrvoEffect.StartColorBlend(flash, 2f, 2f, 2f, 2f, 2f, 2f, 2f, 2f, 0.1f);
        }
    }

    // Shared with the splash scene: no clip yet, full volume, heard within 32 to 1024 units,
    // deaf to the listener's volume.
    public static AudioSource AddMusicSource(GameObject on)
    {
        AudioSource source = (AudioSource)on.AddComponent("AudioSource");
        source.clip = null;
        source.volume = 1f;
        source.maxDistance = 1024f;
        source.minDistance = 32f;
        source.ignoreListenerVolume = true;
        return source;
    }

    // The digits with ':' and ';', the letters and "!" to "*" map to the 48 glyphs of the sheet.
    public static void FillGlyphTable(int[] table)
    {
        for (int i = 0; i < table.Length; ++i)
            table[i] = -1;
        for (int c = 48; c <= 59; ++c)
            table[c] = c - 48;
        for (int c = 65; c <= 90; ++c)
            table[c] = c - 65 + 12;
        for (int c = 33; c <= 42; ++c)
            table[c] = c - 33 + 38;
    }

    static OrvoGameObject[] FindNumbered(string prefix, int count)
    {
        OrvoGameObject[] found = new OrvoGameObject[count];
        for (int i = 0; i < count; ++i)
            found[i] = OrvoGameObject.FindByName(prefix + i);
        return found;
    }

    public void Update()
    {
        ++frameCounter;
        if (frameCounter == kIntroFrame)
            PlayIntro();
        if (frameCounter < kIntroFrame)
            return;
        FrameRateMeter.Tick();
        UpdateFpsDisplay();
        LaserShot.UpdateAll();
    }

    public void PlayIntro()
    {
        tickerProgress = 0f;
        tickerPause = 0.2f;
        tickerStep = 0.0625f;
        tickerVelocity = new Vector4(0f, -0.4f, 0f, 0f);
        tickerOffset = new Vector4(0f, 0f, 0f, 0f);
        tickerCountdown = 0f;
        if (secondLogo != null)
            OrvoEffect.StartCustom(secondLogo, 0f, 0f, StepTicker);
        foreach (OrvoGameObject logo in new[] { firstLogo, secondLogo })
            if (logo != null)
            {
                logo.SetColorVector(0f, 0f, 0f, 0f);
                logo.SetSecondTint(0f, 0f, 0f, 1f);
                logo.ApplyPropertyBlock();
            }

        Delayed(OrvoEffect.StartColorBlend(firstLogo, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0.15f), 2f, null);
        Delayed(OrvoEffect.StartSecondTintBlend(firstLogo, 0f, 1f, 1f, 1f, 1f, 1f, 0.15f), 2.2f, null);
        Delayed(OrvoEffect.StartColorBlend(secondLogo, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0.15f), 2.5f, null);
        Delayed(OrvoEffect.StartSecondTintBlend(secondLogo, 1f, 0f, 1f, 1f, 1f, 1f, 0.17f), 2.5f,
                OnTickerUnfolds);
        lastTask = OrvoEffect.StartColorBlend(flash, 2f, 2f, 2f, 2f, 0f, 0f, 0f, 0f, 3f);
        if (lastTask != null)
        {
            lastTask.SetCurve(OrvoEffect.CurveSine, 0.25f, 1f, 0f);
            lastTask.SetOnFinish(OnFlashFaded);
        }

        if (musicSource != null)
            musicSource.Play();
        Camera main = Camera.main;
        Animation clip = main != null ? main.animation : null;
        if (clip != null)
            clip.Play(GameNames.CameraIntroClip);
    }

    static OrvoEffect Delayed(OrvoEffect task, float delay, OrvoEffectStart onStart)
    {
        if (task != null)
            task.SetDelay(delay, onStart);
        return task;
    }

    static void OnTickerUnfolds()
    {
        EffectSoundPool.Play(EffectSoundPool.Clip(3), 1f);
    }

    static void OnFlashFaded(bool stopped)
    {
        if (flash != null)
            flash.SetActive(false);
    }

    // Scrolls the ticker down by one step at 0.4 a second, rests 0.2 s and scrolls again; the
    // first rest is one frame, as the countdown starts at 0.
    public bool StepTicker(OrvoGameObject target, float t, float eased, float elapsed)
    {
        float dt = Time.deltaTime;
        if (tickerProgress < tickerStep)
        {
            tickerOffset += tickerVelocity * dt;
            tickerProgress += Mathf.Abs(tickerVelocity.y * dt);
            if (target != null)
                tickerOffset = target.SetUVTransform(tickerOffset, false);
            return t >= 1f;
        }
        tickerCountdown -= dt;
        if (tickerCountdown <= 0f)
        {
            tickerCountdown = tickerPause;
            tickerProgress -= tickerStep;
        }
        return false;
    }

    public void UpdateFpsDisplay()
    {
        int rate = Mathf.Min(Mathf.CeilToInt(FrameRateMeter.fps), kMaxShownRate);
        if (rate == shownFrameRate)
            return;
        shownFrameRate = rate;
        ShowGlyph(0, 'F');
        ShowGlyph(1, 'P');
        ShowGlyph(2, 'S');
        ShowGlyph(3, ':');
        for (int i = 4; i < kGlyphSprites; ++i)
            if (glyphSprites[i] != null)
                glyphSprites[i].SetSpriteCell(0, kGlyphCell, kGlyphCell, kGlyphColumns, 1);
        // Right-aligned; a value of 0 writes no digit.
        int sprite = kGlyphSprites - 1;
        for (int left = rate; left > 0 && sprite >= 4; left /= 10, --sprite)
            ShowGlyph(sprite, (char)('0' + left % 10));
    }

    static void ShowGlyph(int sprite, char c)
    {
        if (glyphSprites[sprite] != null)
            glyphSprites[sprite].SetUVSet(glyphTable[c]);
    }

    public static void ShowBanner()
    {
        UseAlternateMaterials(true);
        if (banner != null)
        {
            banner.SetActive(true);
            OrvoEffect.StartColorBlend(banner, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0.14f);
            OrvoEffect.StartSecondTintBlend(banner, 0f, 1f, 1f, 1f, 1f, 1f, 0.15f);
            Delayed(OrvoEffect.StartColorBlend(banner, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 0.14f), 2f, null);
            OrvoEffect fold =
                Delayed(OrvoEffect.StartSecondTintBlend(banner, 1f, 1f, 1f, 0f, 1f, 1f, 0.15f), 2f, null);
            if (fold != null)
                fold.SetOnFinish(OnBannerFolded);
        }
        EffectSoundPool.Play(EffectSoundPool.Clip(3), 1f);
    }

    // The central object draws with its overlay materials while the banner shows.
    static void UseAlternateMaterials(bool alternate)
    {
        if (CentralObject.instance != null)
            CentralObject.instance.SetOverlay(alternate);
    }

    static void OnBannerFolded(bool stopped)
    {
        UseAlternateMaterials(false);
        if (banner != null)
            banner.SetActive(false);
    }

    public static void ShowPopup()
    {
        if (popup == null)
            return;
        popup.SetActive(true);
        OrvoEffect.StartSprite(popup, 0.125f, 0.125f, 4, 0, 4, 0.025f, 10);
        OrvoEffect.StartColorBlend(popup, 0f, 0f, 0f, 0f, 1f, 1f, 1f, 1f, 0.15f);
        OrvoEffect.StartSecondTintBlend(popup, 1f, 0f, 1f, 1f, 1f, 1f, 0.18f);
        Delayed(OrvoEffect.StartSprite(popup, 0.125f, 0.125f, 4, 4, 16, 0.256f, 0), 0.5f, null);
    }

    public static void HidePopup()
    {
        if (popup == null)
            return;
        OrvoEffect.StartSprite(popup, 0.125f, 0.125f, 4, 0, 4, 0.025f, 10);
        Delayed(OrvoEffect.StartColorBlend(popup, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 0f, 0.18f), 0.25f, null);
        Delayed(OrvoEffect.StartSecondTintBlend(popup, 1f, 1f, 1f, 1f, 0f, 1f, 0.15f), 0.2f, null);
    }
}
