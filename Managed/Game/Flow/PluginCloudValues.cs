using Services.Cloud;

// The cloud store of the service integrations' cloud preferences.
public sealed class PluginCloudValues : ICloudValues
{
    public bool HasKey(string key)
    {
        return iCloudPrefs.HasKey(key);
    }

    public int GetInt(string key)
    {
        return iCloudPrefs.GetInt(key);
    }

    public float GetFloat(string key)
    {
        return iCloudPrefs.GetFloat(key);
    }

    public string GetString(string key)
    {
        return iCloudPrefs.GetString(key);
    }

    public void SetInt(string key, int value)
    {
        iCloudPrefs.SetInt(key, value);
    }

    public void SetFloat(string key, float value)
    {
        iCloudPrefs.SetFloat(key, value);
    }

    public void SetString(string key, string value)
    {
        iCloudPrefs.SetString(key, value);
    }

    public void DeleteKey(string key)
    {
        iCloudPrefs.DeleteKey(key);
    }

    public void DeleteAll()
    {
        iCloudPrefs.DeleteAll();
    }
}
