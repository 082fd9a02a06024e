using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

namespace Tavrix
{
// Reading JSON text: the codec's parser, one for each decode.
public static partial class JsonCodec
{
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
                return ReadContainer('}', ref success);
            case '[':
                return ReadContainer(']', ref success);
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
        // made at its final size. close is '}' for an object, ']' for an array.
        object ReadContainer(char close, ref bool success)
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
                if (c == close)
                {
                    index++;
                    depth--;
                    int count = pendingValues.Count - first;
                    object made = close == '}' ? (object)MakeTable(first, count) : MakeList(first, count);
                    pendingNames.RemoveRange(first, count);
                    pendingValues.RemoveRange(first, count);
                    return made;
                }
                string name = null;
                if (close == '}')
                {
                    name = ReadName(ref success);
                    if (!success || Next() != ':')
                        return Fail(ref success);
                    index++;
                }
                object value = ReadValue(ref success);
                if (!success)
                    return Fail(ref success);
                pendingNames.Add(name);
                pendingValues.Add(value);
            }
        }

        JsonDictionary MakeTable(int first, int count)
        {
            JsonDictionary table = new JsonDictionary(count);
            for (int i = 0; i < count; i++)
                table[pendingNames[first + i]] = pendingValues[first + i];
            return table;
        }

        JsonList MakeList(int first, int count)
        {
            JsonList list = new JsonList(count);
            for (int i = 0; i < count; i++)
                list.Add(pendingValues[first + i]);
            return list;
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
