using System.Collections.Generic;
using System.Runtime.InteropServices;
using Tavrix;

namespace Services.Cloud
{
// The cloud plug-in's game-side half: the key-value store and the document store, one operation
// per native entry point. Setters take the value first and the key second. Off the device nothing
// is called and each operation answers its neutral value. Main thread.
public static class iCloudBinding
{
    [DllImport("__Internal")]
    static extern bool _iCloudSynchronize();
    [DllImport("__Internal")]
    static extern string _iCloudUbiquityIdentityToken();
    [DllImport("__Internal")]
    static extern void _iCloudRemoveObjectForKey(string key);
    [DllImport("__Internal")]
    static extern bool _iCloudHasKey(string key);
    [DllImport("__Internal")]
    static extern string _iCloudStringForKey(string key);
    [DllImport("__Internal")]
    static extern string _iCloudAllKeys();
    [DllImport("__Internal")]
    static extern void _iCloudRemoveAll();
    [DllImport("__Internal")]
    static extern void _iCloudSetString(string value, string key);
    [DllImport("__Internal")]
    static extern string _iCloudDictionaryForKey(string key);
    [DllImport("__Internal")]
    static extern void _iCloudSetDictionary(string json, string key);
    [DllImport("__Internal")]
    static extern float _iCloudDoubleForKey(string key);
    [DllImport("__Internal")]
    static extern void _iCloudSetDouble(double value, string key);
    [DllImport("__Internal")]
    static extern int _iCloudIntForKey(string key);
    [DllImport("__Internal")]
    static extern void _iCloudSetInt(int value, string key);
    [DllImport("__Internal")]
    static extern bool _iCloudBoolForKey(string key);
    [DllImport("__Internal")]
    static extern void _iCloudSetBool(bool value, string key);
    [DllImport("__Internal")]
    static extern bool _iCloudDocumentStoreAvailable();
    [DllImport("__Internal")]
    static extern string _iCloudDocumentsDirectory();
    [DllImport("__Internal")]
    static extern bool _iCloudIsFileInCloud(string fileName);
    [DllImport("__Internal")]
    static extern bool _iCloudIsFileDownloaded(string fileName);
    [DllImport("__Internal")]
    static extern bool _iCloudAddFile(string fileName);
    [DllImport("__Internal")]
    static extern void _iCloudEvictFile(string fileName);

    public static bool Synchronize()
    {
        return PluginPlatform.IsDevice && _iCloudSynchronize();
    }

    // Null when no account offers a token.
    public static string UbiquityIdentityToken()
    {
        return PluginPlatform.IsDevice ? _iCloudUbiquityIdentityToken() : "";
    }

    public static void RemoveObjectForKey(string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudRemoveObjectForKey(key);
    }

    public static bool HasKey(string key)
    {
        return PluginPlatform.IsDevice && _iCloudHasKey(key);
    }

    // On the device null for an absent key or one that holds no text.
    public static string StringForKey(string key)
    {
        return PluginPlatform.IsDevice ? _iCloudStringForKey(key) : "";
    }

    // Null on the device when the plug-in's answer is not a JSON list.
    public static IList<object> AllKeys()
    {
        return PluginPlatform.IsDevice ? _iCloudAllKeys().ListFromJson() : new List<object>();
    }

    public static void RemoveAll()
    {
        if (PluginPlatform.IsDevice)
            _iCloudRemoveAll();
    }

    public static void SetString(string value, string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudSetString(value, key);
    }

    // Null on the device when the key holds no dictionary.
    public static IDictionary<string, object> DictionaryForKey(string key)
    {
        return PluginPlatform.IsDevice ? _iCloudDictionaryForKey(key).DictionaryFromJson()
                                       : new Dictionary<string, object>();
    }

    public static void SetDictionary(string json, string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudSetDictionary(json, key);
    }

    public static float DoubleForKey(string key)
    {
        return PluginPlatform.IsDevice ? _iCloudDoubleForKey(key) : 0f;
    }

    public static void SetDouble(double value, string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudSetDouble(value, key);
    }

    public static int IntForKey(string key)
    {
        return PluginPlatform.IsDevice ? _iCloudIntForKey(key) : 0;
    }

    public static void SetInt(int value, string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudSetInt(value, key);
    }

    public static bool BoolForKey(string key)
    {
        return PluginPlatform.IsDevice && _iCloudBoolForKey(key);
    }

    public static void SetBool(bool value, string key)
    {
        if (PluginPlatform.IsDevice)
            _iCloudSetBool(value, key);
    }

    public static bool DocumentStoreAvailable()
    {
        return PluginPlatform.IsDevice && _iCloudDocumentStoreAvailable();
    }

    // The empty text when the document store is not available.
    public static string DocumentsDirectory()
    {
        return PluginPlatform.IsDevice ? _iCloudDocumentsDirectory() : "";
    }

    public static bool IsFileInCloud(string fileName)
    {
        return PluginPlatform.IsDevice && _iCloudIsFileInCloud(fileName);
    }

    // False while the content is not on the device; the plug-in then starts downloading it.
    public static bool IsFileDownloaded(string fileName)
    {
        return PluginPlatform.IsDevice && _iCloudIsFileDownloaded(fileName);
    }

    // Moves the file of that name from the local documents folder into the cloud's.
    public static bool AddFile(string fileName)
    {
        return PluginPlatform.IsDevice && _iCloudAddFile(fileName);
    }

    public static void EvictFile(string fileName)
    {
        if (PluginPlatform.IsDevice)
            _iCloudEvictFile(fileName);
    }
}
}
