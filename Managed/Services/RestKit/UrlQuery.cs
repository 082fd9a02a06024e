using System;
using System.Collections.Generic;

namespace Tavrix
{
public static class UrlQuery
{
    // The pairs of a query string (or of the part of a URL after its one '?'), neither unescaped.
    // A piece without '=' is a name with an empty value; a repeated name keeps its last value;
    // a value keeps every '=' after the first.
    public static Dictionary<string, string> Parse(string text)
    {
        Dictionary<string, string> pairs = new Dictionary<string, string>(StringComparer.Ordinal);
        if (text == null)
            return pairs;
        string[] parts = text.Split('?');
        string query = parts.Length == 2 ? parts[1] : text;
        foreach (string piece in query.Split('&'))
        {
            if (piece.Length == 0)
                continue;
            int equals = piece.IndexOf('=');
            if (equals < 0)
                pairs[piece] = "";
            else
                pairs[piece.Substring(0, equals)] = piece.Substring(equals + 1);
        }
        return pairs;
    }
}
}
