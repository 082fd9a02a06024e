using NUnit.Framework;
using VornaEngine;

namespace Game.FlowTests
{
[TestFixture]
public class CloudPrefsTests
{
    FakeCloud cloud;

    [SetUp]
    public void Start()
    {
        cloud = FakeCloud.Install();
    }

    [TearDown]
    public void Stop()
    {
        CloudPrefs.Cloud = null;
        PlayerPrefs.DeleteAll();
    }

    // Where the value lives: in the cloud only (written by another device), on the device only
    // (the cloud never saw the key), in both with different values, in neither.
    [TestCase(true, false, 5)]
    [TestCase(false, true, 3)]
    [TestCase(true, true, 5)]
    [TestCase(false, false, 7)]
    public void ReadsPreferTheCloudThenTheDeviceThenTheDefault(bool inCloud, bool onDevice, int expected)
    {
        if (inCloud)
        {
            cloud.PutCloudOnly("i", 5);
            cloud.PutCloudOnly("f", 5.5f);
            cloud.PutCloudOnly("s", "cloud");
        }
        if (onDevice)
        {
            PlayerPrefs.SetInt("i", 3);
            PlayerPrefs.SetFloat("f", 3.5f);
            PlayerPrefs.SetString("s", "device");
        }
        Assert.AreEqual(expected, CloudPrefs.GetInt("i", 7));
        Assert.AreEqual(expected + 0.5f, CloudPrefs.GetFloat("f", 7.5f));
        Assert.AreEqual(inCloud    ? "cloud"
                        : onDevice ? "device"
                                   : "given",
                        CloudPrefs.GetString("s", "given"));
        Assert.AreEqual(inCloud, CloudPrefs.HasKey("i"));
    }

    [Test]
    public void WritesReachBothStoresAndDeleteLeavesTheDefault()
    {
        CloudPrefs.SetInt("k", 4);
        Assert.AreEqual(4, cloud.GetInt("k"));
        Assert.AreEqual(4, PlayerPrefs.GetInt("k"));
        CloudPrefs.DeleteKey("k");
        Assert.AreEqual(7, CloudPrefs.GetInt("k", 7));
        CloudPrefs.SetString("a", "x");
        CloudPrefs.DeleteAll();
        Assert.AreEqual("d", CloudPrefs.GetString("a", "d"));
    }
}
}
