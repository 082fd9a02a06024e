using NUnit.Framework;

namespace VornaEngine.Tests
{
// What the rotation calls report through the log.
[TestFixture]
public class QuaternionBindingTests
{
    [TearDown]
    public void StopCapture()
    {
        EngineState.StopLogCapture();
    }

    [Test]
    public void AZeroViewingVectorIsLoggedAsAPlainMessage()
    {
        EngineState.StartLogCapture();
        Assert.IsTrue(Quaternion.Identity.Equals(Quaternion.LookRotation(Vector3.Zero, Vector3.Up)));
        CollectionAssert.AreEqual(new[] { "Look rotation viewing vector is zero" },
                                  EngineState.LoggedMessages());
        CollectionAssert.AreEqual(new[] { 4 }, EngineState.LoggedModes());
    }

    [Test]
    public void AParallelUpVectorStillTurnsOntoForward()
    {
        EngineState.StartLogCapture();
        Quaternion look = Quaternion.LookRotation(Vector3.Up, Vector3.Up);
        Vector3 forward = Quaternion.MultiplyVector(look, Vector3.Forward);
        Assert.AreEqual(1f, forward.y, 1e-6f);
        Assert.AreEqual(0, EngineState.LoggedMessages().Length);
    }
}
}
