using System;
using System.Collections.Generic;
using System.Globalization;

// Expands a scene description into bundle text. The description is a bundle text whose object
// lists may hold, beside objects given in full, nodes: a game object with its transform and
// components, written as
//
//   {"node": "Name", "id": "Key", "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "active": true, "layer": 0, "tag": 0,
//    "sprite": {"collection": "C", "name": "S", "kind": "plkSprite", "color": [r, g, b, a],
//               "scale": [x, y, z], "dimensions": [w, h], "anchor": 4, "borders": [l, r, t, b], "layer": 0},
//    "text": {"font": "F", "text": "...", "capacity": 32, "pivot": "MiddleCenter", "scale": 0.01,
//             "color": [r, g, b, a], "wrapWidth": 0},
//    "button": true, "item": {"messageTarget": "#Key", "clickMessage": "Build"}, "hidden": false,
//    "animation": {"clips": ["#Clip", ...], "play": false},
//    "components": [{"class": "Camera", "fields": {...}}, {"script": "GameController", "fields": {...}}],
//    "children": [nodes]}
//
// and every string "#Key" (or "#Key.Class") in fields is a reference (null is none): to a node (the component
// the field's type asks for: its game object, its transform, a renderer, a script), to an object
// given in full with that "id", or to a collection or font of the asset catalog. Script fields
// are typed by the game's assemblies; elsewhere "#Key" is the node's game object unless a class
// follows. A button's name must name an operation of the game controller (a "free" button's need
// not); a hidden node's renderer starts off; a node's layer is its parent's unless given; every
// string "@picture:NAME" is the path of NAME.png in the pictures folder and "@sprite:C/S" the id
// of sprite S in the collection C. "item" gives fields of a button's UI item (its messages), and
// a description's top-level "buttonSound": "#Clip" is the click of every checked button. Path IDs of nodes
// follow the largest one given in their file; the scripts the nodes use get their MonoScript
// objects, listed by the file's script manager.
//
// A root node may be a copy of another root node of its file, such as a second layout:
// {"copy": "Key", "suffix": "B", ...}: the node with that id and its children again, every id of
// the copy with the suffix appended, its references to nodes of the copied tree made to the
// copy's, and the copy's other keys replacing those of its root.
//
// Resolving the fields' references and markers is in SceneBuilder.References.cs.
public sealed partial class SceneBuilder
{
    sealed class Target
    {
        public string file;
        public long pathID;
        public Node node;
    }

    sealed class Part
    {
        public string className; // native class, or MonoBehaviour for a script
        public Type type;        // the engine's or the script's type, when known
        public string script;    // the script class's full name
        public long pathID;
        public Dictionary<string, object> fields = new Dictionary<string, object>();
    }

    sealed class Node
    {
        public string id;
        public string name;
        public string file;
        public long gameObject;
        public long transform;
        public Node parent;
        public bool active = true;
        public long layer;
        public long tag;
        public Dictionary<string, object> source;
        public readonly List<Node> children = new List<Node>();
        public readonly List<Part> parts = new List<Part>();
    }

    sealed class FileState
    {
        public string name;
        public List<object> externals;
        public List<object> objects = new List<object>();
        public readonly List<Node> roots = new List<Node>();
        public long nextPathID;
        public readonly Dictionary<string, long> scripts = new Dictionary<string, long>();
        public readonly List<Dictionary<string, object>> raw = new List<Dictionary<string, object>>();
    }

    static readonly Dictionary<string, long> s_ClassIDs = new Dictionary<string, long> {
        { "Transform", 4 },        { "Camera", 20 },        { "MeshRenderer", 23 },  { "MeshFilter", 33 },
        { "MeshCollider", 64 },    { "BoxCollider", 65 },   { "AudioListener", 81 }, { "AudioSource", 82 },
        { "GUILayer", 92 },        { "Light", 108 },        { "Animation", 111 },    { "MonoBehaviour", 114 },
        { "SphereCollider", 135 }, { "TrailRenderer", 96 }, { "LineRenderer", 120 },
    };

    static readonly string[] s_NodeKeys = { "node",   "id",        "position",   "rotation",
                                            "scale",  "active",    "layer",      "tag",
                                            "sprite", "text",      "button",     "item",
                                            "hidden", "animation", "components", "children" };

    static readonly string[] s_Pivots = { "UpperLeft",  "UpperCenter",  "UpperRight",
                                          "MiddleLeft", "MiddleCenter", "MiddleRight",
                                          "LowerLeft",  "LowerCenter",  "LowerRight" };

    readonly ScriptTypes m_Types;
    readonly AssetCatalog m_Catalog;
    readonly Dictionary<string, Target> m_Targets = new Dictionary<string, Target>();
    readonly List<FileState> m_Files = new List<FileState>();
    readonly List<Node> m_Buttons = new List<Node>();

    readonly string m_Pictures;
    readonly ConfiguredFields m_Configured;
    object m_ButtonSound;

    // With a list of fields empty on purpose, every configured field of the nodes' scripts is
    // checked (ConfiguredFields); without one, none is.
    public SceneBuilder(ScriptTypes types, AssetCatalog catalog, string pictures,
                        Dictionary<string, string> emptyOnPurpose = null)
    {
        m_Types = types;
        m_Catalog = catalog;
        m_Pictures = pictures;
        m_Configured = emptyOnPurpose != null ? new ConfiguredFields(emptyOnPurpose) : null;
    }

    public Dictionary<string, object> Build(Dictionary<string, object> description)
    {
        object filesValue;
        if (!description.TryGetValue("files", out filesValue) || !(filesValue is Dictionary<string, object>))
            throw new FormatException("the description has no \"files\" object");
        var files = (Dictionary<string, object>)filesValue;
        description.TryGetValue("buttonSound", out m_ButtonSound);
        foreach (KeyValuePair<string, object> file in files)
            m_Files.Add(Collect(file.Key, SceneValues.Table(file.Value, "the file " + file.Key)));
        if (m_Configured != null)
        {
            foreach (FileState file in m_Files)
                foreach (Node root in file.roots)
                    CheckConfigured(root);
            m_Configured.Finish();
        }
        foreach (FileState file in m_Files)
            foreach (Node root in file.roots)
                Assign(file, root);
        foreach (FileState file in m_Files)
        {
            foreach (Dictionary<string, object> raw in file.raw)
            {
                foreach (string key in new List<string>(raw.Keys))
                {
                    if (key != "pathID" && key != "class")
                        raw[key] = ResolveUntyped(file, raw[key], ObjectName(file.name, raw));
                }
            }
            foreach (Node root in file.roots)
                Resolve(file, root);
        }
        CheckButtons();
        var output = new Dictionary<string, object>();
        var outFiles = new Dictionary<string, object>();
        foreach (FileState file in m_Files)
        {
            foreach (Node root in file.roots)
                Emit(file, root);
            EmitScripts(file);
            var text = new Dictionary<string, object>();
            if (file.externals != null && file.externals.Count > 0)
                text["externals"] = file.externals;
            text["objects"] = file.objects;
            outFiles[file.name] = text;
        }
        output["files"] = outFiles;
        return output;
    }

    // The file's objects in order, nodes read into trees and the ids of objects given in full noted.
    FileState Collect(string name, Dictionary<string, object> text)
    {
        FileState file = new FileState { name = name };
        object externals;
        file.externals = text.TryGetValue("externals", out externals)
                             ? SceneValues.List(externals, SceneValues.At(name, "externals"))
                             : new List<object>();
        long largest = 0;
        var roots = new Dictionary<string, Dictionary<string, object>>();
        foreach (object entry in SceneValues.List(SceneValues.Required(text, "objects", name),
                                                  SceneValues.At(name, "objects")))
        {
            var item = entry as Dictionary<string, object>;
            if (item != null && item.ContainsKey("copy"))
                item = Copy(item, roots);
            if (item != null && item.ContainsKey("node"))
                roots[NodeId(item, name + " objects")] = item;
            if (item != null && item.ContainsKey("node"))
            {
                file.roots.Add(ReadNode(file, item, null, name + " objects"));
                continue;
            }
            file.objects.Add(entry);
            if (item == null)
                continue;
            file.raw.Add(item);
            long pathID = item.ContainsKey("pathID")
                              ? SceneValues.Whole(item["pathID"], SceneValues.At(name + " object", "pathID"))
                              : 0;
            largest = Math.Max(largest, pathID);
            object id;
            if (item.TryGetValue("id", out id))
            {
                item.Remove("id");
                AddTarget(SceneValues.Text(id, SceneValues.At(ObjectName(name, item), "id")),
                          new Target { file = name, pathID = pathID });
            }
        }
        file.nextPathID = Math.Max(largest + 1, 1000);
        return file;
    }

    // "<file> object <pathID>", for the messages about an object given in full.
    static string ObjectName(string file, Dictionary<string, object> item)
    {
        object pathID;
        return file + " object " +
               (item.TryGetValue("pathID", out pathID)
                    ? Convert.ToString(pathID, CultureInfo.InvariantCulture)
                    : "?");
    }

    // A node's name, its "node"; where says where the node stands when it has none.
    static string NodeName(Dictionary<string, object> item, string where)
    {
        object name;
        if (!item.TryGetValue("node", out name) || !(name is string))
            throw new FormatException(where + ": a node's \"node\" must be its name, a text");
        return (string)name;
    }

    static string NodeId(Dictionary<string, object> item, string where)
    {
        string name = NodeName(item, where);
        return SceneValues.TextOr(item, "id", name, name);
    }

    // The root node named by "copy", with the suffix on every id and on the references into it.
    static Dictionary<string, object> Copy(Dictionary<string, object> request,
                                           Dictionary<string, Dictionary<string, object>> roots)
    {
        object key, suffix;
        if (!(request.TryGetValue("copy", out key) && key is string) ||
            !(request.TryGetValue("suffix", out suffix) && suffix is string) || ((string)suffix).Length == 0)
            throw new FormatException(
                "a copy names the \"copy\" of an earlier root node and a \"suffix\" for its ids");
        Dictionary<string, object> source;
        if (!roots.TryGetValue((string)key, out source))
            throw new FormatException("the copy of " + key + ": no earlier root node has that id");
        var copy = (Dictionary<string, object>)JsonCodec.Decode(JsonCodec.Encode(source));
        var ids = new HashSet<string>();
        Rename(copy, (string)suffix, ids);
        Redirect(copy, (string)suffix, ids);
        foreach (KeyValuePair<string, object> given in request)
        {
            if (given.Key != "copy" && given.Key != "suffix")
                copy[given.Key] = given.Value;
        }
        return copy;
    }

    static void Rename(Dictionary<string, object> node, string suffix, HashSet<string> ids)
    {
        string id = NodeId(node, "a copied node's children") + suffix;
        ids.Add(id.Substring(0, id.Length - suffix.Length));
        node["id"] = id;
        object children;
        if (node.TryGetValue("children", out children))
        {
            string
                where = SceneValues.At((string) node["node"], "children");
            foreach (object child in SceneValues.List(children, where))
                Rename(SceneValues.Table(child, where + " entry"), suffix, ids);
        }
    }

    // "#Key" and "#Key.Class" of a copied node become the copy's; other strings stay.
    static object Redirect(object value, string suffix, HashSet<string> ids)
    {
        var text = value as string;
        if (text != null && text.StartsWith("#", StringComparison.Ordinal))
        {
            int dot = text.IndexOf('.');
            string key = dot < 0 ? text.Substring(1) : text.Substring(1, dot - 1);
            return ids.Contains(key) ? "#" + key + suffix + (dot < 0 ? "" : text.Substring(dot)) : text;
        }
        var list = value as List<object>;
        if (list != null)
        {
            for (int i = 0; i < list.Count; i++)
                list[i] = Redirect(list[i], suffix, ids);
            return list;
        }
        var table = value as Dictionary<string, object>;
        if (table != null)
        {
            foreach (string field in new List<string>(table.Keys))
            {
                if (field != "id")
                    table[field] = Redirect(table[field], suffix, ids);
            }
        }
        return value;
    }

    void AddTarget(string id, Target target)
    {
        if (m_Targets.ContainsKey(id))
            throw new FormatException("the key " + id + " is given twice");
        m_Targets[id] = target;
    }

    // where: the list the node stands in, for a node without a name.
    Node ReadNode(FileState file, Dictionary<string, object> item, Node parent, string where)
    {
        Node node = new Node { name = NodeName(item, where), file = file.name, parent = parent, source = item };
        foreach (string key in item.Keys)
        {
            if (Array.IndexOf(s_NodeKeys, key) < 0)
                throw new FormatException(node.name + ": \"" + key + "\" is not one of " +
                                          string.Join(", ", s_NodeKeys));
        }
        object value;
        node.id = SceneValues.TextOr(item, "id", node.name, node.name);
        if (item.TryGetValue("active", out value))
            node.active = SceneValues.Flag(value, SceneValues.At(node.name, "active"));
        node.layer = parent != null ? parent.layer : 0;
        if (item.TryGetValue("layer", out value))
            node.layer = SceneValues.Whole(value, SceneValues.At(node.name, "layer"));
        if (item.TryGetValue("tag", out value))
            node.tag = SceneValues.Whole(value, SceneValues.At(node.name, "tag"));
        if (item.TryGetValue("sprite", out value))
            AddSprite(node, SceneValues.Table(value, SceneValues.At(node.name, "sprite")));
        if (item.TryGetValue("text", out value))
            AddText(node, SceneValues.Table(value, SceneValues.At(node.name, "text")));
        if (item.TryGetValue("animation", out value))
            AddAnimation(node, SceneValues.Table(value, SceneValues.At(node.name, "animation")));
        if (item.TryGetValue("button", out value) && !(value is bool && !(bool)value))
        {
            if (!(value is bool) && (value as string) != "free")
                throw new FormatException(node.name + ": \"button\" is true or \"free\"");
            object itemFields;
            node.parts.Add(
                ScriptPart("plkUIItem", item.TryGetValue("item", out itemFields)
                                            ? SceneValues.Table(itemFields, SceneValues.At(node.name, "item"))
                                            : new Dictionary<string, object>()));
            if (value is bool)
            {
                m_Buttons.Add(node);
                if (m_ButtonSound != null)
                    node.parts.Add(ScriptPart("plkUIItemSounds", new Dictionary<string, object> {
                        { "uiItem", "#" + node.id + ".plkUIItem" }, { "clickClip", m_ButtonSound }
                    }));
            }
        }
        else if (item.ContainsKey("item"))
            throw new FormatException(node.name + ": only a button has an \"item\"");
        if (item.TryGetValue("components", out value))
        {
            string components = SceneValues.At(node.name, "components");
            foreach (object entry in SceneValues.List(value, components))
                node.parts.Add(ReadPart(SceneValues.Table(entry, components + " entry"), components));
        }
        if (item.TryGetValue("hidden", out value) &&
            SceneValues.Flag(value, SceneValues.At(node.name, "hidden")))
        {
            Part renderer = node.parts.Find(part => part.className == "MeshRenderer");
            if (renderer == null)
                throw new FormatException(node.name + ": only a node with a renderer is \"hidden\"");
            renderer.fields["m_Enabled"] = false;
        }
        if (item.TryGetValue("children", out value))
        {
            string children = SceneValues.At(node.name, "children");
            foreach (object child in SceneValues.List(value, children))
                node.children.Add(
                    ReadNode(file, SceneValues.Table(child, children + " entry"), node, children));
        }
        return node;
    }

    Part ReadPart(Dictionary<string, object> entry, string where)
    {
        object fields;
        var given = entry.TryGetValue("fields", out fields)
            ? SceneValues.Table(fields,
                                where + " entry \"fields\"") : new Dictionary<string, object>();
        object name;
        if (entry.TryGetValue("script", out name))
        {
            Part part = ScriptPart(SceneValues.Text(name, where + " entry \"script\""), given);
            object enabled;
            if (entry.TryGetValue("enabled", out enabled))
                part.fields["m_Enabled"] = SceneValues.Flag(enabled, where + " entry \"enabled\"") ? 1L : 0L;
            return part;
        }
        if (!entry.TryGetValue("class", out name))
            throw new FormatException(where + ": a component names neither a \"class\" nor a \"script\"");
        string className = SceneValues.Text(name, where + " entry \"class\"");
        if (!s_ClassIDs.ContainsKey(className))
            throw new FormatException("the component class " + className +
                                      " is not one the scene tool places");
        return new Part { className = className, type = m_Types.Native(className), fields = given };
    }

    Part ScriptPart(string script, Dictionary<string, object> fields)
    {
        Type type = m_Types.Script(script);
        var all = new Dictionary<string, object> { { "m_Enabled", 1L } };
        foreach (KeyValuePair<string, object> field in fields)
            all[field.Key] = field.Value;
        return new Part { className = "MonoBehaviour", type = type, script = script, fields = all };
    }

    void AddSprite(Node node, Dictionary<string, object> sprite)
    {
        string owner = node.name + " sprite";
        string collection = SceneValues.Text(SceneValues.Required(sprite, "collection", owner),
                                             SceneValues.At(owner, "collection"));
        string name =
            SceneValues.Text(SceneValues.Required(sprite, "name", owner), SceneValues.At(owner, "name"));
        string script = SceneValues.TextOr(sprite, "kind", owner, "plkSprite");
        node.parts.Add(new Part { className = "MeshFilter", type = m_Types.Native("MeshFilter") });
        node.parts.Add(new Part { className = "MeshRenderer", type = m_Types.Native("MeshRenderer") });
        var fields = new Dictionary<string, object> {
            { "collection", "#" + collection },
            { "m_SpriteId", (long)m_Catalog.SpriteId(collection, name) },
        };
        object value;
        if (sprite.TryGetValue("color", out value))
            fields["m_Color"] = Colour(value, SceneValues.At(owner, "color"));
        if (sprite.TryGetValue("scale", out value))
            fields["m_Scale"] = Vector(value, 3, SceneValues.At(owner, "scale"));
        if (sprite.TryGetValue("dimensions", out value))
            fields["m_Dimensions"] = Vector(value, 2, SceneValues.At(owner, "dimensions"));
        if (sprite.TryGetValue("anchor", out value))
            fields["m_Anchor"] = value;
        if (sprite.TryGetValue("layer", out value))
            fields["renderLayer"] = value;
        if (sprite.TryGetValue("borders", out value))
        {
            List<object> borders = Numbers(value, 4, SceneValues.At(owner, "borders"));
            fields["borderLeft"] = borders[0];
            fields["borderRight"] = borders[1];
            fields["borderTop"] = borders[2];
            fields["borderBottom"] = borders[3];
        }
        node.parts.Add(ScriptPart(script, fields));
    }

    void AddText(Node node, Dictionary<string, object> text)
    {
        node.parts.Add(new Part { className = "MeshFilter", type = m_Types.Native("MeshFilter") });
        node.parts.Add(new Part { className = "MeshRenderer", type = m_Types.Native("MeshRenderer") });
        object value;
        string owner = node.name + " text";
        double scale = text.TryGetValue("scale", out value)
                           ? SceneValues.Number(value, SceneValues.At(owner, "scale"))
                           : 0.01;
        long pivot = 4;
        if (text.TryGetValue("pivot", out value))
        {
            pivot = Array.IndexOf(s_Pivots, SceneValues.Text(value, SceneValues.At(owner, "pivot")));
            if (pivot < 0)
                throw new FormatException("the text pivot " + value + " is not one of " +
                                          string.Join(", ", s_Pivots));
        }
        string shown = SceneValues.TextOr(text, "text", owner, "");
        long capacity = text.TryGetValue("capacity", out value)
                            ? SceneValues.Whole(value, SceneValues.At(owner, "capacity"))
                            : Math.Max(shown.Length, 1);
        if (capacity < shown.Length)
            throw new FormatException("the text of " + node.name + " is longer than its capacity " +
                                      capacity);
        double wrap = text.TryGetValue("wrapWidth", out value)
                          ? SceneValues.Number(value, SceneValues.At(owner, "wrapWidth"))
                          : 0.0;
        string font =
            SceneValues.Text(SceneValues.Required(text, "font", owner), SceneValues.At(owner, "font"));
        var settings = new Dictionary<string, object> {
            { "font", "#" + font },
            { "text", shown },
            { "dataVersion", 1L },
            { "color",
              Colour(text.TryGetValue("color", out value) ? value : null, SceneValues.At(owner, "color")) },
            { "color2", Colour(null, null) },
            { "twoColorGradient", 0L },
            { "gradientIndex", 0L },
            { "pivot", pivot },
            { "sortLayer", 0L },
            { "scale", new Dictionary<string, object> { { "x", scale }, { "y", scale }, { "z", 1.0 } } },
            { "applyKerning", 0L },
            { "capacity", capacity },
            { "parseCommands", 0L },
            { "wrapEnabled", wrap > 0.0 ? 1L : 0L },
            { "wrapWidth", wrap },
            { "charSpacing", 0.0 },
            { "lineGap", 0.0 },
        };
        node.parts.Add(
            ScriptPart("plkTextMesh", new Dictionary<string, object> { { "settings", settings } }));
    }

    void AddAnimation(Node node, Dictionary<string, object> animation)
    {
        string owner = node.name + " animation";
        List<object> clips =
            SceneValues.List(SceneValues.Required(animation, "clips", owner), SceneValues.At(owner, "clips"));
        object play;
        bool automatic =
            animation.TryGetValue("play", out play) && SceneValues.Flag(play, SceneValues.At(owner, "play"));
        var fields = new Dictionary<string, object> {
            { "m_Animation", clips.Count > 0 ? clips[0] : null },
            { "m_Animations", clips },
            { "m_PlayAutomatically", automatic },
        };
        if (clips.Count == 0)
            fields.Remove("m_Animation");
        node.parts.Add(
            new Part { className = "Animation", type = m_Types.Native("Animation"), fields = fields });
    }

    void CheckConfigured(Node node)
    {
        foreach (Part part in node.parts)
        {
            if (part.script != null)
                m_Configured.Check(node.id, part.type, part.fields);
        }
        foreach (Node child in node.children)
            CheckConfigured(child);
    }

    void Assign(FileState file, Node node)
    {
        node.gameObject = file.nextPathID++;
        node.transform = file.nextPathID++;
        foreach (Part part in node.parts)
            part.pathID = file.nextPathID++;
        AddTarget(node.id, new Target { file = file.name, pathID = node.gameObject, node = node });
        foreach (Node child in node.children)
            Assign(file, child);
    }

    void CheckButtons()
    {
        Type controller = m_Types.Script("GameController");
        foreach (Node button in m_Buttons)
        {
            if (button.name.StartsWith("@name:", StringComparison.Ordinal))
                continue;
            if (!ScriptTypes.IsOperation(controller, button.name))
                throw new FormatException("the button " + button.name +
                                          " names no operation of the game controller " +
                                          "(an operation and one character: a digit for its argument)");
        }
    }

    void Emit(FileState file, Node node)
    {
        var components =
            new List<object> { new Dictionary<string, object> { { "first", 4L },
                                                                { "second", Local(node.transform) } } };
        foreach (Part part in node.parts)
            components.Add(new Dictionary<string, object> { { "first", s_ClassIDs[part.className] },
                                                            { "second", Local(part.pathID) } });
        file.objects.Add(Entry(node.gameObject, "GameObject",
                               new Dictionary<string, object> { { "m_Component", components },
                                                                { "m_Layer", node.layer },
                                                                { "m_Name", node.name },
                                                                { "m_Tag", node.tag },
                                                                { "m_IsActive", node.active } }));

        var transform = new Dictionary<string, object> { { "m_GameObject", Local(node.gameObject) } };
        object value;
        if (node.source.TryGetValue("position", out value))
            transform["m_LocalPosition"] = Vector(value, 3, SceneValues.At(node.name, "position"));
        if (node.source.TryGetValue("rotation", out value))
            transform["m_LocalRotation"] = Rotation(Numbers(value, 3, SceneValues.At(node.name, "rotation")));
        if (node.source.TryGetValue("scale", out value))
            transform["m_LocalScale"] = Vector(value, 3, SceneValues.At(node.name, "scale"));
        var children = new List<object>();
        foreach (Node child in node.children)
            children.Add(Local(child.transform));
        transform["m_Children"] = children;
        if (node.parent != null)
            transform["m_Father"] = Local(node.parent.transform);
        file.objects.Add(Entry(node.transform, "Transform", transform));

        foreach (Part part in node.parts)
        {
            var fields = new Dictionary<string, object> { { "m_GameObject", Local(node.gameObject) } };
            if (part.script != null)
                fields["m_Script"] = Local(ScriptObject(file, part.type));
            foreach (KeyValuePair<string, object> field in part.fields)
                fields[field.Key] = field.Value;
            file.objects.Add(Entry(part.pathID, part.className, fields));
        }
        foreach (Node child in node.children)
            Emit(file, child);
    }

    long ScriptObject(FileState file, Type type)
    {
        long pathID;
        if (!file.scripts.TryGetValue(type.FullName, out pathID))
        {
            pathID = file.nextPathID++;
            file.scripts[type.FullName] = pathID;
            var fields =
                new Dictionary<string, object> { { "m_Name", type.Name },
                                                 { "m_ClassName", type.Name },
                                                 { "m_AssemblyName", ScriptTypes.AssemblyFile(type) } };
            if (!string.IsNullOrEmpty(type.Namespace))
                fields["m_Namespace"] = type.Namespace;
            file.objects.Add(Entry(pathID, "MonoScript", fields));
        }
        return pathID;
    }

    // The script manager of the file lists the scripts of its nodes after those it names.
    void EmitScripts(FileState file)
    {
        foreach (Dictionary<string, object> raw in file.raw)
        {
            object className;
            if (!raw.TryGetValue("class", out className) || (className as string) != "MonoManager")
                continue;
            string owner = ObjectName(file.name, raw);
            var fields = SceneValues.Table(SceneValues.Required(raw, "fields", owner),
                                           SceneValues.At(owner, "fields"));
            object listed;
            var scripts = fields.TryGetValue("m_Scripts", out listed)
                              ? SceneValues.List(listed, SceneValues.At(owner, "m_Scripts"))
                              : new List<object>();
            foreach (long pathID in file.scripts.Values)
                scripts.Add(Local(pathID));
            fields["m_Scripts"] = scripts;
        }
    }

    static Dictionary<string, object> Entry(long pathID, string className, Dictionary<string, object> fields)
    {
        return new Dictionary<string, object> { { "pathID", pathID },
                                                { "class", className },
                                                { "fields", fields } };
    }

    // A list of count numbers, refused naming where it stands.
    static List<object> Numbers(object value, int count, string where)
    {
        var numbers = value as List<object>;
        if (numbers == null || numbers.Count != count || !numbers.TrueForAll(n => n is long || n is double))
            throw new FormatException(where + " must be a list of " + count + " numbers");
        return numbers;
    }

    static Dictionary<string, object> Vector(object value, int size, string where)
    {
        List<object> numbers = Numbers(value, size, where);
        string[] axes = { "x", "y", "z", "w" };
        var vector = new Dictionary<string, object>();
        for (int i = 0; i < size; i++)
            vector[axes[i]] = numbers[i];
        return vector;
    }

    // White when no colour is given.
    static Dictionary<string, object> Colour(object value, string where)
    {
        List<object> numbers =
            value != null ? Numbers(value, 4,
                                    where + " (a colour, four numbers from 0 to 1)") : null;
        return new Dictionary<string, object> { { "r", numbers != null ? numbers[0] : 1.0 },
                                                { "g", numbers != null ? numbers[1] : 1.0 },
                                                { "b", numbers != null ? numbers[2] : 1.0 },
                                                { "a", numbers != null ? numbers[3] : 1.0 } };
    }

    // Degrees about x, y and z, turned z first, then x, then y.
    static Dictionary<string, object> Rotation(List<object> degrees)
    {
        double x = Radians(degrees[0]) / 2.0, y = Radians(degrees[1]) / 2.0, z = Radians(degrees[2]) / 2.0;
        double cx = Math.Cos(x), sx = Math.Sin(x), cy = Math.Cos(y), sy = Math.Sin(y), cz = Math.Cos(z),
               sz = Math.Sin(z);
        return new Dictionary<string, object> { { "x", cy * sx * cz + sy * cx * sz },
                                                { "y", sy * cx * cz - cy * sx * sz },
                                                { "z", cy * cx * sz - sy * sx * cz },
                                                { "w", cy * cx * cz + sy * sx * sz } };
    }

    static double Radians(object degrees)
    {
        return Convert.ToDouble(degrees, CultureInfo.InvariantCulture) * Math.PI / 180.0;
    }
}
