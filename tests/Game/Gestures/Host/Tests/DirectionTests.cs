using NUnit.Framework;
using VornaEngine;

namespace GesturesTests
{
using Gestures;

public class DirectionTests
{
    [TestCase(1f, 0f, 1f, CompassDirection.Right)]
    [TestCase(0f, 1f, 1f, CompassDirection.Up)]
    [TestCase(-1f, -1f, 1f, CompassDirection.DownLeft)]
    [TestCase(1f, -1f, 1f, CompassDirection.DownRight)]
    [TestCase(-1f, 0f, 1f, CompassDirection.Left)]
    [TestCase(-1f, 1f, 1f, CompassDirection.UpLeft)]
    [TestCase(0f, -1f, 1f, CompassDirection.Down)]
    // atan2 of zeros is 0.
    [TestCase(0f, 0f, 1f, CompassDirection.Right)]
    // Above the 337.5 fold: Right; below it: Down-right.
    [TestCase(0.95f, -0.3f, 1f, CompassDirection.Right)]
    [TestCase(0.9f, -0.4f, 1f, CompassDirection.DownRight)]
    // 30 degrees with tolerance 0.5 lies outside 0 +- 11.25 and 45 +- 11.25.
    [TestCase(0.8660254f, 0.5f, 0.5f, CompassDirection.None)]
    [TestCase(0.9848077f, 0.1736482f, 0.5f, CompassDirection.Right)]
    [TestCase(0.8660254f, 0.5f, 1f, CompassDirection.UpRight)]
    // A tolerance of 0 still classifies an exact sector centre; above 1 counts as 1.
    [TestCase(0f, 1f, 0f, CompassDirection.Up)]
    [TestCase(0.8660254f, 0.5f, 0f, CompassDirection.None)]
    [TestCase(0.8660254f, 0.5f, 3f, CompassDirection.UpRight)]
    public void GetDirectionClassifiesBySector(float x, float y, float tolerance, CompassDirection expected)
    {
        Assert.AreEqual(expected, Touchwise.GetDirection(new Vector2(x, y), tolerance));
    }

    [Test]
    public void ABoundaryAngleBelongsToTheLowerSector()
    {
        // 22.5 degrees exactly, as the classifier computes it.
        float radians = 22.5f / 57.29578f;
        Vector2 boundary = new Vector2(Mathf.Cos(radians), Mathf.Sin(radians));
        float angle = Mathf.Atan2(boundary.y, boundary.x) * 57.29578f;
        CompassDirection expected = angle <= 22.5f ? CompassDirection.Right : CompassDirection.UpRight;
        Assert.AreEqual(expected, Touchwise.GetDirection(boundary));
        Assert.AreEqual(CompassDirection.Up, Touchwise.GetDirection(new Vector2(0f, 5f)),
                        "the one-argument form");
    }

    [TestCase(-30f, 330f)]
    [TestCase(720f, 0f)]
    [TestCase(0f, 0f)]
    [TestCase(359.5f, 359.5f)]
    [TestCase(-360f, 0f)]
    [TestCase(-721f, 359f)]
    [TestCase(405f, 45f)]
    public void NormalizeAngle360FoldsIntoOneTurn(float degrees, float expected)
    {
        Assert.AreEqual(expected, Touchwise.NormalizeAngle360(degrees), 1e-4f);
    }

    [TestCase(1f, 0f, 0f, 1f, 1.5707964f)]
    [TestCase(0f, 1f, 1f, 0f, -1.5707964f)]
    [TestCase(2f, 0f, -3f, 0f, 3.1415927f)]
    [TestCase(1f, 1f, 5f, 5f, 0f)]
    public void SignedAngleIsCounterClockwisePositive(float fx, float fy, float tx, float ty, float expected)
    {
        Assert.AreEqual(expected, Touchwise.SignedAngle(new Vector2(fx, fy), new Vector2(tx, ty)), 1e-6f);
    }
}
}
