using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Integers, floats and strings kept under string keys across runs. A key holds one value of one
// kind; reading it as another kind gives the default. "@" and "_" in keys name the same value.
// Values reach the disk on Save and whenever the application pauses, resumes or quits.
public static class PlayerPrefs
{
    const string kStoreFailure = "Could not store preference value";

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool TrySetInt(string key, int value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool TrySetFloat(string key, float value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool TrySetSetString(string key, string value);

    public static void SetInt(string key, int value)
    {
        if (!TrySetInt(key, value))
            throw new PlayerPrefsException(kStoreFailure);
    }

    public static void SetFloat(string key, float value)
    {
        if (!TrySetFloat(key, value))
            throw new PlayerPrefsException(kStoreFailure);
    }

    public static void SetString(string key, string value)
    {
        if (!TrySetSetString(key, value))
            throw new PlayerPrefsException(kStoreFailure);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int GetInt(string key, int defaultValue);

    public static int GetInt(string key)
    {
        return GetInt(key, 0);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float GetFloat(string key, float defaultValue);

    public static float GetFloat(string key)
    {
        return GetFloat(key, 0.0f);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string GetString(string key, string defaultValue);

    public static string GetString(string key)
    {
        return GetString(key, "");
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool HasKey(string key);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DeleteKey(string key);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DeleteAll();

    // Writes the preferences to disk now.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Save();
}
}
