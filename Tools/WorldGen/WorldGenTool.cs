// vorna-worldgen: worlds of nations for the AI war and the game, from (seed, nations, alliances).
//
//   vorna-worldgen json --seed S --nations N --alliances K [--land] [-o FILE]
//                                        the world as JSON text (standard output without -o);
//                                        with --land the land globe's (LandGlobe)
//   vorna-worldgen bundle <bundle text> -o <bundle text>
//                                        replaces every string "@world:seed=S,nations=N,
//                                        alliances=K,pathID=P" in an objects list by the objects
//                                        of that world (path IDs from P on): a root with its
//                                        world record, a region object per alliance and one for
//                                        the neutral nations, each nation under its region with
//                                        its script fields, and an object per alliance with its
//                                        AI player; and every string "@name:<name>" by the text
//                                        of that constant of GameNames (the game's fixed names),
//                                        "@name:<prefix>+N" by that text followed by N
//   vorna-worldgen globe <bundle text> -o <bundle text> [--globe PARAMETERS]
//                                        the same for every string "@globe:seed=S,nations=N,
//                                        alliances=K,pathID=P,width=W,height=H,globeTag=T,
//                                        nationTag=U,shaderFile=F,shaderPathID=Q,
//                                        overlayShaderPathID=O,markerShaderPathID=M
//                                        [,pickerTag=R][,launchers=1][,players=1][,effects=1]
//                                        [,sites=S,sitesTag=T,siteMarkerTag=V][,panels=1]
//                                        [,cap=D[,capPitch=A][,capYaw=B]]
//                                        [,land=1,landShaderPathID=L,borderShaderPathID=B,
//                                        markShaderPathID=K]": that world's globe
//                                        (GlobeBundleText), its nations on a cap of half-angle D
//                                        degrees facing a camera at pitch A and yaw B when given,
//                                        or with land=1 the whole globe as land and sea
//                                        (LandGlobe: the nations' land, marks and borders drawn
//                                        with shaders L, K and B, the globe in shader Q, the
//                                        relief written as "GlobeNations<n>Relief.png");
//                                        launchers fly the crafts'
//                                        prefabs (vorna-gamescene --with Samples/Game/Crafts/Crafts.json);
//                                        with effects=1 they also launch the level's event effects
//                                        into its rocket container and the nations spawn its
//                                        warning and beam (the keys of GlobeBundleText);
//                                        site markers and panels are sprites of the GlobeSprites
//                                        collection (vorna-gamescene --assets its painted text)
//                                        with its W x H nation map written as
//                                        "GlobeNations<n>.png" beside the output (n counts the
//                                        markers from 1); tags are the level's tag numbers, the
//                                        shaders (in file F) those of the globe, its overlay and
//                                        the markers. --globe gives every marker those parameters
//                                        instead of its own.
//
// A lattice world is the one the war director generates for the same three values. Exit status 1
// with a message on any error.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Text;

public static class WorldGenTool
{
    const string kMarker = "\"@world:";
    const string kNameMarker = "\"@name:";
    const string kGlobeMarker = "\"@globe:";

    public static int Main(string[] arguments)
    {
        try
        {
            if (arguments.Length >= 1 && arguments[0] == "json")
                return Json(arguments);
            if (arguments.Length >= 1 && (arguments[0] == "bundle" || arguments[0] == "globe"))
                return Bundle(arguments);
            return Usage();
        }
        catch (Exception failure)
        {
            Console.Error.WriteLine("vorna-worldgen: " + failure.Message);
            return 1;
        }
    }

    static int Usage()
    {
        Console.Error.WriteLine(
            "usage: vorna-worldgen json --seed S --nations N --alliances K [--land] [-o FILE]\n" +
            "       vorna-worldgen bundle <bundle text> -o <bundle text>\n" +
            "       vorna-worldgen globe <bundle text> -o <bundle text> [--globe PARAMETERS]");
        return 1;
    }

    static int Json(string[] arguments)
    {
        uint seed = 0;
        int nations = -1, alliances = -1;
        string output = null;
        bool land = false;
        for (int i = 1; i < arguments.Length; ++i)
        {
            string value = i + 1 < arguments.Length ? arguments[i + 1] : null;
            if (arguments[i] == "--land")
            {
                land = true;
                continue;
            }
            switch (arguments[i])
            {
            case "--seed":
                if (!uint.TryParse(Required("--seed", value), NumberStyles.None, CultureInfo.InvariantCulture,
                                   out seed))
                    throw new FormatException("--seed " + value + ": a whole number of 0 to " +
                                              uint.MaxValue);
                break;
            case "--nations":
                nations = Count("--nations", value, WorldGenerator.MinNations, WorldGenerator.MaxNations);
                break;
            case "--alliances":
                alliances = Count("--alliances", value, 2, WorldGenerator.MaxAlliances);
                break;
            case "-o":
                output = Required("-o", value);
                break;
            default:
                throw new ArgumentException("unknown argument " + arguments[i]);
            }
            ++i;
        }
        if (nations < 0 || alliances < 0)
            return Usage();
        string problem = WorldGenerator.Check(nations, alliances);
        if (problem != null)
            throw new FormatException("--nations " + nations + " --alliances " + alliances + ": " + problem);
        WorldGenerator.World world;
        if (land)
        {
            var globe = new LandGlobe(seed, nations, alliances);
            world = globe.MakeWorld(new GlobeOutlines(globe).Neighbours());
        }
        else
            world = WorldGenerator.Generate(seed, nations, alliances);
        string text = WorldGenerator.ToJson(world);
        if (output == null)
            Console.Out.Write(text);
        else
            WriteOutput(output, text);
        return 0;
    }

    static string Required(string option, string value)
    {
        if (string.IsNullOrEmpty(value))
            throw new ArgumentException(option + " needs a value");
        return value;
    }

    // A count given to the option, a whole number within the limits.
    static int Count(string option, string value, int least, int most)
    {
        int count;
        if (!int.TryParse(Required(option, value), NumberStyles.None, CultureInfo.InvariantCulture,
                          out count) ||
            count < least || count > most)
            throw new FormatException(option + " " + value + ": a whole number of " + least + " to " + most);
        return count;
    }

    // The output the -o option names; its failure says so.
    static void WriteOutput(string path, string text)
    {
        try
        {
            File.WriteAllText(path, text);
        }
        catch (Exception failure) when (failure is IOException || failure is UnauthorizedAccessException)
        {
            throw new FormatException("-o " + path + ": cannot be written (" + failure.Message + ")");
        }
    }

    // Bundle texts the tool reads; far larger ones are not one.
    const long kMaxInputBytes = 1L << 30;

    static int Bundle(string[] arguments)
    {
        string globeParameters = null;
        if (arguments[0] == "globe" && arguments.Length == 6 && arguments[4] == "--globe")
        {
            globeParameters = Required("--globe", arguments[5]);
            Array.Resize(ref arguments, 4);
        }
        if (arguments.Length != 4 || arguments[2] != "-o")
            return Usage();
        string problem;
        string input = Tavrix.OutsideFile.ReadText(arguments[1], kMaxInputBytes, out problem);
        if (input == null)
            throw new FormatException("the bundle text " + arguments[1] + " " + problem);
        int worlds = 0, names;
        string text;
        if (arguments[0] == "globe")
        {
            string folder = Path.GetDirectoryName(Path.GetFullPath(arguments[3]));
            text = ReplaceMarkers(input, kGlobeMarker, arguments[1],
                                  parameters =>
                                  {
                                      ++worlds;
                                      return GlobeObjects(globeParameters ?? parameters, folder,
                                                          "GlobeNations" +
                                                              worlds.ToString(CultureInfo.InvariantCulture) +
                                                              ".png");
                                  });
        }
        else
        {
            text = ReplaceMarkers(input, kMarker, arguments[1],
                                  parameters =>
                                  {
                                      ++worlds;
                                      return WorldObjects(parameters);
                                  });
        }
        text = ReplaceNames(text, arguments[1], out names);
        if (worlds == 0 && names == 0)
            throw new FormatException(arguments[1] + ": no \"" +
                                      (arguments[0] == "globe" ? kGlobeMarker : kMarker).Substring(1) +
                                      "...\" or \"@name:...\" marker");
        WriteOutput(arguments[3], text);
        return 0;
    }

    // Every quoted string that starts with the marker, by what the expansion makes of the rest.
    static string ReplaceMarkers(string input, string marker, string file, Func<string, string> expand)
    {
        var output = new StringBuilder();
        int at = 0;
        while (true)
        {
            int start = input.IndexOf(marker, at, StringComparison.Ordinal);
            if (start < 0)
                break;
            int end = input.IndexOf('"', start + marker.Length);
            if (end < 0)
                throw new FormatException(file + ": a " + marker.Substring(1) +
                                          " marker has no closing quote");
            output.Append(input, at, start - at);
            string parameters = input.Substring(start + marker.Length, end - start - marker.Length);
            try
            {
                output.Append(expand(parameters));
            }
            catch (Exception failure) when (failure is FormatException || failure is ArgumentException)
            {
                // The generator's own refusals ("nations must be ...") name neither.
                string
                    where =
  failure.Message.StartsWith("marker \"", StringComparison.Ordinal) ? "" : "marker \"" + parameters + "\": ";
                throw new FormatException(file + ": " + where + failure.Message);
            }
            at = end + 1;
        }
        output.Append(input, at, input.Length - at);
        return output.ToString();
    }

    // Every "@name:<name>" string by the quoted text of that GameNames constant.
    static string ReplaceNames(string input, string file, out int names)
    {
        var output = new StringBuilder();
        int at = 0;
        names = 0;
        while (true)
        {
            int start = input.IndexOf(kNameMarker, at, StringComparison.Ordinal);
            if (start < 0)
                break;
            int end = input.IndexOf('"', start + kNameMarker.Length);
            if (end < 0)
                throw new FormatException(file + ": a name marker has no closing quote");
            string name = input.Substring(start + kNameMarker.Length, end - start - kNameMarker.Length);
            // "@name:Prefix+3": a numbered object after one of the fixed prefixes.
            string suffix = "";
            int plus = name.IndexOf('+');
            if (plus >= 0)
            {
                suffix = name.Substring(plus + 1);
                name = name.Substring(0, plus);
            }
            FieldInfo field = typeof(GameNames).GetField(name, BindingFlags.Public | BindingFlags.Static);
            if (field == null || !field.IsLiteral || field.FieldType != typeof(string))
                throw new FormatException(file + ": \"@name:" + name + "\" names no fixed name of GameNames");
            output.Append(input, at, start - at)
                .Append('"')
                .Append((string)field.GetRawConstantValue())
                .Append(suffix)
                .Append('"');
            at = end + 1;
            ++names;
        }
        output.Append(input, at, input.Length - at);
        return output.ToString();
    }

    // "key=number,..." with every required key present, each at most its limit.
    static Dictionary<string, long> Parameters(string parameters, string[] required, string[] optional,
                                               long limit)
    {
        var values = new Dictionary<string, long>();
        foreach (string pair in parameters.Split(','))
        {
            string[] parts = pair.Split('=');
            long number;
            if (parts.Length != 2 ||
                !long.TryParse(parts[1], NumberStyles.None, CultureInfo.InvariantCulture, out number))
                throw new FormatException("marker \"" + parameters + "\": each part is key=number");
            if (Array.IndexOf(required, parts[0]) < 0 && Array.IndexOf(optional, parts[0]) < 0)
                throw new FormatException("marker \"" + parameters + "\": unknown key " + parts[0]);
            if (number > limit)
                throw new FormatException("marker \"" + parameters + "\": " + parts[0] + " is too large");
            values[parts[0]] = number;
        }
        foreach (string key in required)
        {
            if (!values.ContainsKey(key))
                throw new FormatException("marker \"" + parameters + "\" lacks " + key);
        }
        return values;
    }

    static WorldGenerator.World World(Dictionary<string, long> values, string parameters)
    {
        if (values["seed"] > uint.MaxValue || values["nations"] > int.MaxValue ||
            values["alliances"] > int.MaxValue || values["pathID"] > int.MaxValue / 2)
            throw new FormatException("marker \"" + parameters + "\": a value is too large");
        return WorldGenerator.Generate((uint)values["seed"], (int)values["nations"], (int)values["alliances"],
                                       CapOf(values, parameters));
    }

    // "cap=D" puts the nations on a cap of half-angle D degrees facing a camera at
    // "capPitch"/"capYaw" degrees (0 when not given); no cap, the whole globe.
    static WorldGenerator.Cap CapOf(Dictionary<string, long> values, string parameters)
    {
        if (!values.ContainsKey("cap"))
        {
            if (values.ContainsKey("capPitch") || values.ContainsKey("capYaw"))
                throw new FormatException("marker \"" + parameters + "\": capPitch and capYaw need a cap");
            return null;
        }
        long pitch = values.ContainsKey("capPitch") ? values["capPitch"] : 0,
             yaw = values.ContainsKey("capYaw") ? values["capYaw"] : 0;
        if (values["cap"] < 1 || values["cap"] > 180 || pitch > 90 || yaw >= 360)
            throw new FormatException("marker \"" + parameters +
                                      "\": cap is 1 to 180 degrees, capPitch at most 90, capYaw below 360");
        return new WorldGenerator.Cap { HalfAngle = values["cap"], Pitch = pitch, Yaw = yaw };
    }

    // The land globe of the marker's seed and counts.
    static LandGlobe LandGlobeOf(Dictionary<string, long> values, string parameters)
    {
        if (values["seed"] > uint.MaxValue || values["nations"] > int.MaxValue ||
            values["alliances"] > int.MaxValue || values["pathID"] > int.MaxValue / 2)
            throw new FormatException("marker \"" + parameters + "\": a value is too large");
        return new LandGlobe((uint)values["seed"], (int)values["nations"], (int)values["alliances"]);
    }

    // "seed=S,nations=N,alliances=K,pathID=P" to the world's objects, comma-separated.
    static string WorldObjects(string parameters)
    {
        Dictionary<string, long> values = Parameters(
            parameters, new[] { "seed", "nations", "alliances", "pathID" }, new string[0], uint.MaxValue);
        return new WorldBundleText(World(values, parameters), (long)values["pathID"]).Write();
    }

    // The globe marker's parameters to the globe's objects; the map goes into the folder.
    static string GlobeObjects(string parameters, string folder, string mapName)
    {
        Dictionary<string, long> values = Parameters(
            parameters,
            new[] { "seed", "nations", "alliances", "pathID", "width", "height", "globeTag", "nationTag",
                    "shaderFile", "shaderPathID", "overlayShaderPathID", "markerShaderPathID" },
            new[] { "pickerTag", "launchers", "players", "sites", "sitesTag", "siteMarkerTag", "panels",
                    "cap", "capPitch", "capYaw", "land", "landShaderPathID", "borderShaderPathID",
                    "markShaderPathID", "effects" },
            uint.MaxValue);
        foreach (string key in new[] { "globeTag", "nationTag", "pickerTag", "shaderFile", "width", "height",
                                       "sites", "sitesTag", "siteMarkerTag" })
        {
            if (values.ContainsKey(key) && values[key] > int.MaxValue)
                throw new FormatException("marker \"" + parameters + "\": " + key + " is too large");
        }
        bool land = values.ContainsKey("land") && values["land"] != 0;
        LandGlobe globe = null;
        GlobeOutlines outlines = null;
        WorldGenerator.World world;
        GlobeColourMap map;
        if (land)
        {
            foreach (string key in new[] { "landShaderPathID", "borderShaderPathID", "markShaderPathID" })
            {
                if (!values.ContainsKey(key))
                    throw new FormatException("marker \"" + parameters + "\": a land globe needs " + key);
            }
            if (values.ContainsKey("cap"))
                throw new FormatException("marker \"" + parameters +
                                          "\": a land globe covers the whole globe, it takes no cap");
            globe = LandGlobeOf(values, parameters);
            outlines = new GlobeOutlines(globe);
            world = globe.MakeWorld(outlines.Neighbours());
            map = new GlobeColourMap(globe, outlines, (int)values["width"], (int)values["height"]);
        }
        else
        {
            world = World(values, parameters);
            map = new GlobeColourMap(world, (int)values["width"], (int)values["height"]);
        }
        // The builder reads the PNG from where it runs, so the text names it in full.
        string mapPath = Path.Combine(folder, mapName);
        map.WritePng(mapPath);
        var settings = new GlobeBundleText.Settings {
            MapFile = mapPath,
            Width = map.Width,
            Height = map.Height,
            GlobeTag = (int)values["globeTag"],
            NationTag = (int)values["nationTag"],
            PickerTag = values.ContainsKey("pickerTag") ? (int)values["pickerTag"] : 0,
            ShaderFile = (int)values["shaderFile"],
            ShaderPathID = values["shaderPathID"],
            OverlayShaderPathID = values["overlayShaderPathID"],
            MarkerShaderPathID = values["markerShaderPathID"],
            Launchers = values.ContainsKey("launchers") && values["launchers"] != 0,
            Players = values.ContainsKey("players") && values["players"] != 0,
            Effects = values.ContainsKey("effects") && values["effects"] != 0,
            Sites = values.ContainsKey("sites") ? (int)values["sites"] : 0,
            SitesTag = values.ContainsKey("sitesTag") ? (int)values["sitesTag"] : 0,
            SiteMarkerTag = values.ContainsKey("siteMarkerTag") ? (int)values["siteMarkerTag"] : 0,
            Panels = values.ContainsKey("panels") && values["panels"] != 0,
            Land = globe,
            Outlines = outlines,
        };
        if (land)
        {
            settings.ReliefFile =
                Path.Combine(folder, Path.GetFileNameWithoutExtension(mapName) + "Relief.png");
            GlobeRelief.WritePng(globe, settings.ReliefFile);
            settings.LandShaderPathID = values["landShaderPathID"];
            settings.BorderShaderPathID = values["borderShaderPathID"];
            settings.MarkShaderPathID = values["markShaderPathID"];
        }
        // The binder finds the markers by their tag; untagged, no site would get one.
        if (settings.Sites > 0 && settings.SiteMarkerTag == 0)
            throw new FormatException("marker \"" + parameters + "\": sites need a siteMarkerTag");
        if (settings.Sites > world.Nations.Length)
            throw new FormatException("marker \"" + parameters + "\": at most one site per nation");
        return new GlobeBundleText(world, settings, values["pathID"]).Write();
    }
}
