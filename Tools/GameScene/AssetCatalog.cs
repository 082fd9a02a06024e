using System;
using System.Collections.Generic;
using System.IO;

// The assets other tools wrote as bundle text, which the scene refers to by name: sprite
// collections (vorna-spritetool) with their sprites' ids, and toolkit fonts (vorna-fonttool).
// Each is the behaviour holding the collection's or font's data, in the file its text is for.
public sealed class AssetCatalog
{
    public sealed class Asset
    {
        public string file;
        public long pathID;
        public string script;
        public readonly List<string> sprites = new List<string>();
    }

    readonly Dictionary<string, Asset> m_Assets = new Dictionary<string, Asset>();

    // Every collection and font in the bundle text, by its object's name.
    public void Read(string path)
    {
        Dictionary<string, object> text =
            JsonCodec.Decode(File.ReadAllText(path)) as Dictionary<string, object>;
        Dictionary<string, object> files = text != null ? text["files"] as Dictionary<string, object> : null;
        if (files == null)
            throw new FormatException(path + ": not a bundle text");
        foreach (KeyValuePair<string, object> file in files)
        {
            List<object> objects = (List<object>)((Dictionary<string, object>)file.Value)["objects"];
            var byPath = new Dictionary<long, Dictionary<string, object>>();
            foreach (object entry in objects)
            {
                var item = (Dictionary<string, object>)entry;
                byPath[(long)item["pathID"]] = item;
            }
            foreach (Dictionary<string, object> item in byPath.Values)
            {
                if ((string)item["class"] != "MonoBehaviour")
                    continue;
                var fields = (Dictionary<string, object>)item["fields"];
                string script = ClassOf(byPath, fields["m_Script"]);
                if (script != "plkSpriteCollectionData" && script != "plkFontData")
                    continue;
                var owner = (Dictionary<string, object>)byPath[PathOf(fields["m_GameObject"])]["fields"];
                Asset asset = new Asset { file = file.Key, pathID = (long)item["pathID"], script = script };
                if (fields.ContainsKey("definitions"))
                {
                    foreach (object definition in (List<object>)fields["definitions"])
                        asset.sprites.Add((string)((Dictionary<string, object>)definition)["name"]);
                }
                m_Assets[(string)owner["m_Name"]] = asset;
            }
        }
    }

    static long PathOf(object reference)
    {
        return (long)((Dictionary<string, object>)reference)["m_PathID"];
    }

    static string ClassOf(Dictionary<long, Dictionary<string, object>> byPath, object reference)
    {
        Dictionary<string, object> script;
        if (!byPath.TryGetValue(PathOf(reference), out script))
            return null;
        return ((Dictionary<string, object>)script["fields"])["m_ClassName"] as string;
    }

    public bool TryGet(string name, out Asset asset)
    {
        return m_Assets.TryGetValue(name, out asset);
    }

    public Asset Get(string name, string script)
    {
        Asset asset;
        if (!m_Assets.TryGetValue(name, out asset) || asset.script != script)
            throw new FormatException("no " + script + " named " + name + " among the assets given");
        return asset;
    }

    public int SpriteId(string collection, string sprite)
    {
        int id = Get(collection, "plkSpriteCollectionData").sprites.IndexOf(sprite);
        if (id < 0)
            throw new FormatException("the collection " + collection + " has no sprite " + sprite);
        return id;
    }
}
