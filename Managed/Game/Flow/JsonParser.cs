using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

// Reads one JSON value from a text. Where the text ends inside a value, or nests deeper than
// MaxDepth, or holds a token where none fits, that value reads as null (the enclosing object or
// array as well), so crafted input neither throws, loops nor overflows the stack.
public sealed class JsonParser : IDisposable
{
    public const int MaxDepth = 256;

    const string WordBreaks = "{}[],:\"";

    static Dictionary<string, JsonToken> words;

    StringReader reader;
    int depth;

    public JsonParser(string text)
    {
        reader = new StringReader(text);
    }

    static Dictionary<string, JsonToken> Words
    {
        get
        {
            if (words == null)
                words = new Dictionary<string, JsonToken> {
                    { "false", JsonToken.False }, { "true", JsonToken.True }, { "null", JsonToken.Null } };
            return words;
        }
    }

    public void Dispose()
    {
        if (reader != null)
            reader.Dispose();
        reader = null;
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
        get { return reader.Peek() == -1; }
    }

    char PeekChar
    {
        get { return (char)reader.Peek(); }
    }

    char NextChar
    {
        get { return (char)reader.Read(); }
    }

    void SkipWhitespace()
    {
        while (IsWhitespace(reader.Peek()))
            reader.Read();
    }

    string NextWord()
    {
        StringBuilder word = new StringBuilder();
        while (!AtEnd && !IsWhitespace(reader.Peek()) && WordBreaks.IndexOf(PeekChar) < 0)
            word.Append(NextChar);
        return word.ToString();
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
            reader.Read();
            return JsonToken.ObjectClose;
        case '[':
            return JsonToken.ArrayOpen;
        case ']':
            reader.Read();
            return JsonToken.ArrayClose;
        case ',':
            reader.Read();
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
            return Nested(ParseObject);
        case JsonToken.ArrayOpen:
            return Nested(ParseArray);
        case JsonToken.True:
            return true;
        case JsonToken.False:
            return false;
        default:
            return null;
        }
    }

    // Past the depth limit the rest of the text is dropped and the value reads as null.
    object Nested(Func<object> parse)
    {
        if (depth >= MaxDepth)
        {
            reader.ReadToEnd();
            return null;
        }
        depth++;
        try
        {
            return parse();
        }
        finally
        {
            depth--;
        }
    }

    object ParseObject()
    {
        Dictionary<string, object> table = new Dictionary<string, object>();
        reader.Read();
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
            reader.Read();
            if (AtEnd)
                return null;
            table[name] = ParseValue();
        }
    }

    object ParseArray()
    {
        List<object> array = new List<object>();
        reader.Read();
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
        StringBuilder text = new StringBuilder();
        reader.Read();
        while (true)
        {
            if (AtEnd)
                return text.ToString();
            char c = NextChar;
            if (c == '"')
                return text.ToString();
            if (c != '\\')
            {
                text.Append(c);
                continue;
            }
            if (AtEnd)
                return text.ToString();
            c = NextChar;
            switch (c)
            {
            case '"':
            case '\\':
            case '/':
                text.Append(c);
                break;
            case 'b':
                text.Append('\b');
                break;
            case 'f':
                text.Append('\f');
                break;
            case 'n':
                text.Append('\n');
                break;
            case 'r':
                text.Append('\r');
                break;
            case 't':
                text.Append('\t');
                break;
            case 'u':
                char[] hex = new char[4];
                if (reader.Read(hex, 0, 4) != 4)
                    return null;
                int unit;
                if (!int.TryParse(new string(hex), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out unit))
                    return null;
                text.Append((char)unit);
                break;
            }
        }
    }

    object ParseNumber()
    {
        string word = NextWord();
        if (word.IndexOf('.') < 0)
        {
            long integer;
            long.TryParse(word, NumberStyles.Integer, CultureInfo.InvariantCulture, out integer);
            return integer;
        }
        double real;
        double.TryParse(word, NumberStyles.Float, CultureInfo.InvariantCulture, out real);
        return real;
    }
}
