using System;
using System.Collections.Generic;
using System.Globalization;

// Resolving a scene's fields: "#Key" references to nodes, to objects given in full and to the
// asset catalog's collections and fonts, typed by the field or untyped, and the pictures and
// sprites named by marker strings.
public sealed partial class SceneBuilder
{
    void Resolve(FileState file, Node node)
    {
        foreach (Part part in node.parts)
        {
            var resolved = new Dictionary<string, object>();
            foreach (KeyValuePair<string, object> field in part.fields)
            {
                Type expected = part.script != null ? ScriptTypes.FieldType(part.type, field.Key) : null;
                if (part.script != null && expected == null && field.Key != "m_Enabled")
                    throw new FormatException(node.name + ": " + part.script + " has no field " + field.Key);
                resolved[field.Key] =
                    expected != null ? ResolveTyped(file, field.Value, expected, node.name + "." + field.Key)
                                     : ResolveUntyped(file, field.Value, node.name);
            }
            part.fields = resolved;
        }
        foreach (Node child in node.children)
            Resolve(file, child);
    }

    object ResolveTyped(FileState file, object value, Type expected, string where)
    {
        if (value == null && IsEngineObject(expected))
            return new Dictionary<string, object> { { "m_FileID", 0L }, { "m_PathID", 0L } };
        string text = value as string;
        if (text != null && text.StartsWith("#", StringComparison.Ordinal))
            return Reference(file, text, expected, where);
        var list = value as List<object>;
        if (list != null)
        {
            Type element = ScriptTypes.ElementType(expected);
            var resolved = new List<object>(list.Count);
            foreach (object entry in list)
                resolved.Add(ResolveTyped(file, entry, element, where));
            return resolved;
        }
        var table = value as Dictionary<string, object>;
        if (table != null && !IsEngineObject(expected))
        {
            var resolved = new Dictionary<string, object>();
            foreach (KeyValuePair<string, object> field in table)
            {
                Type inner = ScriptTypes.FieldType(expected, field.Key);
                resolved[field.Key] = inner != null ? ResolveTyped(file, field.Value, inner,
                                                                   where + "." +
  field.Key) : ResolveUntyped(file,
               field.Value,
                                                                       where);
            }
            return resolved;
        }
        return value;
    }

    object ResolveUntyped(FileState file, object value, object where)
    {
        string text = value as string;
        if (text != null && text.StartsWith("#", StringComparison.Ordinal))
            return Reference(file, text, null, where.ToString());
        if (text != null && text.StartsWith(PictureMarker, StringComparison.Ordinal))
            return Picture(text.Substring(PictureMarker.Length), where);
        if (text != null && text.StartsWith(SpriteMarker, StringComparison.Ordinal))
            return SpriteIdOf(text.Substring(SpriteMarker.Length), where);
        var list = value as List<object>;
        if (list != null)
        {
            var resolved = new List<object>(list.Count);
            foreach (object entry in list)
                resolved.Add(ResolveUntyped(file, entry, where));
            return resolved;
        }
        var table = value as Dictionary<string, object>;
        if (table != null)
        {
            var resolved = new Dictionary<string, object>();
            foreach (KeyValuePair<string, object> field in table)
                resolved[field.Key] = ResolveUntyped(file, field.Value, where);
            return resolved;
        }
        return value;
    }

    const string PictureMarker = "@picture:";
    const string SpriteMarker = "@sprite:";

    // "Collection/Sprite" to the sprite's id, for objects given in full (a generator's sprites).
    long SpriteIdOf(string name, object where)
    {
        int slash = name.IndexOf('/');
        if (slash <= 0 || slash == name.Length - 1)
            throw new FormatException(where + ": \"" + SpriteMarker + name + "\" is not \"" + SpriteMarker + "Collection/Sprite\"");
        try
        {
            return m_Catalog.SpriteId(name.Substring(0, slash), name.Substring(slash + 1));
        }
        catch (FormatException error)
        {
            throw new FormatException(where + ": " + error.Message);
        }
    }

    string Picture(string name, object where)
    {
        if (m_Pictures == null)
            throw new FormatException(where + ": \"" + PictureMarker + name + "\" needs --pictures");
        string path = System.IO.Path.GetFullPath(System.IO.Path.Combine(m_Pictures, name + ".png"));
        if (!System.IO.File.Exists(path))
            throw new FormatException(where + ": no picture " + path);
        return path;
    }

    bool IsEngineObject(Type type)
    {
        return m_Types.EngineType("Object").IsAssignableFrom(type);
    }

    // "#Key" or "#Key.Class" as a reference from the file to what the type asks for.
    Dictionary<string, object> Reference(FileState file, string text, Type expected, string where)
    {
        string key = text.Substring(1);
        string className = null;
        int dot = key.IndexOf('.');
        if (dot >= 0)
        {
            className = key.Substring(dot + 1);
            key = key.Substring(0, dot);
        }
        Target target;
        if (m_Targets.TryGetValue(key, out target))
        {
            if (target.node == null)
                return PPtr(file, target.file, target.pathID);
            return PPtr(file, target.file, PickPart(target.node, className, expected, where));
        }
        AssetCatalog.Asset asset;
        if (m_Catalog.TryGet(key, out asset))
            return PPtr(file, asset.file, asset.pathID);
        throw new FormatException(where + ": " + text + " names no node, object or asset");
    }

    long PickPart(Node node, string className, Type expected, string where)
    {
        Type gameObject = m_Types.EngineType("GameObject"), transform = m_Types.EngineType("Transform");
        if (className == "GameObject" || (className == null && (expected == null || expected == gameObject)))
            return node.gameObject;
        if (className == "Transform" || (className == null && expected == transform))
            return node.transform;
        foreach (Part part in node.parts)
        {
            bool fits = className != null ? part.className == className ||
                                                (part.type != null && Derives(part.type, className))
                                          : part.type != null && expected.IsAssignableFrom(part.type);
            if (fits)
                return part.pathID;
        }
        throw new FormatException(where + ": the node " + node.id + " has no " + (className ?? expected.Name));
    }

    static bool Derives(Type type, string name)
    {
        for (Type at = type; at != null; at = at.BaseType)
        {
            if (at.Name == name || at.FullName == name)
                return true;
        }
        return false;
    }

    Dictionary<string, object> PPtr(FileState from, string file, long pathID)
    {
        long fileID = 0;
        if (file != from.name)
        {
            int index = from.externals.IndexOf(file);
            if (index < 0)
            {
                from.externals.Add(file);
                index = from.externals.Count - 1;
            }
            fileID = index + 1;
        }
        return new Dictionary<string, object> { { "m_FileID", fileID }, { "m_PathID", pathID } };
    }

    static Dictionary<string, object> Local(long pathID)
    {
        return new Dictionary<string, object> { { "m_FileID", 0L }, { "m_PathID", pathID } };
    }
}
