using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Reads one JSON value from a text. Where the text ends inside a value, or nests deeper than
// MaxDepth, or holds a token where none fits, that value reads as null (the enclosing object or
// array as well), so crafted input neither throws, loops nor overflows the stack.
public sealed class JsonParser : IDisposable
{
    public const int MaxDepth = 256;

    const string WordBreaks = "{}[],:\"";

    static Dictionary<string, JsonToken> words;

    // The text is read in place and one builder serves every string: a reader object, a builder
    // per string and a delegate per nested value cost more than the parse itself.
    string text;
    int position;
    int depth;
    readonly StringBuilder builder = new StringBuilder();

    public JsonParser(string text)
    {
        this.text = text ?? string.Empty;
    }

    static Dictionary<string, JsonToken> Words
    {
        get {
            if (words == null)
                words = new Dictionary<string, JsonToken> { { "false", JsonToken.False },
                                                            { "true", JsonToken.True },
                                                            { "null", JsonToken.Null } };
            return words;
        }
    }

    public void Dispose()
    {
        text = string.Empty;
        position = 0;
    }

    int Peek()
    {
        return position < text.Length ? text[position] : -1;
    }

    int Read()
    {
        return position < text.Length ? text[position++] : -1;
    }

    public object ParseValue()
    {
        return ParseByToken(NextToken());
    }

    static bool IsWhitespace(int c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool AtEnd
    {
        get {
            return position >= text.Length;
        }
    }

    char PeekChar
    {
        get {
            return (char)Peek();
        }
    }

    char NextChar
    {
        get {
            return (char)Read();
        }
    }

    void SkipWhitespace()
    {
        while (IsWhitespace(Peek()))
            position++;
    }

    string NextWord()
    {
        int start = position;
        while (!AtEnd && !IsWhitespace(Peek()) && WordBreaks.IndexOf(PeekChar) < 0)
            position++;
        return text.Substring(start, position - start);
    }

    JsonToken NextToken()
    {
        SkipWhitespace();
        if (AtEnd)
            return JsonToken.None;
        switch (PeekChar)
        {
        case '{':
            return JsonToken.ObjectOpen;
        case '}':
            position++;
            return JsonToken.ObjectClose;
        case '[':
            return JsonToken.ArrayOpen;
        case ']':
            position++;
            return JsonToken.ArrayClose;
        case ',':
            position++;
            return JsonToken.Comma;
        case '"':
            return JsonToken.String;
        case ':':
            return JsonToken.Colon;
        }
        char c = PeekChar;
        if ((c >= '0' && c <= '9') || c == '-')
            return JsonToken.Number;
        JsonToken word;
        // A word that is none of the three is consumed.
        return Words.TryGetValue(NextWord(), out word) ? word : JsonToken.None;
    }

    object ParseByToken(JsonToken token)
    {
        switch (token)
        {
        case JsonToken.String:
            return ParseString();
        case JsonToken.Number:
            return ParseNumber();
        case JsonToken.ObjectOpen:
            return Nested(true);
        case JsonToken.ArrayOpen:
            return Nested(false);
        case JsonToken.True:
            return true;
        case JsonToken.False:
            return false;
        default:
            return null;
        }
    }

    // Past the depth limit the rest of the text is dropped and the value reads as null.
    object Nested(bool isObject)
    {
        if (depth >= MaxDepth)
        {
            position = text.Length;
            return null;
        }
        depth++;
        try
        {
            return isObject ? ParseObject() : ParseArray();
        }
        finally
        {
            depth--;
        }
    }

    object ParseObject()
    {
        Dictionary<string, object> table = new Dictionary<string, object>();
        position++;
        while (true)
        {
            switch (NextToken())
            {
            case JsonToken.None:
                return null;
            case JsonToken.Comma:
                continue;
            case JsonToken.ObjectClose:
                return table;
            }
            string name = ParseString();
            if (name == null || NextToken() != JsonToken.Colon)
                return null;
            position++;
            if (AtEnd)
                return null;
            table[name] = ParseValue();
        }
    }

    object ParseArray()
    {
        List<object> array = new List<object>();
        position++;
        while (true)
        {
            JsonToken token = NextToken();
            switch (token)
            {
            case JsonToken.None:
                return null;
            case JsonToken.Comma:
                continue;
            case JsonToken.ArrayClose:
                return array;
            case JsonToken.Colon:
                // Left unread it would be seen again and again.
                return null;
            }
            array.Add(ParseByToken(token));
        }
    }

    // A string cut by the end of the text keeps what was read; a \u escape without four hex
    // digits makes it null.
    string ParseString()
    {
        StringBuilder value = builder;
        value.Length = 0;
        position++;
        while (true)
        {
            // The run up to the next quote or escape is copied at once.
            int start = position;
            while (position < text.Length && text[position] != '"' && text[position] != '\\')
                position++;
            value.Append(text, start, position - start);
            if (AtEnd)
                return value.ToString();
            char c = NextChar;
            if (c == '"')
                return value.ToString();
            if (AtEnd)
                return value.ToString();
            c = NextChar;
            switch (c)
            {
            case '"':
            case '\\':
            case '/':
                value.Append(c);
                break;
            case 'b':
                value.Append('\b');
                break;
            case 'f':
                value.Append('\f');
                break;
            case 'n':
                value.Append('\n');
                break;
            case 'r':
                value.Append('\r');
                break;
            case 't':
                value.Append('\t');
                break;
            case 'u':
                int unit = ReadHexUnit();
                if (unit < 0)
                    return null;
                value.Append((char)unit);
                break;
            }
        }
    }

    // Four hex digits (the end of the text counts as a wrong digit); -1 when they are not.
    int ReadHexUnit()
    {
        int unit = 0;
        for (int i = 0; i < 4; i++)
        {
            int c = Read();
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0)
            {
                position = Math.Min(position + 3 - i, text.Length);
                return -1;
            }
            unit = unit * 16 + digit;
        }
        return unit;
    }

    object ParseNumber()
    {
        // Most numbers are plain integers: read in place, without a word to parse.
        int start = position;
        bool negative = Peek() == '-';
        int at = negative ? start + 1 : start;
        long digits = 0;
        while (at < text.Length && at - start < 19 && text[at] >= '0' && text[at] <= '9')
            digits = digits * 10 + (text[at++] - '0');
        if (at > (negative ? start + 1 : start) && at - start < 19 &&
            (at == text.Length || IsWhitespace(text[at]) || WordBreaks.IndexOf(text[at]) >= 0))
        {
            position = at;
            return negative ? -digits : digits;
        }
        string word = NextWord();
        long integer;
        if (word.IndexOf('.') < 0 &&
            long.TryParse(word, NumberStyles.Integer, CultureInfo.InvariantCulture, out integer))
            return integer;
        // An exponent or an integer past 64 bits is a double; a number no double holds (1e400)
        // and a word that is no number read as null, never as a silent 0.
        double real;
        if (double.TryParse(word, NumberStyles.Float, CultureInfo.InvariantCulture, out real) &&
            !double.IsNaN(real) && !double.IsInfinity(real))
            return real;
        return null;
    }
}
