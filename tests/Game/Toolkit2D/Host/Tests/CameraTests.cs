using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The toolkit camera's screen rules, projection, pixel sizes and stored data.
[TestFixture]
public class CameraTests : SpriteFixture
{
    plkCamera DesignCamera(string name)
    {
        GameObject holder = Make(name);
        holder.AddComponent<Camera>();
        plkCamera camera = holder.AddComponent<plkCamera>();
        // A camera made in code upgrades from version 0 on wake-up; give it the current defaults.
        camera.projectionSettings = new plkProjectionSettings();
        return camera;
    }

    [Test]
    public void ADesignFrameFitsInsideA1024By768ScreenLetterboxed()
    {
        plkCamera camera = DesignCamera("Design");
        camera.projectionSettings.origin = plkProjectionSettings.OriginBottomLeft;
        plkScreenRule rule = camera.RuleFor(1024, 768);
        Assert.AreEqual(plkScreenRule.MatchAny, rule.matchKind);
        Vector2 scale = plkCamera.RuleScale(camera, rule, 1024, 768);
        Assert.AreEqual(1.0666667f, scale.x, 1e-6f);
        Assert.AreEqual(1.0666667f, scale.y, 1e-6f);
        Assert.AreEqual(new Vector2(0f, -43f), plkCamera.RuleOffset(camera, rule, scale, 1024, 768));

        Rect visible, design;
        Matrix4x4 m = camera.BuildOrthoProjection(camera, rule, 1024, 768, true, out visible, out design);
        Camera screen = camera.engineCamera;
        float n = screen.nearClipPlane, f = screen.farClipPlane;
        float[,] expected = {
            { 0.20833333f, 0f, 0f, -1f },
            { 0f, 0.27777778f, 0f, -0.88802083f },
            { 0f, 0f, -2f / (f - n), -(f + n) / (f - n) },
            { 0f, 0f, 0f, 1f },
        };
        for (int row = 0; row < 4; row++)
        {
            for (int column = 0; column < 4; column++)
                Assert.AreEqual(expected[row, column], m[row, column], 1e-5f, "m" + row + column);
        }
        Assert.AreEqual(-0.403125f, visible.y, 1e-5f);
        Assert.AreEqual(9.6f, visible.width, 1e-5f);
        Assert.AreEqual(7.2f, visible.height, 1e-5f);
        Assert.AreEqual(new Rect(0f, 0f, 9.6f, 6.4f), design);
    }

    [Test]
    public void ACentredOriginPutsTheDesignAreaAroundZero()
    {
        plkCamera camera = DesignCamera("Centred");
        Rect visible, design;
        Matrix4x4 m = camera.BuildOrthoProjection(camera, camera.RuleFor(1024, 768), 1024, 768, true,
                                                  out visible, out design);
        Assert.AreEqual(new Rect(-4.8f, -3.2f, 9.6f, 6.4f), design);
        Assert.AreEqual(-4.8f, visible.x, 1e-5f);
        Assert.AreEqual(-3.6f, visible.y, 1e-5f);
        Assert.AreEqual(0f, m.m03, 1e-6f);
        Assert.AreEqual(0f, m.m13, 1e-6f);
    }

    [TestCase(plkScreenRule.ManualScale, 1024, 768, 2f, 2f)]
    [TestCase(plkScreenRule.MatchWidth, 1920, 1080, 2f, 2f)]
    [TestCase(plkScreenRule.MatchHeight, 1920, 1280, 2f, 2f)]
    [TestCase(plkScreenRule.FitInside, 1920, 640, 1f, 1f)]
    [TestCase(plkScreenRule.Stretch, 1920, 320, 2f, 0.5f)]
    [TestCase(plkScreenRule.FitInsideSnapped, 672, 448, 0.5f, 0.5f)]
    [TestCase(plkScreenRule.FitInsideSnapped, 2496, 1664, 2f, 2f)]
    [TestCase(plkScreenRule.FitInsideSnapped, 960, 640, 1f, 1f)]
    [TestCase(plkScreenRule.NoScale, 1920, 1280, 1f, 1f)]
    [TestCase(plkScreenRule.FillOutside, 1920, 640, 2f, 2f)]
    [TestCase(99, 1920, 640, 2f, 2f)]
    public void ScaleModes(int mode, int w, int h, float sx, float sy)
    {
        plkCamera camera = DesignCamera("Scales");
        plkScreenRule rule = new plkScreenRule();
        rule.scaleRule = mode;
        rule.fixedScale = 2f;
        Vector2 scale = plkCamera.RuleScale(camera, rule, w, h);
        Assert.AreEqual(sx, scale.x, 1e-6f);
        Assert.AreEqual(sy, scale.y, 1e-6f);
        Assert.AreEqual(Vector2.One, plkCamera.RuleScale(camera, null, w, h), "no rule");
    }

    [TestCase(plkScreenRule.MatchAspect, 1920, 1080, true)]
    [TestCase(plkScreenRule.MatchAspect, 1024, 768, false)]
    [TestCase(plkScreenRule.MatchResolution, 1024, 768, false)]
    [TestCase(plkScreenRule.MatchResolution, 1920, 1080, true)]
    [TestCase(plkScreenRule.MatchAny, 3, 7, true)]
    [TestCase(7, 1920, 1080, false)]
    public void ScreenRulesAcceptTheirScreens(int kind, int w, int h, bool accepted)
    {
        plkScreenRule rule = new plkScreenRule();
        rule.matchKind = kind;
        rule.width = 1920;
        rule.height = 1080;
        rule.aspectWide = 16f;
        rule.aspectHigh = 9f;
        Assert.AreEqual(accepted, rule.Accepts(w, h));
    }

    [Test]
    public void ZoomIsClampedAndItsInverseGuarded()
    {
        plkCamera camera = DesignCamera("Zoom");
        camera.Zoom = 0f;
        Assert.AreEqual(0.01f, camera.zoom);
        camera.ZoomOut = 0f;
        Assert.AreEqual(1000f, camera.zoom, 1e-3f);
        camera.ZoomOut = 4f;
        Assert.AreEqual(0.25f, camera.zoom);
        Assert.AreEqual(4f, camera.ZoomOut);
    }

    [Test]
    public void StoredDataOfVersionZeroIsUpgradedOnce()
    {
        plkCamera camera = DesignCamera("Old");
        camera.dataVersion = 0;
        camera.projectionSettings.pixelsPerUnit = 100f;
        camera.projectionSettings.origin = plkProjectionSettings.OriginCenter;
        camera.zoom = 2f;
        plkScreenRule any = new plkScreenRule();
        plkScreenRule exact = new plkScreenRule();
        exact.width = 1024;
        exact.height = 768;
        plkScreenRule minus = new plkScreenRule();
        minus.width = -1;
        minus.height = -1;
        camera.screenRules = new[] { any, exact, minus };
        Camera screen = camera.engineCamera;
        screen.orthographic = false;
        screen.fieldOfView = 30f;
        camera.UpgradeData();
        Assert.AreEqual(1, camera.dataVersion);
        Assert.AreEqual(1f, camera.projectionSettings.pixelsPerUnit);
        Assert.AreEqual(plkProjectionSettings.OriginBottomLeft, camera.projectionSettings.origin);
        Assert.AreEqual(plkProjectionSettings.Perspective, camera.projectionSettings.mode);
        Assert.AreEqual(60f, camera.projectionSettings.fieldOfView, 1e-4f);
        Assert.AreEqual(plkScreenRule.MatchAny, any.matchKind);
        Assert.AreEqual(plkScreenRule.MatchResolution, exact.matchKind);
        Assert.AreEqual(plkScreenRule.MatchAny, minus.matchKind);
        camera.projectionSettings.pixelsPerUnit = 100f;
        camera.UpgradeData();
        Assert.AreEqual(100f, camera.projectionSettings.pixelsPerUnit, "a second upgrade changes nothing");
    }

    [Test]
    public void SettingsComeFromTheRootOfTheChain()
    {
        plkCamera a = DesignCamera("A");
        plkCamera b = DesignCamera("B");
        plkCamera c = DesignCamera("C");
        a.SettingsFrom = a;
        Assert.AreSame(a, a.settingsSource);
        a.SettingsFrom = b;
        b.SettingsFrom = c;
        Assert.AreSame(c, a.settingsSource);
        c.SettingsFrom = a;
        plkCamera d = DesignCamera("D");
        d.SettingsFrom = a;
        Assert.AreSame(d, d.settingsSource, "a loop is cut at the asking camera");
    }

    [Test]
    public void PixelSizesFollowTheRootsSizing()
    {
        plkCamera camera = DesignCamera("Pixels");
        Assert.AreEqual(0.01f, camera.PixelSizeAt(5f), 1e-7f);
        camera.projectionSettings.sizing = plkProjectionSettings.SizingOrthoSize;
        camera.projectionSettings.orthoSize = 6.4f;
        Assert.AreEqual(0.02f, camera.PixelSizeAt(5f), 1e-7f);
        camera.projectionSettings.mode = plkProjectionSettings.Perspective;
        camera.projectionSettings.fieldOfView = 90f;
        Assert.AreEqual(2f * 320f / 640f, camera.PixelSizeAt(320f), 1e-4f);
    }

    [Test]
    public void ForLayerFindsTheFirstCameraThatDrawsTheLayer()
    {
        plkCamera ui = DesignCamera("UI");
        ui.engineCamera.cullingMask = 1 << 8;
        Assert.AreSame(ui, plkCamera.ForLayer(8));
        Assert.AreSame(ui, plkCamera.ForLayer(40), "layers wrap at 32");
        ui.engineCamera.cullingMask = 1 << 9;
        Assert.IsNull(plkCamera.ForLayer(8));
    }

    [Test]
    public void TextFitsToPixelsUnderTheToolkitCameraOfItsLayer()
    {
        plkCamera camera = DesignCamera("Text camera");
        camera.engineCamera.cullingMask = 1 << 10;
        plkFontData font = Fonts.Plain(Make("Font"));
        plkTextMesh label = Make("Label").AddComponent<plkTextMesh>();
        label.gameObject.layer = 10;
        label.font = font;
        label.scale = new Vector3(-3f, 2f, 1f);
        label.FitToPixels();
        Assert.AreEqual(new Vector3(-0.01f, 0.01f, 0.01f), label.scale);
        label.scale = new Vector3(0f, -2f, 0f);
        label.FitToPixels();
        Assert.AreEqual(new Vector3(0.01f, -0.01f, 0.01f), label.scale, "zero counts as positive");
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
        font.dataVersion = 0;
        label.FitToPixels();
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "old data version"), log.All);
    }

    [TestCase(8, -10f, -20f, 4.7f, 3.0f)]
    [TestCase(0, 10f, 0f, -4.7f, -3.2f)]
    [TestCase(4, 0f, 0f, 0f, 0f)]
    public void AViewAnchorSitsAtItsPointOfTheDesignArea(int pivot, float dx, float dy, float x, float y)
    {
        plkCamera camera = DesignCamera("Anchored camera");
        camera.designArea = new Rect(-4.8f, -3.2f, 9.6f, 6.4f);
        plkViewAnchor anchor = Make("Anchored").AddComponent<plkViewAnchor>();
        anchor.transform.localPosition = new Vector3(0f, 0f, 2f);
        anchor.targetCamera = camera.engineCamera;
        anchor.useDesignArea = true;
        anchor.pivot = pivot;
        anchor.pixelOffset = new Vector2(dx, dy);
        anchor.PlaceNow();
        Vector3 placed = anchor.transform.localPosition;
        Assert.IsTrue(new Vector3(x, y, 2f) == placed, placed.ToString());
    }

    [Test]
    public void AViewAnchorGoesByTheToolkitCamerasOwnProjection()
    {
        plkCamera root = DesignCamera("Perspective root");
        root.projectionSettings.mode = plkProjectionSettings.Perspective;
        plkCamera camera = DesignCamera("Orthographic own");
        camera.SettingsFrom = root;
        camera.designArea = new Rect(-4.8f, -3.2f, 9.6f, 6.4f);
        plkViewAnchor anchor = Make("Anchored").AddComponent<plkViewAnchor>();
        anchor.targetCamera = camera.engineCamera;
        anchor.useDesignArea = true;
        anchor.pivot = 2;
        anchor.PlaceNow();
        Assert.AreEqual(new Vector3(4.8f, -3.2f, 0f), anchor.transform.localPosition);
    }

    [TestCase(0, 6)]
    [TestCase(2, 8)]
    [TestCase(4, 4)]
    [TestCase(7, 1)]
    public void LegacyAnchorsAreNumberedFromTheUpperLeft(int legacy, int pivot)
    {
        plkViewAnchor anchor = Make("Legacy anchor").AddComponent<plkViewAnchor>();
        anchor.legacyAnchor = legacy;
        Assert.AreEqual(pivot, anchor.pivot);
        Assert.AreEqual(-1, anchor.legacyAnchor);
    }

    [Test]
    public void AClippingCameraMeasuresTheViewOfTheCameraItDrawsInto()
    {
        plkCamera root = DesignCamera("Full view");
        plkCamera inset = DesignCamera("Unparented inset");
        inset.SettingsFrom = root;
        Assert.AreSame(inset.engineCamera, inset.MeasuringCamera, "sharing settings alone");
        inset.clipToRegion = true;
        inset.clipRegion = new Vector4(100f, 50f, 200f, 100f);
        inset.ApplyProjection();
        Assert.AreSame(root.engineCamera, inset.MeasuringCamera);
        Assert.AreEqual(root.engineCamera.pixelWidth, inset.screenPixels.x);
        root.engineCamera.rect = new Rect(0f, 0f, 0.5f, 1f);
        Assert.AreSame(inset.engineCamera, inset.MeasuringCamera, "a root drawing into part of the screen");
    }

    [Test]
    public void AClippingCameraDrawsItsRegionOfTheRootsView()
    {
        plkCamera root = DesignCamera("Root");
        root.projectionSettings.origin = plkProjectionSettings.OriginBottomLeft;
        plkCamera inset = DesignCamera("Inset");
        inset.SettingsFrom = root;
        inset.clipToRegion = true;
        inset.clipRegion = new Vector4(100f, 50f, 200f, 100f);
        Rect visible, design;
        Matrix4x4 m =
            inset.BuildOrthoProjection(root, root.RuleFor(960, 640), 960, 640, true, out visible, out design);
        Rect r = inset.engineCamera.rect;
        Assert.AreEqual(100f / 960f, r.x, 1e-6f);
        Assert.AreEqual(50f / 640f, r.y, 1e-6f);
        Assert.AreEqual(200f / 960f, r.width, 1e-6f);
        Assert.AreEqual(100f / 640f, r.height, 1e-6f);
        // Design pixels 100 to 300 across and 50 to 150 up, at 100 a unit.
        Assert.AreEqual(1f, visible.x, 1e-5f);
        Assert.AreEqual(0.5f, visible.y, 1e-5f);
        Assert.AreEqual(2f, visible.width, 1e-5f);
        Assert.AreEqual(1f, visible.height, 1e-5f);
        Assert.AreEqual(1f, m.m00, 1e-5f);
        Assert.AreEqual(-2f, m.m03, 1e-5f);
        Assert.AreEqual(2f, m.m11, 1e-5f);
        Assert.AreEqual(-2f, m.m13, 1e-5f);
    }
}
}
