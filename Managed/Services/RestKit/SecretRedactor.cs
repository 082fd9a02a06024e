using System.Text;

namespace Tavrix
{
// Takes the values of secret-looking names out of a text before it is logged: query and form
// pairs (access_token=...), JSON members ("client_secret": "...") and header lines
// (Authorization: ...). A name is secret-looking when it holds token, secret, password, key,
// signature, auth, credential or cookie, in any case.
public static class SecretRedactor
{
    public const string Mark = "<redacted>";

    static readonly string[] SecretWords = { "token",     "secret", "password",   "passwd", "key",
                                             "signature", "auth",   "credential", "cookie" };

    public static string Redact(string text)
    {
        if (string.IsNullOrEmpty(text))
            return text;
        StringBuilder output = null;
        int copied = 0;
        int i = 0;
        int length = text.Length;
        while (i < length)
        {
            if (!IsNameCharacter(text[i]))
            {
                i++;
                continue;
            }
            int nameStart = i;
            while (i < length && IsNameCharacter(text[i]))
                i++;
            if (!IsSecretName(text, nameStart, i))
                continue;
            int valueStart;
            int valueEnd;
            if (!FindValue(text, i, out valueStart, out valueEnd) || valueEnd <= valueStart)
                continue;
            if (output == null)
                output = new StringBuilder(text.Length);
            output.Append(text, copied, valueStart - copied);
            output.Append(Mark);
            copied = valueEnd;
            i = valueEnd;
        }
        if (output == null)
            return text;
        output.Append(text, copied, length - copied);
        return output.ToString();
    }

    // The value after a name ending at the position: "=value", "\": \"value\"", "\": value" or
    // ": value" (to the end of the line).
    static bool FindValue(string text, int at, out int start, out int end)
    {
        start = end = at;
        int length = text.Length;
        if (at >= length)
            return false;
        if (text[at] == '=')
        {
            start = end = at + 1;
            while (end < length && !IsQueryValueEnd(text[end]))
                end++;
            return true;
        }
        bool quoted = text[at] == '"';
        int j = quoted ? at + 1 : at;
        while (j < length && text[j] == ' ')
            j++;
        if (j >= length || text[j] != ':')
            return false;
        j++;
        while (j < length && text[j] == ' ')
            j++;
        if (j < length && text[j] == '"')
        {
            start = end = j + 1;
            while (end < length && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            end = System.Math.Min(end, length);
            return true;
        }
        start = end = j;
        if (quoted)
        {
            while (end < length && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
                   text[end] != '\n')
                end++;
        }
        else
        {
            while (end < length && text[end] != '\n' && text[end] != '\r')
                end++;
        }
        return true;
    }

    static bool IsQueryValueEnd(char c)
    {
        return c == '&' || c == ' ' || c == '"' || c == '\'' || c == '\n' || c == '\r' || c == '\t' ||
               c == '<' || c == '>' || c == ',' || c == '}' || c == ']' || c == ';';
    }

    static bool IsNameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    }

    static bool IsSecretName(string text, int start, int end)
    {
        string name = text.Substring(start, end - start).ToLowerInvariant();
        foreach (string word in SecretWords)
            if (name.Contains(word))
                return true;
        return false;
    }
}
}
