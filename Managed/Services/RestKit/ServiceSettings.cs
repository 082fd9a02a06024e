using System;
using System.Collections.Generic;

namespace Tavrix
{
// Endpoints, identifiers and keys of the outside services come from the running machine, never
// from the game's files: an environment variable of the setting's name, else the member of that
// name in the JSON object of the file that VORNA_SERVICE_SETTINGS names. Values are never logged.
public static class ServiceSettings
{
    public const string FileVariable = "VORNA_SERVICE_SETTINGS";
    // As the plug-ins' reading of the same file.
    const long MaxFileBytes = 1024 * 1024;

    static IDictionary<string, object> fileSettings;
    static bool fileRead;

    // The setting's text, or null when neither source sets it (or sets it empty).
    public static string Get(string name)
    {
        string value = Environment.GetEnvironmentVariable(name);
        if (!string.IsNullOrEmpty(value))
            return value;
        IDictionary<string, object> file = FileSettings();
        object member;
        if (file != null && file.TryGetValue(name, out member) && member != null)
        {
            string text = member as string ??
                          Convert.ToString(member, System.Globalization.CultureInfo.InvariantCulture);
            if (text.Length > 0)
                return text;
        }
        return null;
    }

    public static string Get(string name, string fallback)
    {
        return Get(name) ?? fallback;
    }

    static IDictionary<string, object> FileSettings()
    {
        if (fileRead)
            return fileSettings;
        fileRead = true;
        string path = Environment.GetEnvironmentVariable(FileVariable);
        if (string.IsNullOrEmpty(path))
            return null;
        // A FIFO named here would hold the player, a device flood it.
        string problem;
        string text = OutsideFile.ReadText(path, MaxFileBytes, out problem);
        if (text == null)
        {
            VornaEngine.Debug.LogWarning("The service settings file " + path + " " + problem +
                                         "; it is not used.");
            return null;
        }
        object decoded;
        if (JsonCodec.TryDecode(text, out decoded))
            fileSettings = decoded as IDictionary<string, object>;
        if (fileSettings == null)
            VornaEngine.Debug.LogWarning("The service settings file " + path +
                                         " holds no JSON object; it is not used.");
        return fileSettings;
    }
}
}
