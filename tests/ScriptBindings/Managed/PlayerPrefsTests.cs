using System.IO;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class PlayerPrefsTests
{
    [SetUp]
    public void FreshStore()
    {
        Native.UseMemoryPrefs();
    }

    [TearDown]
    public void Restore()
    {
        Native.RestorePrefs();
    }

    // Defaults 7, 1.5 and "default" show where the stored kind does not match the getter.
    [TestCase("int", 3, 1.5f, "default")]
    [TestCase("float", 7, 0.5f, "default")]
    [TestCase("string", 7, 1.5f, "text")]
    [TestCase("missing", 7, 1.5f, "default")]
    public void EachKindReadsOnlyAsItself(string key, int asInt, float asFloat, string asString)
    {
        PlayerPrefs.SetInt("int", 3);
        PlayerPrefs.SetFloat("float", 0.5f);
        PlayerPrefs.SetString("string", "text");
        Assert.AreEqual(asInt, PlayerPrefs.GetInt(key, 7));
        Assert.AreEqual(asFloat, PlayerPrefs.GetFloat(key, 1.5f));
        Assert.AreEqual(asString, PlayerPrefs.GetString(key, "default"));
    }

    [Test]
    public void AnotherKindUnderTheSameKeyReplacesTheValue()
    {
        PlayerPrefs.SetInt("k", 3);
        PlayerPrefs.SetString("k", "now text");
        Assert.AreEqual(-1, PlayerPrefs.GetInt("k", -1));
        Assert.AreEqual("now text", PlayerPrefs.GetString("k"));
    }

    [Test]
    public void OneArgumentGettersDefaultToZeroAndEmpty()
    {
        Assert.AreEqual(0, PlayerPrefs.GetInt("missing"));
        Assert.AreEqual(0f, PlayerPrefs.GetFloat("missing"));
        Assert.AreEqual("", PlayerPrefs.GetString("missing"));
        // A null default crosses as the empty text.
        Assert.AreEqual("", PlayerPrefs.GetString("missing", null));
    }

    [Test]
    public void AtSignsBecomeUnderscoresBeforeTheStore()
    {
        PlayerPrefs.SetInt("score@level@1", 5);
        Assert.AreEqual(5, PlayerPrefs.GetInt("score_level_1"));
        Assert.AreEqual(5, PlayerPrefs.GetInt("score@level_1"));
        Assert.IsTrue(PlayerPrefs.HasKey("score@level@1"));
        Assert.IsTrue(PlayerPrefs.HasKey("score_level_1"));
        Assert.IsTrue(Native.StoreHasKey("score_level_1"));
        Assert.IsFalse(Native.StoreHasKey("score@level@1"));
    }

    [Test]
    public void TextsKeepEveryCharacter()
    {
        string key = "名前 ✓";
        string value = "Zoë — 值 \U0001F600";
        PlayerPrefs.SetString(key, value);
        Assert.AreEqual(value, PlayerPrefs.GetString(key));
        Assert.IsTrue(PlayerPrefs.HasKey(key));
    }

    [Test]
    public void DeleteKeyAndDeleteAll()
    {
        PlayerPrefs.SetInt("a", 1);
        PlayerPrefs.SetInt("b", 2);
        PlayerPrefs.SetInt("VornaGraphicsQuality", 3);
        PlayerPrefs.DeleteKey("a");
        PlayerPrefs.DeleteKey("never there");
        Assert.IsFalse(PlayerPrefs.HasKey("a"));
        Assert.IsTrue(PlayerPrefs.HasKey("b"));
        PlayerPrefs.DeleteAll();
        Assert.IsFalse(PlayerPrefs.HasKey("b"));
        Assert.IsFalse(PlayerPrefs.HasKey("VornaGraphicsQuality"));
    }

    [Test]
    public void SaveWritesTheFile()
    {
        string folder =
            Path.Combine(Path.GetTempPath(), "vorna-prefs-" + System.Guid.NewGuid().ToString("N"));
        string path = Path.Combine(folder, "Library/Preferences/test.prefs");
        try
        {
            Native.UseFilePrefs(path);
            PlayerPrefs.SetInt("level", 4);
            Assert.AreEqual(-1, Native.ReadIntFromFile(path, "level", -1));
            PlayerPrefs.Save();
            Assert.AreEqual(4, Native.ReadIntFromFile(path, "level", -1));
            PlayerPrefs.DeleteAll();
            PlayerPrefs.Save();
            Assert.AreEqual(-1, Native.ReadIntFromFile(path, "level", -1));
        }
        finally
        {
            Native.RestorePrefs();
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
        }
    }

    // The file store refuses a value that would make its file larger than a load reads: the
    // setter throws, and the keys already saved stay whole on disk.
    [Test]
    public void AValueTooLargeToSaveThrowsAndTheFileStaysWhole()
    {
        string folder =
            Path.Combine(Path.GetTempPath(), "vorna-prefs-" + System.Guid.NewGuid().ToString("N"));
        string path = Path.Combine(folder, "Library/Preferences/test.prefs");
        try
        {
            Native.UseFilePrefs(path);
            PlayerPrefs.SetInt("level", 4);
            Native.BeginLogCapture();
            bool after = false;
            Assert.Throws<PlayerPrefsException>(() =>
                                                {
                                                    PlayerPrefs.SetString("big", new string('x', 20 << 20));
                                                    after = true;
                                                });
            StringAssert.Contains("Preference 'big' was not set", Native.EndLogCapture());
            Assert.IsFalse(after);
            Assert.IsFalse(PlayerPrefs.HasKey("big"));
            PlayerPrefs.Save();
            Assert.AreEqual(4, Native.ReadIntFromFile(path, "level", -1));
        }
        finally
        {
            Native.RestorePrefs();
            if (Directory.Exists(folder))
                Directory.Delete(folder, true);
        }
    }
}
}
