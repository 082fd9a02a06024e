using System;
using System.Collections.Generic;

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

    // Every collection and font in the bundle text, by its object's name. A text that is none, or
    // an object of it that does not read as the tools write them, is refused naming the file and
    // the object.
    public void Read(string path, string text)
    {
        var description = JsonCodec.Decode(text) as Dictionary<string, object>;
        object filesValue = null;
        var files = description != null && description.TryGetValue("files", out filesValue)
                        ? filesValue as Dictionary<string, object>
                        : null;
        if (files == null)
            throw new FormatException(path + ": not a bundle text");
        foreach (KeyValuePair<string, object> file in files)
        {
            string owner = path + ": " + file.Key;
            Dictionary<string, object> fileText = SceneValues.Table(file.Value, owner);
            List<object> objects = SceneValues.List(SceneValues.Required(fileText, "objects", owner),
                                                    SceneValues.At(owner, "objects"));
            var byPath = new Dictionary<long, Dictionary<string, object>>();
            foreach (object entry in objects)
            {
                Dictionary<string, object> item =
                    SceneValues.Table(entry, SceneValues.At(owner, "objects") + " entry");
                byPath[SceneValues.Whole(SceneValues.Required(item, "pathID", owner + " object"),
                                         SceneValues.At(owner + " object", "pathID"))] = item;
            }
            foreach (KeyValuePair<long, Dictionary<string, object>> pair in byPath)
                ReadObject(file.Key, owner + " object " + pair.Key, pair.Key, pair.Value, byPath);
        }
    }

    void ReadObject(string file, string owner, long pathID, Dictionary<string, object> item,
                    Dictionary<long, Dictionary<string, object>> byPath)
    {
        object className;
        if (!item.TryGetValue("class", out className) || (className as string) != "MonoBehaviour")
            return;
        Dictionary<string, object> fields =
            SceneValues.Table(SceneValues.Required(item, "fields", owner), SceneValues.At(owner, "fields"));
        string script = ClassOf(byPath, ReferenceOf(fields, "m_Script", owner));
        if (script != "plkSpriteCollectionData" && script != "plkFontData")
            return;
        Dictionary<string, object> gameObject;
        long ownerPath = ReferenceOf(fields, "m_GameObject", owner);
        if (!byPath.TryGetValue(ownerPath, out gameObject))
            throw new FormatException(owner + ": \"m_GameObject\" names no object of the file (" + ownerPath +
                                      ")");
        string gameObjectName = "object " + ownerPath;
        Dictionary<string, object> gameObjectFields =
            SceneValues.Table(SceneValues.Required(gameObject, "fields", gameObjectName),
                              SceneValues.At(gameObjectName, "fields"));
        Asset asset = new Asset { file = file, pathID = pathID, script = script };
        object definitions;
        if (fields.TryGetValue("definitions", out definitions))
        {
            string
                where = SceneValues.At(owner, "definitions");
            foreach (object definition in SceneValues.List(definitions, where))
            {
                Dictionary<string, object> entry = SceneValues.Table(definition, where + " entry");
                asset.sprites.Add(SceneValues.Text(SceneValues.Required(entry, "name", where + " entry"),
                                                   SceneValues.At(where + " entry", "name")));
            }
        }
        m_Assets[SceneValues.Text(SceneValues.Required(gameObjectFields, "m_Name", gameObjectName),
                                  SceneValues.At(gameObjectName, "m_Name"))] = asset;
    }

    // The path ID of the reference the field holds.
    static long ReferenceOf(Dictionary<string, object> fields, string field, string owner)
    {
        Dictionary<string, object> reference =
            SceneValues.Table(SceneValues.Required(fields, field, owner), SceneValues.At(owner, field));
        return SceneValues.Whole(SceneValues.Required(reference, "m_PathID", SceneValues.At(owner, field)),
                                 SceneValues.At(owner, field) + " m_PathID");
    }

    static string ClassOf(Dictionary<long, Dictionary<string, object>> byPath, long pathID)
    {
        Dictionary<string, object> script;
        object fields;
        if (!byPath.TryGetValue(pathID, out script) || !script.TryGetValue("fields", out fields) ||
            !(fields is Dictionary<string, object>))
            return null;
        object name;
        return ((Dictionary<string, object>)fields).TryGetValue("m_ClassName", out name) ? name as string
                                                                                         : null;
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
