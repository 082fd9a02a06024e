using System;
using System.Collections.Generic;
using System.Globalization;

// Values of a scene description or an asset text read as the kind they must be: one of another
// kind, or a required one missing, is refused naming where it stands (the node and its key, the
// object and its field) and what it must be, never with the runtime's own words.
public static class SceneValues
{
    // The key's value; refused when the table lacks it.
    public static object Required(Dictionary<string, object> table, string key, string where)
    {
        object value;
        if (!table.TryGetValue(key, out value))
            throw new FormatException(where + ": \"" + key + "\" is missing");
        return value;
    }

    public static string Text(object value, string where)
    {
        var text = value as string;
        if (text == null)
            throw new FormatException(where + " must be a text");
        return text;
    }

    public static bool Flag(object value, string where)
    {
        if (!(value is bool))
            throw new FormatException(where + " must be true or false");
        return (bool)value;
    }

    public static long Whole(object value, string where)
    {
        if (!(value is long))
            throw new FormatException(where + " must be a whole number");
        return (long)value;
    }

    public static double Number(object value, string where)
    {
        if (!(value is long) && !(value is double))
            throw new FormatException(where + " must be a number");
        return Convert.ToDouble(value, CultureInfo.InvariantCulture);
    }

    public static Dictionary<string, object> Table(object value, string where)
    {
        var table = value as Dictionary<string, object>;
        if (table == null)
            throw new FormatException(where + " must be an object");
        return table;
    }

    // A list, of count entries when count is not negative.
    public static List<object> List(object value, string where, int count = -1)
    {
        var list = value as List<object>;
        if (list == null || (count >= 0 && list.Count != count))
            throw new FormatException(where + " must be a list" + (count >= 0 ? " of " + count : ""));
        return list;
    }

    // Where a key of the owner (a node, an object) stands, for the messages: Node: "key".
    public static string At(string owner, string key)
    {
        return owner + ": \"" + key + "\"";
    }

    // The owner's key read as text; fallback when the table lacks it.
    public static string TextOr(Dictionary<string, object> table, string key, string owner, string fallback)
    {
        object value;
        return table.TryGetValue(key, out value) ? Text(value, At(owner, key)) : fallback;
    }
}
