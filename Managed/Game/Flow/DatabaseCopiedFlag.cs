using VornaEngine;

// Whether the shipped database has replaced the writable copy once on this device, kept through
// CloudPrefs. A flag that only the device's own preferences hold still counts, so a device without
// the cloud's copy of the key does not install the database again on every start.
public class DatabaseCopiedFlag
{
    public static readonly DatabaseCopiedFlag Instance = new DatabaseCopiedFlag();

    int flag;

    DatabaseCopiedFlag()
    {
        Load();
    }

    public int value
    {
        get {
            return flag;
        }
        set {
            flag = value;
            CloudPrefs.SetInt(GameNames.DatabaseCopiedKey, value);
        }
    }

    void Load()
    {
        string key = GameNames.DatabaseCopiedKey;
        if (CloudPrefs.HasKey(key) || PlayerPrefs.HasKey(key))
            flag = CloudPrefs.GetInt(key, 0);
        else
        {
            flag = 0;
            CloudPrefs.SetInt(key, 0);
        }
    }
}
