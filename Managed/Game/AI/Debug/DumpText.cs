using System.Globalization;
using System.IO;
using System.Text;
using VornaEngine;

// What the developer dumps share: the file beside the player's own writable files and the text
// form of a value, the same on every machine.
public static class DumpText
{
    // The dump's file in the documents folder, its name made of the prefix and a name from the
    // scene in which only letters, digits, '-', '_' and '.' survive, so no name can reach another
    // folder. Empty when the player has no documents folder.
    public static string PathFor(string fileName)
    {
        string folder = Application.persistentDataPath;
        if (string.IsNullOrEmpty(folder))
            return "";
        return Path.Combine(folder, SafeFileName(fileName));
    }

    public static string SafeFileName(string name)
    {
        var safe = new StringBuilder(name.Length);
        foreach (char c in name)
        {
            bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_' || c == '.';
            safe.Append(kept ? c : '_');
        }
        // "." and ".." stay names of their own folders.
        string text = safe.ToString();
        return text.Trim('.').Length == 0 ? text.Replace('.', '_') : text;
    }

    // Numbers in the invariant culture; an engine object that is gone, or no value, as "null".
    public static string Of(object value)
    {
        if (value == null)
            return "null";
        if (value is VornaEngine.Object)
        {
            VornaEngine.Object engineObject = (VornaEngine.Object)value;
            return engineObject == null ? "null" : engineObject.name;
        }
        System.IFormattable formattable = value as System.IFormattable;
        if (formattable != null)
            return formattable.ToString(null, CultureInfo.InvariantCulture);
        return value.ToString();
    }

    // Writes the lines to a new file at the path, one that was there deleted first. False, with
    // the reason logged, when the file cannot be written.
    public static bool Write(string path, string[] lines)
    {
        try
        {
            if (File.Exists(path))
                File.Delete(path);
            using (StreamWriter writer = File.CreateText(path))
            {
                foreach (string line in lines)
                    writer.WriteLine(line);
            }
            return true;
        }
        catch (IOException e)
        {
            Debug.LogError("Could not write the dump " + path + ": " + e.Message);
        }
        catch (System.UnauthorizedAccessException e)
        {
            Debug.LogError("Could not write the dump " + path + ": " + e.Message);
        }
        return false;
    }
}
