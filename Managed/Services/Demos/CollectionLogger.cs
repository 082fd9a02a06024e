using System.Collections;
using System.Collections.Generic;
using System.Text;
using VornaEngine;

namespace Services
{
// Writes nested untyped lists and tables to the log, one log line per call.
public static class CollectionLogger
{
    public const string KeyFormat = "{0}:\n";
    public const string EntryFormat = "{0}: {1}\n";
    public const string Separator = "--\n";
    public const string NotACollection = "CollectionLogger: the value is no table";

    // A list logs its tables and then the line for a value that is no table.
    public static void Log(object value)
    {
        foreach (string line in LinesOf(value))
            Debug.Log(line);
    }

    public static void LogList(ArrayList list)
    {
        Debug.Log(ListText(list));
    }

    public static void LogTable(Hashtable table)
    {
        Debug.Log(TableText(table));
    }

    // The lines Log writes for the value.
    public static List<string> LinesOf(object value)
    {
        List<string> lines = new List<string>();
        if (value != null && value.GetType() == typeof(ArrayList))
            lines.Add(ListText((ArrayList)value));
        if (value != null && value.GetType() == typeof(Hashtable))
            lines.Add(TableText((Hashtable)value));
        else
            lines.Add(NotACollection);
        return lines;
    }

    // Each element that is a table, each followed by the separator; other elements add only the
    // separator.
    static string ListText(ArrayList list)
    {
        StringBuilder text = new StringBuilder();
        foreach (object element in list)
        {
            Hashtable table = element as Hashtable;
            if (table != null)
                AppendTable(text, table);
            text.Append(Separator);
        }
        return text.ToString();
    }

    static string TableText(Hashtable table)
    {
        StringBuilder text = new StringBuilder();
        AppendTable(text, table);
        return text.ToString();
    }

    public static void AppendTable(StringBuilder text, Hashtable table)
    {
        foreach (DictionaryEntry entry in table)
        {
            Hashtable nested = entry.Value as Hashtable;
            ArrayList list = entry.Value as ArrayList;
            if (nested != null)
            {
                text.AppendFormat(KeyFormat, entry.Key);
                AppendTable(text, nested);
            }
            else if (list != null)
            {
                text.AppendFormat(KeyFormat, entry.Key);
                AppendList(text, list);
            }
            else
                text.AppendFormat(EntryFormat, entry.Key, entry.Value);
        }
    }

    public static void AppendList(StringBuilder text, ArrayList list)
    {
        foreach (object element in list)
        {
            Hashtable table = element as Hashtable;
            ArrayList nested = element as ArrayList;
            if (table != null)
                AppendTable(text, table);
            else if (nested != null)
                AppendList(text, nested);
            text.Append(Separator);
        }
    }
}
}
