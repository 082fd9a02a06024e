using VornaEngine;

// The game's preferences: every write goes to the cloud store and the device preferences, every
// read prefers the cloud copy, then the local one, then the caller's default. Merging differing
// copies is the caller's business. Main thread.
public class CloudPrefs
{
    static ICloudValues cloud;

    // The cloud store in use; the plug-in's unless another was installed (tests install one).
    public static ICloudValues Cloud
    {
        get {
            return cloud ?? (cloud = new PluginCloudValues());
        }
        set {
            cloud = value;
        }
    }

    public static void SetInt(string key, int value)
    {
        Cloud.SetInt(key, value);
    }

    public static void SetFloat(string key, float value)
    {
        Cloud.SetFloat(key, value);
    }

    public static void SetString(string key, string value)
    {
        Cloud.SetString(key, value);
    }

    public static int GetInt(string key, int defaultValue)
    {
        if (Cloud.HasKey(key))
            return Cloud.GetInt(key);
        return PlayerPrefs.HasKey(key) ? PlayerPrefs.GetInt(key) : defaultValue;
    }

    public static float GetFloat(string key, float defaultValue)
    {
        if (Cloud.HasKey(key))
            return Cloud.GetFloat(key);
        return PlayerPrefs.HasKey(key) ? PlayerPrefs.GetFloat(key) : defaultValue;
    }

    public static string GetString(string key, string defaultValue)
    {
        if (Cloud.HasKey(key))
            return Cloud.GetString(key);
        return PlayerPrefs.HasKey(key) ? PlayerPrefs.GetString(key) : defaultValue;
    }

    // The cloud store alone: a key only the device holds answers false.
    public static bool HasKey(string key)
    {
        return Cloud.HasKey(key);
    }

    public static void DeleteKey(string key)
    {
        Cloud.DeleteKey(key);
    }

    public static void DeleteAll()
    {
        Cloud.DeleteAll();
    }
}
