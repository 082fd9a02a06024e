using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace Tavrix
{
// The kit's JSON codec. Decoded values are JsonDictionary, JsonList, string, long (numbers without
// a decimal point or exponent), double, bool and null. The parser is as lenient as the kit's peers
// need (commas are optional separators, text after the first complete value is ignored) and fails
// rather than guess where a wrong value would be worse than none: an integer outside int64, a
// broken surrogate pair, nesting deeper than MaxDepth. Objects that are neither dictionaries,
// sequences, numbers, booleans nor text are written through the serializer strategy. Main thread;
// each call works on state of its own. Reading is in JsonCodec.Parser.cs.
public static partial class JsonCodec
{
    // Deeper nesting fails a decode or an encode instead of exhausting the stack (outside input
    // decides the depth of a decode; a cyclic object graph that of an encode).
    public const int MaxDepth = 256;

    const int InitialCapacity = 2000;
    const string DecodeFailedText = "JSON text could not be decoded: ";
    const string RootKeyMissingText = "JSON value has no member '{0}'; the whole value is converted.";
    const string RootKeyNotObjectText =
        "JSON value of type {1} has no members, so none named '{0}'; the whole value is converted.";
    const string ConversionFailedText = "JSON value could not be converted to {0}: {1}";

    static readonly object BoxedTrue = true;
    static readonly object BoxedFalse = false;
    // Boxed once: small counts and sizes fill most replies.
    static readonly object[] SmallNumbers = MakeSmallNumbers(256);

    static object[] MakeSmallNumbers(int count)
    {
        object[] numbers = new object[count];
        for (int i = 0; i < count; i++)
            numbers[i] = (long)i;
        return numbers;
    }

    static ISerializerStrategy currentStrategy;
    static ReflectionSerializerStrategy defaultStrategy;

    public static ISerializerStrategy CurrentStrategy()
    {
        if (currentStrategy == null)
            currentStrategy = DefaultStrategy();
        return currentStrategy;
    }

    public static ReflectionSerializerStrategy DefaultStrategy()
    {
        if (defaultStrategy == null)
            defaultStrategy = new ReflectionSerializerStrategy();
        return defaultStrategy;
    }

    // Compact JSON text of the value, or null when the strategy declines an object in it.
    public static string Encode(object value)
    {
        StringBuilder output = new StringBuilder(InitialCapacity);
        return WriteValue(CurrentStrategy(), value, output, 0) ? output.ToString() : null;
    }

    // A null text is no value and no failure.
    public static bool TryDecode(string json, out object value)
    {
        value = null;
        if (json == null)
            return true;
        Parser parser = new Parser(json);
        bool success = true;
        object result = parser.ReadValue(ref success);
        if (success)
            value = result;
        return success;
    }

    // The value, or null (with one log line) when the text is not JSON.
    public static object Decode(string json)
    {
        object value;
        if (TryDecode(json, out value))
            return value;
        ObjectLogger.Log(DecodeFailedText + SecretRedactor.Redact(json));
        return null;
    }

    // The decoded value as a T: itself when it is one, else (after taking the member rootKey out
    // of it, when given) the strategy's conversion. A value the conversion cannot turn into a T
    // gives default(T) and one log line: decoded values come from outside.
    public static T ConvertTo<T>(object value, string rootKey)
    {
        if (value is T)
            return (T)value;
        if (rootKey != null)
        {
            IDictionary<string, object> table = value as IDictionary<string, object>;
            object member;
            if (table == null)
                ObjectLogger.Log(string.Format(RootKeyNotObjectText, rootKey,
                                               value == null ? "null" : value.GetType().FullName));
            else if (table.TryGetValue(rootKey, out member))
                value = member;
            else
                ObjectLogger.Log(string.Format(RootKeyMissingText, rootKey));
        }
        try
        {
            object converted = CurrentStrategy().ConvertDecodedValue(value, typeof(T));
            if (converted is T)
                return (T)converted;
        }
        catch (Exception exception)
        {
            if (!IsConversionFailure(exception))
                throw;
            ObjectLogger.Log(string.Format(ConversionFailedText, typeof(T).FullName, exception.Message));
        }
        return default(T);
    }

    static bool IsConversionFailure(Exception exception)
    {
        if (exception is System.Reflection.TargetInvocationException && exception.InnerException != null)
            exception = exception.InnerException;
        return exception is FormatException || exception is InvalidCastException ||
               exception is OverflowException || exception is ArgumentException ||
               exception is MissingMethodException;
    }

    // Writing ------------------------------------------------------------------------------------

    static bool WriteValue(ISerializerStrategy strategy, object value, StringBuilder output, int depth)
    {
        if (value == null)
        {
            output.Append("null");
            return true;
        }
        string text = value as string;
        if (text != null)
        {
            WriteString(text, output);
            return true;
        }
        if (depth >= MaxDepth)
            return false;
        // The decoder's own kinds first, walked without an enumerator object or boxed pairs.
        Dictionary<string, object> members = value as Dictionary<string, object>;
        if (members != null)
            return WriteMembers(strategy, members, output, depth + 1);
        List<object> elements = value as List<object>;
        if (elements != null)
            return WriteElements(strategy, elements, output, depth + 1);
        IDictionary table = value as IDictionary;
        if (table != null)
            return WriteObject(strategy, table.Keys, table.Values, output, depth + 1);
        IDictionary<string, object> textTable = value as IDictionary<string, object>;
        if (textTable != null)
            return WriteObject(strategy, textTable.Keys, textTable.Values, output, depth + 1);
        IEnumerable sequence = value as IEnumerable;
        if (sequence != null)
            return WriteArray(strategy, sequence, output, depth + 1);
        if (IsNumberKind(value))
        {
            WriteNumber(value, output);
            return true;
        }
        if (value is bool)
        {
            output.Append((bool)value ? "true" : "false");
            return true;
        }
        object replacement;
        if (!strategy.TryConvertForWriting(value, out replacement))
            return false;
        return WriteValue(strategy, replacement, output, depth + 1);
    }

    static bool WriteObject(ISerializerStrategy strategy, IEnumerable keys, IEnumerable values,
                            StringBuilder output, int depth)
    {
        output.Append('{');
        IEnumerator key = keys.GetEnumerator();
        IEnumerator value = values.GetEnumerator();
        try
        {
            bool first = true;
            while (key.MoveNext() && value.MoveNext())
            {
                if (!first)
                    output.Append(',');
                first = false;
                string name = key.Current as string;
                if (name != null)
                    WriteString(name, output);
                else if (!WriteValue(strategy, key.Current, output, depth))
                    return false;
                output.Append(':');
                if (!WriteValue(strategy, value.Current, output, depth))
                    return false;
            }
        }
        finally
        {
            Release(key);
            Release(value);
        }
        output.Append('}');
        return true;
    }

    static bool WriteMembers(ISerializerStrategy strategy, Dictionary<string, object> members,
                             StringBuilder output, int depth)
    {
        output.Append('{');
        bool first = true;
        foreach (KeyValuePair<string, object> member in members)
        {
            if (!first)
                output.Append(',');
            first = false;
            WriteString(member.Key, output);
            output.Append(':');
            if (!WriteValue(strategy, member.Value, output, depth))
                return false;
        }
        output.Append('}');
        return true;
    }

    static bool WriteElements(ISerializerStrategy strategy, List<object> elements, StringBuilder output,
                              int depth)
    {
        output.Append('[');
        for (int i = 0; i < elements.Count; i++)
        {
            if (i > 0)
                output.Append(',');
            if (!WriteValue(strategy, elements[i], output, depth))
                return false;
        }
        output.Append(']');
        return true;
    }

    static bool WriteArray(ISerializerStrategy strategy, IEnumerable sequence, StringBuilder output,
                           int depth)
    {
        output.Append('[');
        bool first = true;
        foreach (object element in sequence)
        {
            if (!first)
                output.Append(',');
            first = false;
            if (!WriteValue(strategy, element, output, depth))
                return false;
        }
        output.Append(']');
        return true;
    }

    static void Release(IEnumerator enumerator)
    {
        IDisposable disposable = enumerator as IDisposable;
        if (disposable != null)
            disposable.Dispose();
    }

    static void WriteString(string text, StringBuilder output)
    {
        output.Append('"');
        int run = 0;
        for (int i = 0; i < text.Length; i++)
        {
            string escape;
            switch (text[i])
            {
            case '"':
                escape = "\\\"";
                break;
            case '\\':
                escape = "\\\\";
                break;
            case '\b':
                escape = "\\b";
                break;
            case '\f':
                escape = "\\f";
                break;
            case '\n':
                escape = "\\n";
                break;
            case '\r':
                escape = "\\r";
                break;
            case '\t':
                escape = "\\t";
                break;
            default:
                continue;
            }
            output.Append(text, run, i - run);
            output.Append(escape);
            run = i + 1;
        }
        output.Append(text, run, text.Length - run);
        output.Append('"');
    }

    static void WriteNumber(object value, StringBuilder output)
    {
        CultureInfo invariant = CultureInfo.InvariantCulture;
        if (value is long)
            output.Append(((long)value).ToString(invariant));
        else if (value is ulong)
            output.Append(((ulong)value).ToString(invariant));
        else if (value is int)
            output.Append(((int)value).ToString(invariant));
        else if (value is uint)
            output.Append(((uint)value).ToString(invariant));
        else if (value is decimal)
            output.Append(((decimal)value).ToString(invariant));
        else if (value is float)
            output.Append(((float)value).ToString(invariant));
        else
            // "R" reads back as the same double.
            output.Append(Convert.ToDouble(value, invariant).ToString("R", invariant));
    }

    // The eleven numeric kinds, by exact type (an enumeration is none of them).
    static bool IsNumberKind(object value)
    {
        return value is long || value is double || value is int || value is float || value is ulong ||
               value is uint || value is decimal || value is short || value is ushort || value is byte ||
               value is sbyte;
    }
}
}
