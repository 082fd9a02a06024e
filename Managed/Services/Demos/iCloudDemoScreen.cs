using System.Collections.Generic;
using System.Globalization;
using Tavrix;
using VornaEngine;

namespace Services.Cloud
{
// The cloud plug-in: the key-value mirror on the left (each value under its own key), the
// document store on the right. The last screen of its bundle: no corner button.
public class iCloudDemoScreen : DemoScreenBase
{
    public const string FileNameFormat = "demo-document-{0}.txt";
    const string IntKey = "demo-int";
    const string TextKey = "demo-text";
    const string BoolKey = "demo-bool";
    const string FloatKey = "demo-float";
    const string DictionaryKey = "demo-dictionary";
    const string IntPrefix = "icloud int: ";
    const string TextPrefix = "icloud text: ";
    const string BoolPrefix = "icloud bool: ";
    const string FloatPrefix = "icloud float: ";
    const string WritePrefix = "icloud file written: ";

    public string currentFileName = string.Format(CultureInfo.InvariantCulture, FileNameFormat, 0);

    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Synchronize"))
            Debug.Log("icloud synchronized: " + iCloudPrefs.Synchronize());
        if (GUIAutoLayout.Button("Identity Token"))
            Debug.Log("icloud identity token: " + iCloudBinding.UbiquityIdentityToken());
        if (GUIAutoLayout.Button("Set Int"))
        {
            iCloudPrefs.SetInt(IntKey, 29);
            LogInt();
        }
        if (GUIAutoLayout.Button("Set String"))
        {
            iCloudPrefs.SetString(TextKey, "a text from the demo");
            LogString();
        }
        if (GUIAutoLayout.Button("Set Bool"))
        {
            iCloudPrefs.SetBool(BoolKey, true);
            LogBool();
        }
        if (GUIAutoLayout.Button("Set Float"))
        {
            iCloudPrefs.SetFloat(FloatKey, 13.68f);
            LogFloat();
        }
        if (GUIAutoLayout.Button("Set Dictionary"))
        {
            iCloudPrefs.SetDictionary(DictionaryKey, new Dictionary<string, object> {
                { "demo-number", 25.5f }, { "demo-name", "the demo" }, { "demo-count", 16 }
            });
            ObjectLogger.Log(iCloudPrefs.GetDictionary(DictionaryKey));
        }
        if (GUIAutoLayout.Button("Read All"))
        {
            LogInt();
            LogString();
            LogBool();
            ObjectLogger.Log(iCloudPrefs.GetDictionary(DictionaryKey));
            LogFloat();
        }
        if (GUIAutoLayout.Button("Delete All"))
            iCloudPrefs.DeleteAll();
        CloseColumn(true);

        if (GUIAutoLayout.Button("Document Store Available?"))
            Debug.Log("icloud document store available: " + iCloudPrefs.IsDocumentStoreAvailable());
        if (GUIAutoLayout.Button("Is File In Cloud?"))
            Debug.Log("icloud file in cloud: " + iCloudBinding.IsFileInCloud(currentFileName));
        if (GUIAutoLayout.Button("Is File Downloaded?"))
            Debug.Log("icloud file downloaded: " + iCloudBinding.IsFileDownloaded(currentFileName));
        if (GUIAutoLayout.Button("New File"))
        {
            currentFileName =
                string.Format(CultureInfo.InvariantCulture, FileNameFormat, Random.Range(0, 10000));
            Debug.Log(WritePrefix + iCloudFiles.WriteText(currentFileName, "The demo's first text\n"));
        }
        if (GUIAutoLayout.Button("Change File"))
            Debug.Log(WritePrefix + iCloudFiles.WriteText(currentFileName, "The demo's\nsecond text\n"));
        if (GUIAutoLayout.Button("Read File"))
            Debug.Log("icloud file reads: " +
                      string.Join("", iCloudFiles.ReadLines(currentFileName) ?? new string[0]));
        if (GUIAutoLayout.Button("Evict File"))
            iCloudBinding.EvictFile(currentFileName);
        CloseColumn();
    }

    static void LogInt()
    {
        Debug.Log(IntPrefix + iCloudPrefs.GetInt(IntKey));
    }

    static void LogString()
    {
        Debug.Log(TextPrefix + iCloudPrefs.GetString(TextKey));
    }

    static void LogBool()
    {
        Debug.Log(BoolPrefix + iCloudPrefs.GetBool(BoolKey));
    }

    static void LogFloat()
    {
        Debug.Log(FloatPrefix + iCloudPrefs.GetFloat(FloatKey).ToString(CultureInfo.InvariantCulture));
    }
}
}
