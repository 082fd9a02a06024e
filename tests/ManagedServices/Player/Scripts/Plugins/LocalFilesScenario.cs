using Services.Cloud;
using VornaEngine;

// Without the cloud's document store: files in the persistent data folder, the key-value store
// still keeping values.
public class LocalFilesScenario : PluginScenario
{
    void Start()
    {
        Log("document store " + iCloudPrefs.IsDocumentStoreAvailable() + " directory " +
            Describe(iCloudBinding.DocumentsDirectory()));
        Log("identity " + Describe(iCloudBinding.UbiquityIdentityToken()));
        Log("write " + iCloudFiles.WriteText("notes.txt", "x") + " lines " +
            string.Join("|", iCloudFiles.ReadLines("notes.txt")));
        iCloudPrefs.SetInt("level", 3);
        Log("level " + iCloudPrefs.GetInt("level"));
        Finish("local files checked");
    }
}
