// vorna-gamescene: the game level's bundle text from its scene description.
//
//   vorna-gamescene SCENE.json --managed DIR [--with SCENE.json]... [--assets TEXT.json]...
//                   [--pictures DIR] [--empty-on-purpose LIST.json] -o OUT.json
//
// SCENE.json is a bundle text whose object lists may hold nodes (game objects with their
// components, sprites, texts, buttons and animations, see SceneBuilder.cs) and "#Key" references;
// the output is plain bundle text for vorna-bundle (after vorna-worldgen fills its "@name:" and
// "@world:" markers). DIR holds the game's built assemblies, which type the script fields; each
// --with description adds its files (shared prefabs such as Samples/Game/Crafts) to the output,
// their nodes named by "#Key" from the scene's; each --assets text is a painted sprite collection or a baked
// font the scene names; the pictures folder holds the PNG files its "@picture:" strings name. With
// --empty-on-purpose, every field the game's scripts mark [Configured] must be set by the nodes, but for
// those the list names
// ({"Class.field" or "Node/Class.field": "why"}). Exit status 1 with a message on any error.
using System;
using System.Collections.Generic;
using System.IO;

public static class GameSceneTool
{
    public static int Main(string[] arguments)
    {
        try
        {
            return Run(arguments);
        }
        catch (Exception failure)
        {
            Console.Error.WriteLine("vorna-gamescene: " + failure.Message);
            return 1;
        }
    }

    static int Usage()
    {
        Console.Error.WriteLine(
            "usage: vorna-gamescene SCENE.json --managed DIR [--with SCENE.json]... [--assets TEXT.json]... [--pictures DIR] " +
            "[--empty-on-purpose LIST.json] -o OUT.json");
        return 1;
    }

    static int Run(string[] arguments)
    {
        string scene = null, managed = null, output = null, pictures = null, emptyList = null;
        var assets = new List<string>();
        var with = new List<string>();
        for (int i = 0; i < arguments.Length; ++i)
        {
            string value = i + 1 < arguments.Length ? arguments[i + 1] : null;
            switch (arguments[i])
            {
            case "--managed":
                managed = Required("--managed", value);
                ++i;
                break;
            case "--assets":
                assets.Add(Required("--assets", value));
                ++i;
                break;
            case "--with":
                with.Add(Required("--with", value));
                ++i;
                break;
            case "--pictures":
                pictures = Required("--pictures", value);
                ++i;
                break;
            case "--empty-on-purpose":
                emptyList = Required("--empty-on-purpose", value);
                ++i;
                break;
            case "-o":
                output = Required("-o", value);
                ++i;
                break;
            default:
                if (arguments[i].StartsWith("-", StringComparison.Ordinal) || scene != null)
                    return Usage();
                scene = arguments[i];
                break;
            }
        }
        if (scene == null || managed == null || output == null)
            return Usage();

        var description = JsonCodec.Decode(ReadInput("the scene", scene)) as Dictionary<string, object>;
        if (description == null)
            throw new FormatException(scene + ": not a JSON object");
        AnchorTextFiles(description, Path.GetDirectoryName(Path.GetFullPath(scene)));
        foreach (string other in with)
            AddFiles(description, other);
        var catalog = new AssetCatalog();
        foreach (string text in assets)
            catalog.Read(text, ReadInput("--assets", text));
        Dictionary<string, string> emptyOnPurpose = emptyList != null ? ReadEmptyList(emptyList) : null;
        Dictionary<string, object> built;
        try
        {
            built = new SceneBuilder(new ScriptTypes(managed), catalog, pictures, emptyOnPurpose)
                        .Build(description);
        }
        catch (Exception failure) when (failure is FormatException || failure is InvalidCastException ||
                                        failure is KeyNotFoundException)
        {
            throw new FormatException(scene + ": " + failure.Message);
        }
        try
        {
            File.WriteAllText(output, JsonCodec.Encode(built) + "\n");
        }
        catch (Exception failure) when (failure is IOException || failure is UnauthorizedAccessException)
        {
            throw new FormatException("-o " + output + ": cannot be written (" + failure.Message + ")");
        }
        return 0;
    }

    // Descriptions and texts far larger are none the tool reads.
    const long kMaxInputBytes = 1L << 30;

    // An input named on the command line: only a regular file is read, so that a FIFO or a device
    // in its place is refused at once; what is wrong names the option (or what the file is for).
    static string ReadInput(string option, string path)
    {
        string problem;
        string text = Tavrix.OutsideFile.ReadText(path, kMaxInputBytes, out problem);
        if (text == null)
            throw new FormatException(option + " " + path + " " + problem);
        return text;
    }

    // {"Class.field": "why", ...}; every reason is a text of its own.
    static Dictionary<string, string> ReadEmptyList(string path)
    {
        var list = JsonCodec.Decode(ReadInput("--empty-on-purpose", path)) as Dictionary<string, object>;
        if (list == null)
            throw new FormatException(path + ": not a JSON object of fields and reasons");
        var reasons = new Dictionary<string, string>();
        foreach (KeyValuePair<string, object> entry in list)
        {
            var reason = entry.Value as string;
            if (string.IsNullOrEmpty(reason))
                throw new FormatException(path + ": " + entry.Key + " gives no reason");
            reasons[entry.Key] = reason;
        }
        return reasons;
    }

    // The files of another description built beside the scene's, so that each can name the
    // other's nodes ("#Key"); a file both give is refused.
    static void AddFiles(Dictionary<string, object> description, string path)
    {
        var other = JsonCodec.Decode(ReadInput("--with", path)) as Dictionary<string, object>;
        object mine, theirs;
        if (other == null || !other.TryGetValue("files", out theirs) ||
            !(theirs is Dictionary<string, object>))
            throw new FormatException(path + ": not a description with \"files\"");
        AnchorTextFiles(other, Path.GetDirectoryName(Path.GetFullPath(path)));
        if (!description.TryGetValue("files", out mine) || !(mine is Dictionary<string, object>))
            return;
        var files = (Dictionary<string, object>)mine;
        foreach (KeyValuePair<string, object> file in (Dictionary<string, object>)theirs)
        {
            if (files.ContainsKey(file.Key))
                throw new FormatException(path + ": the file " + file.Key + " is given twice");
            files.Add(file.Key, file.Value);
        }
    }

    // {"textFile": PATH} read by the bundle builder from the output's folder: a relative path is
    // made whole from the description's own folder, so it names the same file.
    static void AnchorTextFiles(object value, string folder)
    {
        var table = value as Dictionary<string, object>;
        if (table != null)
        {
            object path;
            if (table.Count == 1 && table.TryGetValue("textFile", out path) && path is string &&
                !Path.IsPathRooted((string)path))
            {
                table["textFile"] = Path.GetFullPath(Path.Combine(folder, (string)path));
                return;
            }
            foreach (object inner in new List<object>(table.Values))
                AnchorTextFiles(inner, folder);
            return;
        }
        var list = value as List<object>;
        if (list != null)
        {
            foreach (object inner in list)
                AnchorTextFiles(inner, folder);
        }
    }

    static string Required(string option, string value)
    {
        if (value == null)
            throw new ArgumentException(option + " needs a value");
        return value;
    }
}
