using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;
using Services;
using Services.Cloud;
using Services.Ombrel;
using Services.Social;
using Tavrix;

namespace VornaServices.Tests
{
// What the plug-in bindings and managers decide without their plug-in: the cloud's document
// records, the Graph client's batch bodies, records and session check, the push-registration
// URL, the image size answer, file names and the local file store.
[TestFixture]
public class PluginRecordsTests
{
    [Test]
    public void ADocumentListSkipsWhatIsNoDocumentAndAMalformedListIsNone()
    {
        Assert.IsNull(iCloudManager.iCloudDocument.FromJson("[{"));
        Assert.IsNull(iCloudManager.iCloudDocument.FromJson("{\"filename\":\"a\"}"));
        Assert.AreEqual(0, iCloudManager.iCloudDocument.FromJson("[]").Count);

        List<iCloudManager.iCloudDocument> documents = iCloudManager.iCloudDocument.FromJson(
            "[{\"filename\":\"a.txt\",\"isDownloaded\":true,\"contentChangedDate\":1.5}, 7, null, [1]," +
            " {\"filename\":\"b.txt\",\"isDownloaded\":2}, {\"isDownloaded\":\"perhaps\"}, {}]");
        Assert.AreEqual(3, documents.Count);
        Assert.AreEqual("a.txt", documents[0].Filename);
        Assert.IsTrue(documents[0].IsDownloaded);
        Assert.AreEqual(new DateTime(1970, 1, 1, 0, 0, 1, 500, DateTimeKind.Utc),
                        documents[0].ContentChangedDate);
        Assert.IsTrue(documents[1].IsDownloaded);
        // Without a change date the zero date-time, not 1970.
        Assert.AreEqual(default(DateTime), documents[1].ContentChangedDate);
        Assert.IsNull(documents[2].Filename);
        Assert.IsFalse(documents[2].IsDownloaded);
    }

    [Test]
    public void ABatchEntryEscapesItsBodyAndHasNoneWithoutParameters()
    {
        FacebookBatchRequest post = new FacebookBatchRequest("me/feed", "post");
        post.AddParameter("a", "1");
        post.AddParameter("b", "2");
        Dictionary<string, object> entry = post.ToDictionary();
        Assert.AreEqual("POST", entry["method"]);
        Assert.AreEqual("me/feed", entry["relative_url"]);
        Assert.AreEqual("a=1&b=2", entry["body"]);

        FacebookBatchRequest injected = new FacebookBatchRequest("me/feed", "POST");
        injected.AddParameter("message", "x&access_token=stolen");
        injected.AddParameter("k=v", "");
        StringAssert.DoesNotContain("&access_token=", (string)injected.ToDictionary()["body"]);
        Assert.AreEqual(2, ((string)injected.ToDictionary()["body"]).Split('&').Length);

        Assert.IsFalse(new FacebookBatchRequest("me", "get").ToDictionary().ContainsKey("body"));
    }

    [Test]
    public void RecordsKeepTheirDefaultsForKeysTheReplyLacks()
    {
        object reply = JsonFacade.Decode("{\"id\":\"42\",\"unknown\":1,\"location\":{\"name\":\"Here\"}}");
        FacebookMeResult me = JsonFacade.DecodeAs<FacebookMeResult>(reply);
        Assert.AreEqual("42", me.id);
        Assert.IsNull(me.name);
        Assert.AreEqual("Here", me.location.name);
        Assert.IsNull(me.hometown);
        StringAssert.Contains("\"id\": \"42\"", me.ToString());

        FacebookFriendsResult friends =
            JsonFacade.DecodeAs<FacebookFriendsResult>(JsonFacade.Decode("{\"paging\":{}}"));
        Assert.IsNotNull(friends.data);
        Assert.AreEqual(0, friends.data.Count);
        friends = JsonFacade.DecodeAs<FacebookFriendsResult>(
            JsonFacade.Decode("{\"data\":[{\"id\":\"1\",\"name\":\"Bo\"}]}"));
        Assert.AreEqual("Bo", friends.data[0].name);
    }

    [Test]
    public void WithoutTheBindingNoSessionIsValidUnlessTheCheckIsOff()
    {
        FacebookGraphClient client = FacebookGraphClient.Instance;
        string bindingName = FacebookGraphClient.BindingTypeName;
        try
        {
            FacebookGraphClient.BindingTypeName = "NoSuchBinding";
            client.UseBindingSessionCheck = true;
            Assert.IsFalse(client.IsSessionValid());
            client.UseBindingSessionCheck = false;
            Assert.IsTrue(client.IsSessionValid());
        }
        finally
        {
            FacebookGraphClient.BindingTypeName = bindingName;
            client.UseBindingSessionCheck = true;
        }
    }

    [Test]
    public void ThePushRegistrationUrlEscapesEveryValue()
    {
        const string format = "http://127.0.0.1/push?app={0}&device={1}&token={2}";
        Assert.AreEqual("http://127.0.0.1/push?app=a&device=d&token=ff",
                        PushRegistrationUrl.Build(format, "a", "d", "ff", null));
        Assert.AreEqual("http://127.0.0.1/push?app=a&device=d&token=ff",
                        PushRegistrationUrl.Build(format, "a", "d", "ff", new string[0]));
        string url = PushRegistrationUrl.Build(format, "a&x=1", "d", "ff", new[] { "one two", "b,c&d=e" });
        StringAssert.DoesNotContain("&x=", url);
        StringAssert.DoesNotContain("&d=", url);
        StringAssert.EndsWith("&tags=one+two,b%2cc%26d%3de", url.ToLowerInvariant());
        Assert.Throws<FormatException>(() => PushRegistrationUrl.Build("{3}", "a", "d", "ff", null));
    }

    [TestCase("12,34", 12f, 34f)]
    [TestCase("0,0", 0f, 0f)]
    [TestCase("12", 0f, 0f)]
    [TestCase("1,2,3", 0f, 0f)]
    [TestCase("a,b", 0f, 0f)]
    [TestCase(null, 0f, 0f)]
    public void TheImageSizeAnswerIsTwoNumbersOrNothing(string answer, float width, float height)
    {
        VornaEngine.Vector2 size = OmbrelBinding.ParseImageSize(answer);
        Assert.AreEqual(width, size.x);
        Assert.AreEqual(height, size.y);
    }

    [TestCase("notes.txt", true)]
    [TestCase("shots/a.png", true)]
    [TestCase("..notes", true)]
    [TestCase("", false)]
    [TestCase(null, false)]
    [TestCase("/etc/passwd", false)]
    [TestCase("../up.txt", false)]
    [TestCase("a/../../b", false)]
    [TestCase("a\\..\\b", false)]
    [TestCase("..", false)]
    public void FileNamesStayInsideTheirFolder(string name, bool safe)
    {
        Assert.AreEqual(safe, PluginPlatform.IsSafeRelativeName(name));
    }

    [Test]
    public void TheLocalStoreReadsLinesAsWrittenAndRefusesNamesOutsideItsFolder()
    {
        string folder = Path.Combine(Path.GetTempPath(), "vorna-files-" + Guid.NewGuid().ToString("N"));
        string outside = folder + "-outside.txt";
        LocalFileStore store = new LocalFileStore(folder);
        try
        {
            Assert.IsNull(store.ReadLines("missing.txt"));
            Assert.IsNull(store.ReadBytes("missing.txt"));
            Assert.IsTrue(store.Delete("missing.txt"));
            Assert.AreEqual(0, store.ListFiles().Length);

            string[][] cases = { new[] { "x", "x" }, new[] { "a\r\nb", "a", "b" },
                                 new[] { "a\rb\nc\n", "a", "b", "c" },
                                 new[] {
                                     "",
                                 },
                                 new[] { "a\n\nb", "a", "", "b" } };
            foreach (string[] row in cases)
            {
                Assert.IsTrue(store.WriteText("lines.txt", row[0]));
                CollectionAssert.AreEqual(new List<string>(row).GetRange(1, row.Length - 1),
                                          store.ReadLines("lines.txt"), row[0]);
            }
            // UTF-8 without a byte-order mark.
            Assert.IsTrue(store.WriteText("lines.txt", "é"));
            Assert.AreEqual(new byte[] { 0xc3, 0xa9 }, File.ReadAllBytes(Path.Combine(folder, "lines.txt")));
            File.WriteAllBytes(Path.Combine(folder, "marked.txt"), Encoding.Unicode.GetPreamble());
            File.AppendAllText(Path.Combine(folder, "marked.txt"), "é\nz", Encoding.Unicode);
            CollectionAssert.AreEqual(new[] { "é", "z" }, store.ReadLines("marked.txt"));

            Assert.IsTrue(store.WriteBytes("sub/data.bin", new byte[] { 9 }));
            Assert.AreEqual(new byte[] { 9 }, store.ReadBytes("sub/data.bin"));
            Assert.IsTrue(store.Exists("sub/data.bin"));
            Assert.AreEqual(2, store.ListFiles().Length);

            Assert.IsFalse(store.WriteText("../" + Path.GetFileName(outside), "escaped"));
            Assert.IsFalse(store.WriteBytes(outside, new byte[1]));
            Assert.IsFalse(File.Exists(outside));
            File.WriteAllText(outside, "outside");
            Assert.IsNull(store.ReadLines("../" + Path.GetFileName(outside)));
            Assert.IsNull(store.ReadBytes(outside));
            Assert.IsFalse(store.Exists("../" + Path.GetFileName(outside)));
            Assert.IsFalse(store.Delete("../" + Path.GetFileName(outside)));
            Assert.IsTrue(File.Exists(outside));
        }
        finally
        {
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
            File.Delete(outside);
        }
    }
}
}
