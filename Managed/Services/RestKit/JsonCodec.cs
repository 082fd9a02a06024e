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
// each call works on state of its own.
public static class JsonCodec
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

    // Reading ------------------------------------------------------------------------------------

    // One decode: the text, the position, the nesting depth and one string buffer reused by every
    // string token that holds an escape (keys included).
    sealed class Parser
    {
        const NumberStyles IntegerStyles = NumberStyles.AllowLeadingSign | NumberStyles.AllowTrailingSign;
        const NumberStyles RealStyles = NumberStyles.AllowLeadingSign | NumberStyles.AllowTrailingSign |
                                        NumberStyles.AllowDecimalPoint | NumberStyles.AllowExponent;

        const int NameTableSize = 256;

        readonly string json;
        readonly int length;
        int index;
        int depth;
        char[] buffer;
        int buffered;
        readonly string[] names = new string[NameTableSize];
        // Members and elements of the open containers, innermost last; an element's name is null.
        readonly List<string> pendingNames = new List<string>();
        readonly List<object> pendingValues = new List<object>();

        public Parser(string json)
        {
            this.json = json;
            length = json.Length;
        }

        public object ReadValue(ref bool success)
        {
            switch (Next())
            {
            case '"':
                return ReadString(ref success);
            case '{':
                return ReadObject(ref success);
            case '[':
                return ReadArray(ref success);
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return ReadNumber(ref success);
            }
            switch (PeekToken())
            {
            case JsonTokenKind.True:
                ReadToken();
                return BoxedTrue;
            case JsonTokenKind.False:
                ReadToken();
                return BoxedFalse;
            case JsonTokenKind.Null:
                ReadToken();
                return null;
            default:
                success = false;
                return null;
            }
        }

        // The character after the white space at the position, or -1 at the end of the text. The
        // containers test it in place of a token: a separator, their close, or their content.
        int Next()
        {
            if (index < length)
            {
                char c = json[index];
                if (c > ' ' && c != '\uFEFF')
                    return c;
            }
            SkipWhiteSpace();
            return index < length ? json[index] : -1;
        }

        // Members and elements wait on the two stacks until their container closes, which is then
        // made at its final size.
        object ReadObject(ref bool success)
        {
            if (++depth > MaxDepth)
                return Fail(ref success);
            int first = pendingValues.Count;
            index++;
            while (true)
            {
                int c = Next();
                if (c < 0)
                    return Fail(ref success);
                if (c == ',')
                {
                    index++;
                    continue;
                }
                if (c == '}')
                {
                    index++;
                    depth--;
                    int count = pendingValues.Count - first;
                    JsonDictionary table = new JsonDictionary(count);
                    for (int i = 0; i < count; i++)
                        table[pendingNames[first + i]] = pendingValues[first + i];
                    pendingNames.RemoveRange(first, count);
                    pendingValues.RemoveRange(first, count);
                    return table;
                }
                string name = ReadName(ref success);
                if (!success || Next() != ':')
                    return Fail(ref success);
                index++;
                object value = ReadValue(ref success);
                if (!success)
                    return Fail(ref success);
                pendingNames.Add(name);
                pendingValues.Add(value);
            }
        }

        object ReadArray(ref bool success)
        {
            if (++depth > MaxDepth)
                return Fail(ref success);
            int first = pendingValues.Count;
            index++;
            while (true)
            {
                int c = Next();
                if (c < 0)
                    return Fail(ref success);
                if (c == ',')
                {
                    index++;
                    continue;
                }
                if (c == ']')
                {
                    index++;
                    depth--;
                    int count = pendingValues.Count - first;
                    JsonList list = new JsonList(count);
                    for (int i = 0; i < count; i++)
                        list.Add(pendingValues[first + i]);
                    pendingNames.RemoveRange(first, count);
                    pendingValues.RemoveRange(first, count);
                    return list;
                }
                object value = ReadValue(ref success);
                if (!success)
                    return Fail(ref success);
                pendingNames.Add(null);
                pendingValues.Add(value);
            }
        }

        // A failure fails the whole decode: what waits on the stacks is dropped with the parser.
        static object Fail(ref bool success)
        {
            success = false;
            return null;
        }

        // A member name: most repeat from object to object, so a name without escapes comes out
        // of a small table of the names seen before (one string for all its members).
        string ReadName(ref bool success)
        {
            SkipWhiteSpace();
            int length = json.Length;
            int start = index + 1;
            int hash = 0;
            int scan = start;
            while (scan < length)
            {
                char c = json[scan];
                if (c == '"')
                {
                    int count = scan - start;
                    int slot = (hash ^ count) & (NameTableSize - 1);
                    string known = names[slot];
                    if (known == null || known.Length != count ||
                        string.CompareOrdinal(known, 0, json, start, count) != 0)
                        names[slot] = known = json.Substring(start, count);
                    index = scan + 1;
                    return known;
                }
                if (c == '\\')
                    break;
                hash = hash * 31 + c;
                scan++;
            }
            return ReadString(ref success);
        }

        // The character after the white space is taken as the opening quotation mark unseen.
        string ReadString(ref bool success)
        {
            SkipWhiteSpace();
            index++;
            int length = json.Length;
            int start = index;
            // Most strings hold no escape: cut them out of the text at once.
            int scan = start;
            while (scan < length)
            {
                char c = json[scan];
                if (c == '"')
                {
                    index = scan + 1;
                    return json.Substring(start, scan - start);
                }
                if (c == '\\')
                    break;
                scan++;
            }
            if (scan >= length)
            {
                index = length;
                success = false;
                return null;
            }
            buffered = 0;
            Reserve(scan - start + 16);
            json.CopyTo(start, buffer, 0, scan - start);
            buffered = scan - start;
            index = scan;
            while (index < length)
            {
                char c = json[index++];
                if (c == '"')
                    return new string(buffer, 0, buffered);
                if (c != '\\')
                {
                    Append(c);
                    continue;
                }
                if (index >= length)
                    break;
                c = json[index++];
                switch (c)
                {
                case '"':
                case '\\':
                case '/':
                    Append(c);
                    break;
                case 'b':
                    Append('\b');
                    break;
                case 'f':
                    Append('\f');
                    break;
                case 'n':
                    Append('\n');
                    break;
                case 'r':
                    Append('\r');
                    break;
                case 't':
                    Append('\t');
                    break;
                case 'u':
                    if (length - index < 4)
                    {
                        index = length;
                        success = false;
                        return null;
                    }
                    if (!ReadEscapedUnit())
                    {
                        success = false;
                        return "";
                    }
                    break;
                default:
                    // An escape outside the table drops both characters.
                    break;
                }
            }
            success = false;
            return null;
        }

        // The four digits after "\u" at the position; a high surrogate needs its low half next.
        bool ReadEscapedUnit()
        {
            uint unit;
            if (!ReadHex(index, out unit))
                return false;
            if (unit >= 0xD800 && unit <= 0xDBFF)
            {
                index += 4;
                uint low;
                if (json.Length - index < 6 || json[index] != '\\' || json[index + 1] != 'u' ||
                    !ReadHex(index + 2, out low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                Append((char)unit);
                Append((char)low);
                index += 6;
                return true;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return false;
            Append((char)unit);
            index += 4;
            return true;
        }

        bool ReadHex(int at, out uint value)
        {
            value = 0;
            for (int i = 0; i < 4; i++)
            {
                int digit = HexDigit(json[at + i]);
                if (digit < 0)
                    // White space may pad the four characters.
                    return uint.TryParse(json.Substring(at, 4), NumberStyles.HexNumber,
                                         CultureInfo.InvariantCulture, out value);
                value = value * 16 + (uint)digit;
            }
            return true;
        }

        static int HexDigit(char c)
        {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        }

        void Reserve(int capacity)
        {
            if (buffer == null || buffer.Length < capacity)
            {
                char[] grown = new char[Math.Max(capacity, buffer == null ? 64 : buffer.Length * 2)];
                if (buffer != null)
                    Array.Copy(buffer, grown, buffered);
                buffer = grown;
            }
        }

        void Append(char c)
        {
            if (buffered == buffer.Length)
                Reserve(buffered + 1);
            buffer[buffered++] = c;
        }

        object ReadNumber(ref bool success)
        {
            SkipWhiteSpace();
            int start = index;
            // Most numbers are a few digits, maybe after a minus sign: read them in one pass.
            int at = start;
            bool negative = at < length && json[at] == '-';
            if (negative)
                at++;
            long value = 0;
            int digitsStart = at;
            while (at < length && at - digitsStart < 18)
            {
                char c = json[at];
                if (c < '0' || c > '9')
                    break;
                value = value * 10 + (c - '0');
                at++;
            }
            if (at > digitsStart && (at >= length || !IsNumberCharacter(json[at])))
            {
                index = at;
                if (negative)
                    value = -value;
                return value >= 0 && value < SmallNumbers.Length ? SmallNumbers[value] : value;
            }

            int end = FindNumberEnd(start);
            index = end + 1;
            bool real = false;
            for (int i = start; i <= end; i++)
            {
                char c = json[i];
                if (c == '.' || c == 'e' || c == 'E')
                    real = true;
            }
            string text = json.Substring(start, end - start + 1);
            if (real)
            {
                double number;
                success = double.TryParse(text, RealStyles, CultureInfo.InvariantCulture, out number);
                return number;
            }
            long integer;
            success = long.TryParse(text, IntegerStyles, CultureInfo.InvariantCulture, out integer);
            return integer;
        }

        static bool IsNumberCharacter(char c)
        {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        }

        // The index of the last character that can belong to a number.
        int FindNumberEnd(int from)
        {
            int last = from;
            for (int i = from; i < json.Length; i++)
            {
                char c = json[i];
                if ((c < '0' || c > '9') && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
                    break;
                last = i;
            }
            return last;
        }

        // Space, tab, line feed, carriage return, form feed and the byte-order mark.
        void SkipWhiteSpace()
        {
            while (index < length)
            {
                char c = json[index];
                if (c > ' ' ? c != '\uFEFF' : (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f'))
                    return;
                index++;
            }
        }

        JsonTokenKind PeekToken()
        {
            int length;
            return TokenAt(out length);
        }

        JsonTokenKind ReadToken()
        {
            int length;
            JsonTokenKind token = TokenAt(out length);
            index += length;
            return token;
        }

        // The token at the position after white space, and how many characters it takes.
        JsonTokenKind TokenAt(out int length)
        {
            SkipWhiteSpace();
            length = 1;
            if (index >= json.Length)
            {
                length = 0;
                return JsonTokenKind.None;
            }
            char c = json[index];
            switch (c)
            {
            case ',':
                return JsonTokenKind.Comma;
            case ':':
                return JsonTokenKind.Colon;
            case '[':
                return JsonTokenKind.ArrayOpen;
            case ']':
                return JsonTokenKind.ArrayClose;
            case '{':
                return JsonTokenKind.ObjectOpen;
            case '}':
                return JsonTokenKind.ObjectClose;
            case '"':
                return JsonTokenKind.String;
            }
            if (c == '-' || (c >= '0' && c <= '9'))
                return JsonTokenKind.Number;
            int remaining = json.Length - index;
            if (remaining >= 5 && string.CompareOrdinal(json, index, "false", 0, 5) == 0)
            {
                length = 5;
                return JsonTokenKind.False;
            }
            if (remaining >= 4 && string.CompareOrdinal(json, index, "true", 0, 4) == 0)
            {
                length = 4;
                return JsonTokenKind.True;
            }
            if (remaining >= 4 && string.CompareOrdinal(json, index, "null", 0, 4) == 0)
            {
                length = 4;
                return JsonTokenKind.Null;
            }
            length = 0;
            return JsonTokenKind.None;
        }
    }
}
}
