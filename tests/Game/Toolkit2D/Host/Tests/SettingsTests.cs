using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The toolkit settings without a stored asset, and the pixel scaler.
[TestFixture]
public class SettingsTests : SpriteFixture
{
    [Test]
    public void WithoutAStoredAssetOneSettingsInstanceIsMadeWithTheDefaultScales()
    {
        plkToolkitSettings shared = plkToolkitSettings.Shared;
        Assert.IsNotNull(shared);
        Assert.AreEqual(shared, plkToolkitSettings.Shared);
        Assert.AreEqual(shared, plkToolkitSettings.SharedIfPresent);
        Assert.AreEqual(3, shared.platformScales.Length);
        Assert.AreEqual(2f, plkToolkitSettings.FindPlatformScale(GameNames.PlatformScale2x).scale);
        Assert.AreEqual(4f, plkToolkitSettings.FindPlatformScale(GameNames.PlatformScale4x).scale);
        Assert.IsNull(plkToolkitSettings.FindPlatformScale("8x"));
        Assert.IsNull(plkToolkitSettings.LoadByKey("nothing-here", typeof(plkSpriteCollectionData)));
        Assert.IsNull(plkToolkitSettings.LoadByName("unlisted", typeof(plkSpriteCollectionData)));
    }

    [Test]
    public void ThePlatformNameIsTheGamesToSet()
    {
        string before = plkToolkitSettings.ActivePlatform;
        Assert.AreEqual("", before);
        plkToolkitSettings.ActivePlatform = "tablet";
        Assert.AreEqual("tablet", plkToolkitSettings.ActivePlatform);
        plkToolkitSettings.ActivePlatform = before;
    }

    [TestCase(90f, -10f, 10f)]
    [TestCase(90f, 0f, 0f)]
    [TestCase(60f, 3f, 1.7320508f)]
    public void APerspectiveScaleIsTheHalfAngleTangentTimesTheDepth(float fov, float depth, float expected)
    {
        Assert.AreEqual(expected, plkPixelScaler.CalculateScaleForPerspectiveCamera(fov, depth), 1e-5f);
    }

    [Test]
    public void APixelScalerFollowsItsCamera()
    {
        Assert.IsNull(plkPixelScaler.Instance, "none in the scene");
        GameObject eye = Make("Eye");
        Camera camera = eye.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5f;
        plkPixelScaler scaler = eye.AddComponent<plkPixelScaler>();
        Assert.AreEqual(scaler, plkPixelScaler.Instance);
        Assert.AreEqual(5f, scaler.scaleAtOrigin, 1e-5f);
        Assert.AreEqual(0f, scaler.scalePerDepth);
        Assert.IsTrue(scaler.CameraIsOrthographic);

        camera.orthographic = false;
        camera.fieldOfView = 90f;
        eye.transform.position = new Vector3(0f, 0f, -10f);
        scaler.Refresh();
        Assert.AreEqual(10f, scaler.scaleAtOrigin, 1e-4f);
        Assert.AreEqual(1f, scaler.scalePerDepth, 1e-5f);
    }
}
}
