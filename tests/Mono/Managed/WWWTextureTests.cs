using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class WWWTextureTests
{
    // A 2 x 3 RGBA image.
    const string PngHex =
        "89504e470d0a1a0a0000000d4948445200000002000000030806000000b9eade810000001149444154789c63f8cfc0" +
        "f01f8419301800a1790bf54dc49a070000000049454e44ae426082";

    string server;

    [SetUp]
    public void Start()
    {
        server = WWWCalls.StartServer();
    }

    [TearDown]
    public void Stop()
    {
        WWWCalls.StopServer();
    }

    static WWW Finished(WWW www)
    {
        for (int frame = 0; frame < 1000 && !www.isDone; frame++)
            WWWCalls.DeliverReports();
        Assert.IsTrue(www.isDone, "the download did not end");
        return www;
    }

    [Test]
    public void AnImageBodyBecomesATexture()
    {
        using (WWW www = Finished(new WWW(server + "/content?type=image/png&hex=" + PngHex)))
        {
            Texture2D texture = www.texture;
            Assert.IsNotNull(texture);
            Assert.AreEqual("2x3", WWWCalls.TextureSize(texture));
            Assert.IsTrue(WWWCalls.ReadAllowed(texture));
            Assert.AreNotSame(texture, www.GetTexture(true));
        }
    }

    [Test]
    public void ATextureFromARefusedDownloadStopsScreenReads()
    {
        Texture2D target = new Texture2D(4, 4);
        try
        {
            using (WWW www = Finished(new WWW(server + "/content?type=image/png&hex=" + PngHex)))
            {
                WWWCalls.RefuseCrossDomain(www);
                Assert.Throws<System.Security.SecurityException>(() =>
                                                                 { byte[] bytes = www.bytes; });
                Texture2D texture = www.texture;
                Assert.AreEqual("2x3", WWWCalls.TextureSize(texture));
                Assert.IsFalse(WWWCalls.ReadAllowed(texture));
            }
            // Even into a readable texture of the script's own.
            Assert.Throws<System.Security.SecurityException>(
                () => target.ReadPixels(new Rect(0, 0, 4, 4), 0, 0));
        }
        finally
        {
            WWWCalls.AllowScreenReads();
            Object.DestroyImmediate(target);
        }
    }

    [Test]
    public void BytesThatAreNoImageOrNotThereYetGiveTheErrorImage()
    {
        ScriptComponentCalls.BeginLogCapture();
        using (WWW www = Finished(new WWW(server + "/files/greeting.txt")))
            Assert.AreEqual("8x8", WWWCalls.TextureSize(www.texture));
        using (WWW www = new WWW(server + "/files/greeting.txt?chunk=2&delay=50"))
            Assert.AreEqual("8x8", WWWCalls.TextureSize(www.texture));
        ScriptComponentCalls.EndLogCapture();
    }
}
}
