using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using Services.Cloud;
using Tavrix;
using VornaEngine;

// The cloud mirror over the stand-in's stores: values written to both stores and read back, an
// edit of the cloud's file from outside reaching the change event, a DeleteAll that leaves the
// preferences it did not write, and the document store with its refused names and the files
// the plug-in does not take.
public class CloudScenario : PluginScenario
{
    IEnumerator Start()
    {
        timeLimit = 30f;
        iCloudManager.KeyValueStoreDidChangeEvent += keys => Event("KeyValueStoreDidChange", keys);
        iCloudManager.UbiquityIdentityDidChangeEvent += () => Event("UbiquityIdentityDidChange");
        iCloudManager.EntitlementsMissingEvent += () => Event("EntitlementsMissing");
        iCloudManager.DocumentStoreUpdatedEvent += documents =>
            Event("DocumentStoreUpdated",
                  string.Join(" ", documents.Select(document => document.ToString()).ToArray()));

        Log("document store " + iCloudPrefs.IsDocumentStoreAvailable());
        PlayerPrefs.SetInt("Foreign", 7);
        iCloudPrefs.SetFloat("volume", 13.68f);
        Log("float cloud " + (iCloudPrefs.GetFloat("volume") == 13.68f) + " prefs " +
            (PlayerPrefs.GetFloat("volume") == 13.68f));
        iCloudPrefs.SetInt("level", 5);
        iCloudPrefs.SetString("name", "Ada");
        iCloudPrefs.SetBool("sound", true);
        iCloudPrefs.SetBool("music", false);
        iCloudPrefs.SetDictionary(
            "progress", new Dictionary<string, object> { { "stars", new List<object> { 1L, 2L } } });
        Log("read " + iCloudPrefs.GetInt("level") + " " + iCloudPrefs.GetString("name") + " " +
            iCloudPrefs.GetBool("sound") + " " + iCloudPrefs.GetBool("music") + " " +
            Describe(iCloudPrefs.GetDictionary("progress")));
        Log("prefs " + PlayerPrefs.GetInt("level") + " " + PlayerPrefs.GetString("name") + " " +
            PlayerPrefs.GetInt("sound") + " " + PlayerPrefs.GetInt("music") + " " +
            PlayerPrefs.HasKey("progress"));
        Log("keys " + Describe(iCloudPrefs.AllKeys()));
        iCloudPrefs.DeleteKey("name");
        Log("deleted " + iCloudPrefs.HasKey("name") + " " + PlayerPrefs.HasKey("name"));
        Log("absent " + Describe(iCloudBinding.StringForKey("name")) + " " +
            Describe(iCloudBinding.DictionaryForKey("name")) + " " + iCloudBinding.DoubleForKey("name") +
            " " + iCloudBinding.IntForKey("name"));
        Log("identity " + iCloudBinding.UbiquityIdentityToken());
        Log("synchronized " + iCloudPrefs.Synchronize());

        // The cloud's server changes two values.
        string storePath = Path.Combine(Setting("VORNA_CLOUD_FOLDER"), "KeyValueStore.json");
        IDictionary<string, object> stored = File.ReadAllText(storePath).DictionaryFromJson();
        stored["level"] = 9L;
        stored["fromServer"] = "hello";
        File.WriteAllText(storePath, JsonFacade.Encode(stored));
        yield return WaitForEvent("KeyValueStoreDidChange");
        Log("after the change " + iCloudPrefs.GetInt("level") + " " + iCloudPrefs.GetString("fromServer"));

        iCloudPrefs.DeleteAll();
        Log("after DeleteAll cloud " + Describe(iCloudPrefs.AllKeys()) + " foreign " +
            PlayerPrefs.GetInt("Foreign") + " own " + PlayerPrefs.HasKey("volume") +
            PlayerPrefs.HasKey("level") + PlayerPrefs.HasKey("sound") + " list " +
            PlayerPrefs.HasKey(iCloudPrefs.WrittenKeysKey));

        yield return StartCoroutine(Documents());
        yield return WaitForEvent("EntitlementsMissing");
        Finish("cloud checked");
    }

    IEnumerator Documents()
    {
        Log("new file " + iCloudFiles.WriteText("notes.txt", "x"));
        Log("again " + iCloudFiles.WriteText("notes.txt", "y\r\nz") + " lines " +
            string.Join("|", iCloudFiles.ReadLines("notes.txt")));
        Log("cloud " + iCloudBinding.IsFileInCloud("notes.txt") + " downloaded " +
            iCloudBinding.IsFileDownloaded("notes.txt") + " local " +
            File.Exists(Path.Combine(Application.persistentDataPath, "notes.txt")));
        iCloudBinding.EvictFile("notes.txt");
        Log("evicted in cloud " + iCloudBinding.IsFileInCloud("notes.txt") + " downloaded " +
            iCloudBinding.IsFileDownloaded("notes.txt") + " then " +
            iCloudBinding.IsFileDownloaded("notes.txt"));
        Log("bytes " + iCloudFiles.WriteBytes("data.bin", new byte[] { 1, 2 }) + " " +
            iCloudFiles.ReadBytes("data.bin").Length);

        // Local data of the same name is never moved into the cloud.
        string local = Path.Combine(Application.persistentDataPath, "local.dat");
        File.WriteAllText(local, "mine");
        Log("collision " + iCloudFiles.WriteText("local.dat", "cloud") + " kept " + File.ReadAllText(local));
        Log("escape " + iCloudFiles.WriteText("../escape.txt", "x") + " " +
            iCloudFiles.WriteBytes("/tmp/rooted.bin", new byte[1]) + " " +
            Describe(iCloudFiles.ReadLines("../../etc/hostname")) + " " + iCloudFiles.Exists("../notes.txt"));
        Log("missing " + Describe(iCloudFiles.ReadLines("missing.txt")) + " delete " +
            iCloudFiles.Delete("missing.txt") + " " + iCloudFiles.Delete("nofolder/missing.txt"));
        Log("listed " +
            string.Join(" ",
                        iCloudFiles.ListFiles().Select(Path.GetFileName).OrderBy(name => name).ToArray()));
        // A new file the plug-in does not take stays local, the store's own to replace and delete;
        // a name with a folder part, which the plug-in never takes, writes nothing.
        iCloudBinding.EvictFile("data.bin");
        string leftover = Path.Combine(Application.persistentDataPath, "data.bin");
        Log("not taken " + iCloudFiles.WriteText("data.bin", "one") + " " +
            iCloudFiles.WriteText("data.bin", "two") + " left " + File.ReadAllText(leftover));
        Log("leftover deleted " + iCloudFiles.Delete("data.bin") + " " + File.Exists(leftover));
        Log("folder part " + iCloudFiles.WriteText("sub/x.txt", "x") + " " +
            iCloudFiles.WriteBytes("sub/x.txt", new byte[1]) + " local " +
            Directory.Exists(Path.Combine(Application.persistentDataPath, "sub")));
        Log("add missing " + iCloudBinding.AddFile("missing.txt") + " add escape " +
            iCloudBinding.AddFile("../local.dat"));
        yield return WaitForEvent("DocumentStoreUpdated", 5);
    }
}
