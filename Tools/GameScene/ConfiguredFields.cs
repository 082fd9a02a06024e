using System;
using System.Collections.Generic;
using System.Reflection;

// The check that a level sets every field its scripts mark as configured: a field not given, none,
// an empty text or an empty list, or a list with an empty entry, is empty. The list of fields
// empty on purpose names each as "Class.field" (every node) or "Node/Class.field" (the node of that
// id) with the reason; an entry that names no field the level leaves empty is refused too, so the
// list stays true.
public sealed class ConfiguredFields
{
    readonly Dictionary<string, string> m_OnPurpose;
    readonly HashSet<string> m_Used = new HashSet<string>();
    readonly List<string> m_Empty = new List<string>();

    public ConfiguredFields(Dictionary<string, string> onPurpose)
    {
        m_OnPurpose = onPurpose;
    }

    // The fields of the script class and its bases marked configured.
    public static List<FieldInfo> Marked(Type script)
    {
        var marked = new List<FieldInfo>();
        for (Type type = script; type != null; type = type.BaseType)
        {
            foreach (FieldInfo field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic |
                                                       BindingFlags.DeclaredOnly))
            {
                foreach (CustomAttributeData attribute in field.GetCustomAttributesData())
                {
                    if (attribute.AttributeType.Name == "ConfiguredAttribute")
                    {
                        marked.Add(field);
                        break;
                    }
                }
            }
        }
        return marked;
    }

    // One script of a node, with the fields the description gives it.
    public void Check(string node, Type script, IDictionary<string, object> given)
    {
        foreach (FieldInfo field in Marked(script))
        {
            object value;
            string emptiness = given.TryGetValue(field.Name, out value) ? Emptiness(value, field.FieldType) : "not given";
            if (emptiness == null)
                continue;
            string all = script.Name + "." + field.Name, one = node + "/" + all;
            if (m_OnPurpose.ContainsKey(one))
                m_Used.Add(one);
            else if (m_OnPurpose.ContainsKey(all))
                m_Used.Add(all);
            else
                m_Empty.Add(one + " (" + emptiness + ")");
        }
    }

    // Every empty field at once, and the entries of the list that named none.
    public void Finish()
    {
        var problems = new List<string>(m_Empty);
        foreach (string entry in m_OnPurpose.Keys)
        {
            if (!m_Used.Contains(entry))
                problems.Add(entry + " is listed as empty on purpose but the level sets it or has no such field");
        }
        if (problems.Count > 0)
            throw new FormatException("configured fields left empty: " + string.Join("; ", problems));
    }

    // Null when the value fills the field; otherwise how it is empty.
    static string Emptiness(object value, Type type)
    {
        if (value == null)
            return "none";
        var text = value as string;
        if (text != null)
            return text.Length == 0 && type == typeof(string) ? "an empty text" : null;
        var list = value as List<object>;
        if (list == null)
            return null;
        if (list.Count == 0)
            return "an empty list";
        var empty = new List<string>();
        for (int i = 0; i < list.Count; i++)
        {
            if (list[i] == null)
                empty.Add(i.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }
        return empty.Count > 0 ? "entries " + string.Join(", ", empty) + " none" : null;
    }
}
