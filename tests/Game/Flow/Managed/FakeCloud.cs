using System.Collections.Generic;
using VornaEngine;

namespace Game.FlowTests
{
// A cloud store in memory that, like the plug-in's, mirrors every write into the device
// preferences; PutCloudOnly stands for a value that another device wrote.
public sealed class FakeCloud : ICloudValues
{
    public readonly Dictionary<string, object> values = new Dictionary<string, object>();

    // Installs a fresh fake and empties the device preferences.
    public static FakeCloud Install()
    {
        PlayerPrefs.DeleteAll();
        FakeCloud cloud = new FakeCloud();
        CloudPrefs.Cloud = cloud;
        return cloud;
    }

    public void PutCloudOnly(string key, object value)
    {
        values[key] = value;
    }

    public bool HasKey(string key)
    {
        return values.ContainsKey(key);
    }

    object Get(string key)
    {
        object value;
        return values.TryGetValue(key, out value) ? value : null;
    }

    public int GetInt(string key)
    {
        object value = Get(key);
        return value is int ? (int)value : 0;
    }

    public float GetFloat(string key)
    {
        object value = Get(key);
        return value is float ? (float)value : 0f;
    }

    public string GetString(string key)
    {
        return Get(key) as string ?? "";
    }

    public void SetInt(string key, int value)
    {
        values[key] = value;
        PlayerPrefs.SetInt(key, value);
    }

    public void SetFloat(string key, float value)
    {
        values[key] = value;
        PlayerPrefs.SetFloat(key, value);
    }

    public void SetString(string key, string value)
    {
        values[key] = value;
        PlayerPrefs.SetString(key, value);
    }

    public void DeleteKey(string key)
    {
        values.Remove(key);
        PlayerPrefs.DeleteKey(key);
    }

    public void DeleteAll()
    {
        values.Clear();
        PlayerPrefs.DeleteAll();
    }
}
}
