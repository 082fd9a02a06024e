using System;
using System.Collections;
using System.Globalization;
using System.Text;

// Writes plain values as JSON text without blanks: dictionaries as objects in their enumeration
// order, lists as arrays, numbers in their invariant text form, and anything else as the string
// of its text form. Code units outside 0x20..0x7E are written as lower-case \u escapes.
public sealed class JsonWriter
{
    readonly StringBuilder builder = new StringBuilder();

    public override string ToString()
    {
        return builder.ToString();
    }

    public void WriteValue(object value)
    {
        if (value == null)
            builder.Append("null");
        else if (value is string)
            WriteString((string)value);
        else if (value is bool)
            builder.Append((bool)value ? "true" : "false");
        else if (value is IList)
            WriteArray((IList)value);
        else if (value is IDictionary)
            WriteObject((IDictionary)value);
        else if (value is char)
            WriteString(new string((char)value, 1));
        else
            WriteOther(value);
    }

    void WriteObject(IDictionary table)
    {
        bool first = true;
        builder.Append('{');
        foreach (DictionaryEntry member in table)
        {
            if (!first)
                builder.Append(',');
            WriteString(Convert.ToString(member.Key, CultureInfo.InvariantCulture));
            builder.Append(':');
            WriteValue(member.Value);
            first = false;
        }
        builder.Append('}');
    }

    void WriteArray(IList array)
    {
        bool first = true;
        builder.Append('[');
        foreach (object item in array)
        {
            if (!first)
                builder.Append(',');
            WriteValue(item);
            first = false;
        }
        builder.Append(']');
    }

    void WriteString(string text)
    {
        builder.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
            case '"':
                builder.Append("\\\"");
                break;
            case '\\':
                builder.Append("\\\\");
                break;
            case '\b':
                builder.Append("\\b");
                break;
            case '\f':
                builder.Append("\\f");
                break;
            case '\n':
                builder.Append("\\n");
                break;
            case '\r':
                builder.Append("\\r");
                break;
            case '\t':
                builder.Append("\\t");
                break;
            default:
                if (c >= 0x20 && c <= 0x7E)
                    builder.Append(c);
                else
                    builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                break;
            }
        }
        builder.Append('"');
    }

    void WriteOther(object value)
    {
        if (value is float || value is double || value is decimal || value is sbyte || value is byte ||
            value is short || value is ushort || value is int || value is uint || value is long ||
            value is ulong)
            builder.Append(Convert.ToString(value, CultureInfo.InvariantCulture));
        else
            WriteString(Convert.ToString(value, CultureInfo.InvariantCulture) ?? "");
    }
}
