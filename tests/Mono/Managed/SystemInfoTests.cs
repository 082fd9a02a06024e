using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class SystemInfoTests
{
    [Test]
    public void DeviceAnswersOfEveryHandheld()
    {
        Assert.AreEqual(-1, SystemInfo.graphicsPixelFillrate);
        Assert.AreEqual(DeviceType.Handheld, SystemInfo.deviceType);
        Assert.IsTrue(SystemInfo.supportsAccelerometer);
        Assert.IsTrue(SystemInfo.supportsLocationService);
        // Without player settings, their default.
        Assert.IsTrue(Handheld.use32BitDisplayBuffer);
    }

    [Test]
    public void DeviceIdentityComesFromThePlatformSettings()
    {
        Assert.AreEqual("iPhone6,1", SystemInfo.deviceModel);
        Assert.IsTrue(SystemInfo.supportsVibration);
        Assert.AreEqual(18, (int)iPhone.generation);
        Assert.AreEqual("iPhone OS 7.1", SystemInfo.operatingSystem);
        Assert.AreEqual(32, SystemInfo.deviceUniqueIdentifier.Length);
        Assert.That(SystemInfo.processorCount, Is.GreaterThan(0));
        Assert.That(SystemInfo.systemMemorySize, Is.GreaterThan(0));
        Assert.IsNotEmpty(SystemInfo.processorType);
    }

    [Test]
    public void WithoutAGraphicsDeviceThereAreNoRenderTextures()
    {
        Assert.IsFalse(SystemInfo.supportsRenderTextures);
        Assert.AreEqual(0, SystemInfo.supportedRenderTargetCount);
        Assert.IsFalse(SystemInfo.supportsShadows);
        Assert.IsFalse(SystemInfo.supportsImageEffects);
        Assert.AreEqual(NPOTSupport.None, SystemInfo.npotSupport);
        Assert.IsNotNull(SystemInfo.graphicsDeviceName);
        Assert.IsNotNull(SystemInfo.graphicsDeviceVendor);
        Assert.IsNotNull(SystemInfo.graphicsDeviceVersion);
    }

    // The device's own record answers, its memory truncated to whole megabytes.
    [Test]
    public void TheGraphicsFiguresAreTheDetectedDevices()
    {
        EngineState.SetGraphicsDevice("Software Rasterizer", 127.9f);
        try
        {
            Assert.AreEqual("Software Rasterizer", SystemInfo.graphicsDeviceName);
            Assert.AreEqual(127, SystemInfo.graphicsMemorySize);
        }
        finally
        {
            EngineState.RestoreGraphicsDevice();
        }
    }
}
}
