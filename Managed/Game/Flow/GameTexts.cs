using System.Collections.Generic;
using System.IO;
using System.Reflection;
using VornaEngine;

// The game's string table (GameTexts.json, compiled into this assembly), read once. A text the
// table lacks is logged and reads as the empty string.
public static class GameTexts
{
    public const string ResourceName = "GameTexts.json";

    static Dictionary<string, object> table;

    public static Dictionary<string, object> Table
    {
        get {
            if (table == null)
                table = Load() ?? new Dictionary<string, object>();
            return table;
        }
    }

    static Dictionary<string, object> Load()
    {
        using (Stream stream = Assembly.GetExecutingAssembly().GetManifestResourceStream(ResourceName))
        {
            if (stream == null)
            {
                Debug.LogError("The game's string table " + ResourceName + " is missing from its assembly.");
                return null;
            }
            using (StreamReader reader = new StreamReader(stream))
            {
                Dictionary<string, object> loaded =
                    JsonCodec.Decode(reader.ReadToEnd()) as Dictionary<string, object>;
                if (loaded == null)
                    Debug.LogError("The game's string table " + ResourceName + " is not a JSON object.");
                return loaded;
            }
        }
    }

    public static Dictionary<string, object> Section(string name)
    {
        object section;
        if (Table.TryGetValue(name, out section) && section is Dictionary<string, object>)
            return (Dictionary<string, object>)section;
        Debug.LogError("The game's string table has no section '" + name + "'.");
        return new Dictionary<string, object>();
    }

    public static string Get(string section, string name)
    {
        object text;
        if (Section(section).TryGetValue(name, out text) && text is string)
            return (string)text;
        Debug.LogError("The game's string table has no text '" + section + "." + name + "'.");
        return "";
    }

    // A list of texts; empty (logged) when absent.
    public static string[] List(string section, string name)
    {
        object value;
        List<object> items = Section(section).TryGetValue(name, out value) ? value as List<object> : null;
        if (items == null)
        {
            Debug.LogError("The game's string table has no list '" + section + "." + name + "'.");
            return new string[0];
        }
        string[] texts = new string[items.Count];
        for (int i = 0; i < texts.Length; i++)
            texts[i] = items[i] as string ?? "";
        return texts;
    }

    // A list of whole numbers; empty (logged) when absent, 0 for an entry that is not one.
    public static int[] Numbers(string section, string name)
    {
        object value;
        List<object> items = Section(section).TryGetValue(name, out value) ? value as List<object> : null;
        if (items == null)
        {
            Debug.LogError("The game's string table has no list '" + section + "." + name + "'.");
            return new int[0];
        }
        int[] numbers = new int[items.Count];
        for (int i = 0; i < numbers.Length; i++)
            numbers[i] = items[i] is long ? (int)(long)items[i] : 0;
        return numbers;
    }
}
