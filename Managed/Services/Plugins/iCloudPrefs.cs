using System.Collections.Generic;
using Tavrix;
using VornaEngine;

namespace Services.Cloud
{
// The game's settings and progress in the cloud's key-value store, every plain write mirrored
// into the player preferences (booleans as 1 and 0). Reads ask the cloud only. The preference
// keys written here are listed in the preference WrittenKeysKey, so DeleteAll removes those and
// nothing else of the preferences (the analytics opt-out, the engine's own keys). Main thread.
public static class iCloudPrefs
{
    public const string WrittenKeysKey = "iCloudPrefs.WrittenKeys";

    static readonly bool documentStoreAvailable;
    static HashSet<string> writtenKeys;

    // A class constructor, so the flag is read at the first use and not before.
    static iCloudPrefs()
    {
        documentStoreAvailable = iCloudBinding.DocumentStoreAvailable();
    }

    public static bool IsDocumentStoreAvailable()
    {
        return documentStoreAvailable;
    }

    public static bool Synchronize()
    {
        return iCloudBinding.Synchronize();
    }

    public static bool HasKey(string key)
    {
        return iCloudBinding.HasKey(key);
    }

    public static IList<object> AllKeys()
    {
        return iCloudBinding.AllKeys();
    }

    public static void DeleteKey(string key)
    {
        iCloudBinding.RemoveObjectForKey(key);
        PlayerPrefs.DeleteKey(key);
        if (WrittenKeys().Remove(key))
            SaveWrittenKeys();
    }

    public static void DeleteAll()
    {
        iCloudBinding.RemoveAll();
        foreach (string key in WrittenKeys())
            PlayerPrefs.DeleteKey(key);
        writtenKeys.Clear();
        PlayerPrefs.DeleteKey(WrittenKeysKey);
    }

    public static void SetInt(string key, int value)
    {
        iCloudBinding.SetInt(value, key);
        PlayerPrefs.SetInt(key, value);
        NoteWritten(key);
    }

    public static int GetInt(string key)
    {
        return iCloudBinding.IntForKey(key);
    }

    public static void SetFloat(string key, float value)
    {
        iCloudBinding.SetDouble(value, key);
        PlayerPrefs.SetFloat(key, value);
        NoteWritten(key);
    }

    public static float GetFloat(string key)
    {
        return iCloudBinding.DoubleForKey(key);
    }

    public static void SetString(string key, string value)
    {
        iCloudBinding.SetString(value, key);
        PlayerPrefs.SetString(key, value);
        NoteWritten(key);
    }

    public static string GetString(string key)
    {
        return iCloudBinding.StringForKey(key);
    }

    public static void SetBool(string key, bool value)
    {
        iCloudBinding.SetBool(value, key);
        PlayerPrefs.SetInt(key, value ? 1 : 0);
        NoteWritten(key);
    }

    public static bool GetBool(string key)
    {
        return iCloudBinding.BoolForKey(key);
    }

    // Dictionaries live in the cloud only.
    public static void SetDictionary(string key, IDictionary<string, object> value)
    {
        iCloudBinding.SetDictionary(JsonFacade.Encode(value), key);
    }

    public static IDictionary<string, object> GetDictionary(string key)
    {
        return iCloudBinding.DictionaryForKey(key);
    }

    static HashSet<string> WrittenKeys()
    {
        if (writtenKeys != null)
            return writtenKeys;
        writtenKeys = new HashSet<string>();
        if (!PlayerPrefs.HasKey(WrittenKeysKey))
            return writtenKeys;
        IList<object> listed = PlayerPrefs.GetString(WrittenKeysKey).ListFromJson();
        if (listed != null)
            foreach (object key in listed)
                if (key is string)
                    writtenKeys.Add((string)key);
        return writtenKeys;
    }

    static void NoteWritten(string key)
    {
        if (key != null && WrittenKeys().Add(key))
            SaveWrittenKeys();
    }

    static void SaveWrittenKeys()
    {
        PlayerPrefs.SetString(WrittenKeysKey, JsonFacade.Encode(new List<string>(writtenKeys)));
    }
}
}
