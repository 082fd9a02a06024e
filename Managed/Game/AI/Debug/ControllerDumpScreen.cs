using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using System.Text;
using VornaEngine;

// A developer's button: writes every public field of the game controller on the same object,
// one line each, sorted by name, to a file in the documents folder. It changes nothing.
//
//   <name> : = <value>                       a number, a flag or a text
//   <name> : [] <element type> <a>; <b>;     an array
//   <name> : {} <a>; <b>;                    any other collection
//   <name> :                                 anything else (and a warning naming the field)
public class ControllerDumpScreen : MonoBehaviour
{
    public const string NameSeparator = " : ";
    public const string ValueMarker = "= ";
    public const string ArrayMarker = "[] ";
    public const string CollectionMarker = "{} ";
    public const string ItemSeparator = "; ";

    // Not serialized: no scene may choose where the dump goes.
    readonly string m_FilePrefix = GameNames.ControllerDumpPrefix;

    void OnGUI()
    {
        if (GUI.Button(new Rect(10f, 10f, 200f, 30f), GameNames.ControllerDumpLabel))
            Dump();
    }

    // The path written, or null when there is no controller or no file could be written.
    public string Dump()
    {
        GameController controller = GetComponent<GameController>();
        if (controller == null)
        {
            Debug.LogError("ControllerDumpScreen: no game controller on " + gameObject.name);
            return null;
        }
        string path = DumpText.PathFor(m_FilePrefix + controller.gameObject.name);
        if (path.Length == 0)
        {
            Debug.LogError("ControllerDumpScreen: the player has no documents folder to write to");
            return null;
        }
        FieldInfo[] fields = typeof(GameController).GetFields(BindingFlags.Public | BindingFlags.Instance);
        Array.Sort(fields, (a, b) => string.CompareOrdinal(a.Name, b.Name));
        var lines = new List<string>(fields.Length);
        foreach (FieldInfo field in fields)
            lines.Add(Line(field, field.GetValue(controller)));
        if (!DumpText.Write(path, lines.ToArray()))
            return null;
        Debug.Log("ControllerDumpScreen: wrote " + fields.Length + " fields of " +
                  controller.gameObject.name);
        return path;
    }

    static string Line(FieldInfo field, object value)
    {
        var line = new StringBuilder(field.Name).Append(NameSeparator);
        Type type = field.FieldType;
        if (type.IsPrimitive || type == typeof(string))
        {
            line.Append(ValueMarker).Append(DumpText.Of(value));
        }
        else if (type.IsArray)
        {
            line.Append(ArrayMarker).Append(type.GetElementType().Name).Append(' ');
            Items(line, value as IEnumerable);
        }
        else if (typeof(IEnumerable).IsAssignableFrom(type))
        {
            line.Append(CollectionMarker);
            Items(line, value as IEnumerable);
        }
        else
        {
            Debug.LogWarning("ControllerDumpScreen: the field " + field.Name + " has no text form");
        }
        return line.ToString();
    }

    static void Items(StringBuilder line, IEnumerable items)
    {
        if (items == null)
            return;
        foreach (object item in items)
            line.Append(DumpText.Of(item)).Append(ItemSeparator);
    }
}
