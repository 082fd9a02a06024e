// The cloud key-value store as the game's preferences facade reaches it: every write also lands
// in the device preferences, reads and HasKey ask the cloud alone.
public interface ICloudValues
{
    bool HasKey(string key);
    int GetInt(string key);
    float GetFloat(string key);
    string GetString(string key);
    void SetInt(string key, int value);
    void SetFloat(string key, float value);
    void SetString(string key, string value);
    void DeleteKey(string key);
    void DeleteAll();
}
