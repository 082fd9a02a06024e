using System.Collections;
using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
// The crater and reveal brushes on a 256 x 128 globe texture, their reset from the pristine copy
// and the reveal overlay's intro, countdown and fade-out.
[TestFixture]
public class GlobePaintTests
{
    const int W = 256, H = 128;

    FlowRig rig;
    GlobeRig globe;
    Texture2D texture;
    Renderer globeRenderer;

    [SetUp]
    public void Start()
    {
        rig = new FlowRig();
        globe = new GlobeRig(rig);
        texture = globe.Texture(W, H, new Color(0.2f, 0.4f, 0.6f, 0f));
        globeRenderer = globe.Globe(100f, texture).renderer;
    }

    [TearDown]
    public void Stop()
    {
        globe.Stop();
        rig.Dispose();
    }

    CraterPainter Crater()
    {
        CraterPainter painter = rig.Make("Crater").AddComponent<CraterPainter>();
        painter.globeRenderer = globeRenderer;
        return painter;
    }

    // The texel coordinate the painters take from a ray toward the centre.
    static Vector2 TexelUnder(Vector3 point)
    {
        RaycastHit hit;
        Assert.IsTrue(Physics.Raycast(point, -point, out hit, 512f));
        return new Vector2(hit.textureCoord.x * W, hit.textureCoord.y * H);
    }

    List<int> ChangedInRow(Texture2D painted, int y)
    {
        var xs = new List<int>();
        for (int x = 0; x < W; x++)
        {
            if (painted.GetPixel(x, y).a > 0f)
                xs.Add(x);
        }
        return xs;
    }

    [Test]
    public void ACraterAtTheEquatorIsThirtyFourTexelsAcross()
    {
        Vector3 point = GlobeRig.PointAt(0.5f, 0.5f, 150f);
        Vector2 centre = TexelUnder(point);
        Assert.IsTrue(Crater().Paint(point));
        // The PNG of the working texture shows the mark.
        Texture2D decoded = rig.Keep(new Texture2D(2, 2));
        Assert.IsTrue(decoded.LoadImage(texture.EncodeToPNG()));
        int y0 = Mathf.RoundToInt(centre.y), x0 = Mathf.RoundToInt(centre.x);
        List<int> row = ChangedInRow(decoded, y0);
        // Within the 34-texel brush; its outermost column lies on the rim (r = 1) and is left.
        Assert.AreEqual(33, row.Count);
        Assert.GreaterOrEqual(row[0], x0 - 17);
        Assert.LessOrEqual(row[row.Count - 1], x0 + 17);
        int rows = 0;
        for (int y = 0; y < H; y++)
            rows += ChangedInRow(decoded, y).Count > 0 ? 1 : 0;
        Assert.AreEqual(33, rows);
        Assert.AreEqual(0.9f, texture.GetPixel(x0, y0).a, 0.004f);
        Assert.AreEqual(0.9f, texture.GetPixel(x0 + 4, y0).a, 0.004f);
        // The colour channels stay.
        Assert.AreEqual(0.4f, texture.GetPixel(x0, y0).g, 0.004f);
    }

    [Test]
    public void NearAPoleTheRowsWidenAndRowsBeyondTheEdgeAreSkipped()
    {
        Vector3 point = GlobeRig.PointAt(0.5f, 0.9f, 150f);
        Vector2 centre = TexelUnder(point);
        Assert.IsTrue(Crater().Paint(point));
        int y0 = Mathf.RoundToInt(centre.y);
        double lat = centre.y / H - 0.5;
        double f = System.Math.Sqrt(1.0 - lat * lat * 4.0);
        // The brush leaves texels at r >= 1: |dx| f^1.5 < 17.
        double reach = 17.0 / System.Math.Pow(f, 1.5);
        int expected = 2 * (int)System.Math.Ceiling(reach - 1) + 1;
        Assert.AreEqual(expected, ChangedInRow(texture, y0).Count);
        Assert.Greater(expected, 60);
        // Near the top row: no failure, and nothing wraps to the bottom rows.
        Assert.IsTrue(Crater().Paint(GlobeRig.PointAt(0.25f, 0.995f, 150f)));
        Assert.AreEqual(0, ChangedInRow(texture, 0).Count);
    }

    [Test]
    public void ACraterAtTheLeftEdgeWrapsAndRepaintingWidensTheDarkCore()
    {
        CraterPainter painter = Crater();
        Vector3 edge = GlobeRig.PointAt(0.01f, 0.5f, 150f);
        Vector2 centre = TexelUnder(edge);
        Assert.IsTrue(painter.Paint(edge));
        int y0 = Mathf.RoundToInt(centre.y);
        Assert.Greater(texture.GetPixel(W - 5, y0).a, 0f);
        int darkOnce = 0, darkTwice = 0;
        foreach (int x in ChangedInRow(texture, y0))
            darkOnce += texture.GetPixel(x, y0).a >= 0.9f - 1e-4f ? 1 : 0;
        Assert.IsTrue(painter.Paint(edge));
        foreach (int x in ChangedInRow(texture, y0))
            darkTwice += texture.GetPixel(x, y0).a >= 0.9f - 1e-4f ? 1 : 0;
        Assert.Greater(darkTwice, darkOnce);
    }

    [Test]
    public void CopyTexturePutsThePristinePixelsBack()
    {
        CraterPainter painter = Crater();
        painter.pristineTexture = globe.Texture(W, H, new Color(0.2f, 0.4f, 0.6f, 0f));
        painter.CopyTexture(); // no working texture yet: nothing
        Assert.IsTrue(painter.Paint(GlobeRig.PointAt(0.3f, 0.4f, 150f)));
        Assert.AreSame(texture, painter.workingTexture);
        painter.CopyTexture();
        for (int y = 0; y < H; y++)
            Assert.AreEqual(0, ChangedInRow(texture, y).Count, "row " + y);
        // A ray that misses the globe paints nothing.
        Assert.IsFalse(painter.Paint(new Vector3(0f, 900f, 0f)));
    }

    // A ray that meets something other than the globe's textured mesh first, or a painter without
    // its renderer, paints nothing and says so.
    [TestCase("another object in front")]
    [TestCase("the globe's tag on a sphere collider")]
    [TestCase("no globe renderer")]
    public void APaintThatCannotReachTheGlobesTexturePaintsNothing(string kind)
    {
        CraterPainter painter = Crater();
        if (kind == "no globe renderer")
            painter.globeRenderer = null;
        else
        {
            GameObject blocker = rig.Make("Blocker");
            var sphere = blocker.AddComponent<SphereCollider>();
            sphere.radius = 110f;
            if (kind == "the globe's tag on a sphere collider")
                blocker.tag = GameNames.GlobeTag;
        }
        Color32[] before = texture.GetPixels32();
        Assert.IsFalse(painter.Paint(GlobeRig.PointAt(0.5f, 0.5f, 150f)), kind);
        Assert.AreEqual(before, texture.GetPixels32(), kind);
        Assert.IsNull(painter.workingTexture, kind);
    }

    // Strikes one after another through one painter, whose held rows grow below and above the
    // first crater's and are kept for the next strike, leave the pixels of painting each crater
    // texel by texel; nothing reaches the texture before a strike ends.
    [Test]
    public void StrikesInBulkOneAfterAnotherLeaveThePixelsOfPaintingOneByOne()
    {
        var strikes = new[] {
            // Craters again at a strike's centre and on a row struck before, further along it.
            new[] { new Vector2(0.5f, 0.5f), new Vector2(0.53f, 0.4f), new Vector2(0.47f, 0.62f),
                    new Vector2(0.5f, 0.52f), new Vector2(0.5f, 0.5f), new Vector2(0.58f, 0.4f) },
            new[] { new Vector2(0.2f, 0.3f), new Vector2(0.9f, 0.7f) },
            new[] { new Vector2(0.01f, 0.95f), new Vector2(0.6f, 0.1f), new Vector2(0.61f, 0.12f) },
        };
        Color32[] start = texture.GetPixels32();
        var painted = new Color32[2][];
        for (int form = 0; form < 2; form++)
        {
            texture.SetPixels32(start);
            texture.Apply();
            CraterPainter painter = Crater();
            foreach (Vector2[] strike in strikes)
            {
                Color32[] before = texture.GetPixels32();
                if (form == 0)
                    painter.BeginStrike();
                foreach (Vector2 at in strike)
                {
                    Vector3 point = GlobeRig.PointAt(at.x, at.y, 150f);
                    if (form == 0)
                    {
                        Assert.IsTrue(painter.Paint(point));
                        continue;
                    }
                    Vector2 uv;
                    Assert.IsTrue(GlobeBrush.HitGlobe(point, out uv));
                    GlobeBrush.PaintTexels(texture, uv, CraterPainter.HalfSize, CraterPainter.Rule);
                }
                if (form == 0)
                {
                    Assert.AreEqual(before, texture.GetPixels32());
                    painter.EndStrike();
                }
            }
            painted[form] = texture.GetPixels32();
            Object.DestroyImmediate(painter);
        }
        Assert.AreEqual(painted[1], painted[0]);
        Assert.AreNotEqual(start, painted[0]);
    }

    // Math.Round's ties to even, for the texel columns the brush rounds.
    [TestCase(2.5, 2)]
    [TestCase(3.5, 4)]
    [TestCase(-2.5, -2)]
    [TestCase(-3.5, -4)]
    [TestCase(-0.5, 0)]
    [TestCase(0.49999997, 0)]
    [TestCase(-1.2, -1)]
    [TestCase(-1.7, -2)]
    [TestCase(255.75, 256)]
    [TestCase(0.0, 0)]
    public void TheBrushRoundsColumnsAsMathRoundDoes(double v, int expected)
    {
        Assert.AreEqual(expected, GlobeBrush.RoundHalfEven(v));
        Assert.AreEqual((int)System.Math.Round(v), GlobeBrush.RoundHalfEven(v));
    }

    RevealOverlay Overlay()
    {
        GameObject holder = rig.Make("Overlay");
        RevealOverlay overlay = holder.AddComponent<RevealOverlay>();
        overlay.overlayRenderer = holder.AddComponent<MeshRenderer>();
        Material material = globe.Material(globe.Texture(4, 4, Color.White));
        material.SetTexture(GameNames.OverlayTextureProperty, texture);
        material.color = new Color(0.1f, 0.2f, 0.3f, 0.7f);
        overlay.overlayRenderer.sharedMaterial = material;
        overlay.overlayRenderer.enabled = false;
        return overlay;
    }

    [Test]
    public void TheIntroRevealsItsNationsThenCountsFourBeatsAndFadesIn()
    {
        RevealOverlay overlay = Overlay();
        Nation player = globe.Nation("Player", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        overlay.StartCoroutine(overlay.StartIntro(new List<Component> { player }));
        Material shared = overlay.overlayRenderer.sharedMaterial;
        Assert.AreEqual(0f, shared.color.a);
        Assert.AreEqual(1f, texture.GetPixel(W / 2, H / 2).a, 1e-3f);
        rig.RunGame(4.9);
        Assert.IsFalse(overlay.overlayRenderer.enabled);
        // Shown after 1 s and four beats, 5 s of game time.
        double shown = rig.RunUntil(() => overlay.overlayRenderer.enabled, 1.0);
        Assert.AreEqual(0.1, shown, 0.05);
        rig.RunGame(0.5);
        Assert.AreEqual(0.5f, shared.color.a, 0.06f);
        Assert.AreEqual(0.1f, shared.color.r, 1e-4f);
        // The fade-out cancels nothing left here, fades over 2 s and switches the overlay off.
        rig.RunGame(1.0);
        overlay.StartCoroutine(overlay.FadeOut());
        rig.RunGame(1.0);
        Assert.AreEqual(0.5f, shared.color.a, 0.1f);
        rig.RunGame(1.1);
        Assert.IsFalse(overlay.overlayRenderer.enabled);
    }

    // The briefing's globe intro reveals the chosen alliance's home nations on the menu globe and
    // shows the overlay once its beats are over. Leaving the briefing switches the overlay off and
    // puts its texture back as stored, also when the beats are not over yet: the war's own intro
    // or countdown starts from there, and nothing of the briefing shows up in the war later.
    [Test]
    public void TheBriefingsIntroRevealsTheChosenAllianceAndEndsWithTheBriefing()
    {
        RevealOverlay overlay = Overlay();
        overlay.workingTexture = texture;
        overlay.pristineTexture = globe.Texture(W, H, new Color(0.2f, 0.4f, 0.6f, 0f));
        Nation second = globe.Nation("Second", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        Nation third = globe.Nation("Third", GlobeRig.PointAt(0.25f, 0.5f, 101f), null);
        second.alliance = AI.Alliance.Name.Alliance2;
        second.SaveInitialState();
        third.alliance = AI.Alliance.Name.Alliance3;
        third.SaveInitialState();
        AIManager manager = rig.Make("AIManager").AddComponent<AIManager>();
        manager.CollectNations();
        GameController controller = rig.Add<GameController>(rig.Make("Controller"));
        controller.revealOverlay = overlay;
        controller.globeIntroTarget = manager.gameObject;

        controller.selectedAlliance = 2;
        controller.SetGameState(2);
        Assert.AreEqual(1f, texture.GetPixel(W / 2, H / 2).a, 1e-3f, "the chosen alliance's nation");
        Assert.AreEqual(0f, texture.GetPixel(W / 4, H / 2).a, "another alliance's nation");
        rig.RunGame(6.5);
        Assert.IsTrue(overlay.overlayRenderer.enabled, "shown after the beats");
        controller.SetGameState(1);
        Assert.IsFalse(overlay.overlayRenderer.enabled);
        Assert.AreEqual(0f, texture.GetPixel(W / 2, H / 2).a, "the texture as stored");

        controller.selectedAlliance = 3;
        controller.SetGameState(2);
        Assert.AreEqual(0f, texture.GetPixel(W / 2, H / 2).a);
        Assert.AreEqual(1f, texture.GetPixel(W / 4, H / 2).a, 1e-3f);
        rig.RunGame(2.0);
        controller.SetGameState(3);
        rig.RunGame(6.0);
        Assert.IsFalse(overlay.overlayRenderer.enabled, "the briefing's beats end with it");
        Assert.AreEqual(0f, texture.GetPixel(W / 4, H / 2).a);
    }

    // A reset puts the revealed patches back and switches the veil off until the next intro.
    [Test]
    public void CopyTextureSwitchesTheOverlayOffUntilTheNextIntro()
    {
        RevealOverlay overlay = Overlay();
        overlay.pristineTexture = globe.Texture(W, H, new Color(1f, 1f, 1f, 0f));
        Nation player = globe.Nation("Player", GlobeRig.PointAt(0.5f, 0.5f, 101f), null);
        overlay.StartCoroutine(overlay.StartIntro(new List<Component> { player }));
        rig.RunGame(6.5);
        Assert.IsTrue(overlay.overlayRenderer.enabled);
        overlay.CopyTexture();
        Assert.IsFalse(overlay.overlayRenderer.enabled);
        Assert.AreEqual(0f, texture.GetPixel(W / 2, H / 2).a, 1e-3f);
        overlay.StartCoroutine(overlay.Countdown());
        rig.RunGame(6.5);
        Assert.IsFalse(overlay.overlayRenderer.enabled, "the countdown alone leaves it off");
    }

    [Test]
    public void AFadeOutDuringTheBeatsEndsTheIntroShown()
    {
        RevealOverlay overlay = Overlay();
        overlay.StartCoroutine(overlay.StartIntro(new List<Component>()));
        rig.RunGame(2.5);
        overlay.StartCoroutine(overlay.FadeOut());
        rig.Frame(FlowRig.FrameSeconds);
        rig.RunGame(3.0);
        // The intro set alpha 1 and ended; the fade-out ran from the colour it saved.
        Assert.IsFalse(overlay.overlayRenderer.enabled);
        Assert.IsFalse(overlay.cancelIntro);
        // At time scale 2 a pulse lasts 0.4 s of game time.
        Time.timeScale = 2f;
        overlay.StartCoroutine(overlay.CancelFadePulse());
        rig.RunGame(0.3);
        Assert.IsTrue(overlay.cancelFade);
        rig.RunGame(0.2);
        Assert.IsFalse(overlay.cancelFade);
    }
}
}
