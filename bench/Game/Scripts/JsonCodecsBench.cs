using System.Globalization;
using System.Text;

namespace GameBench
{
// The game's JSON reader and the service kit's decoding the same text of about a megabyte (a
// friends-list reply with nested objects, escapes, numbers and booleans).
public static class JsonCodecsBench
{
    static string text;
    static object decoded;

    // Builds the text once; its length in characters.
    public static long Prepare(int characters)
    {
        StringBuilder json = new StringBuilder(characters + 1024);
        json.Append("{\"data\":[");
        for (int i = 0; json.Length < characters; i++)
        {
            if (i > 0)
                json.Append(',');
            json.Append("{\"name\":\"Friend ")
                .Append(i % 7 == 0 ? "J\\u00f6rg \\\"Jay\\\" " : "Ada ")
                .Append(i.ToString(CultureInfo.InvariantCulture))
                .Append("\",\"id\":")
                .Append((100000000000L + i * 7919L).ToString(CultureInfo.InvariantCulture))
                .Append(",\"installed\":")
                .Append(i % 3 == 0 ? "true" : "false")
                .Append(",\"rating\":")
                .Append((i % 50 / 10.0 + 0.25).ToString("0.00", CultureInfo.InvariantCulture))
                .Append(",\"picture\":{\"url\":\"https:\\/\\/127.0.0.1\\/p\\/")
                .Append(i.ToString(CultureInfo.InvariantCulture))
                .Append(".jpg\",\"size\":[50,50]}}");
        }
        json.Append("]}");
        text = json.ToString();
        return text.Length;
    }

    // Decodes the text the given number of times; the number of top-level members, so the work
    // is not dropped.
    public static long DecodeGame(int rounds)
    {
        for (int i = 0; i < rounds; i++)
            decoded = global::JsonCodec.Decode(text);
        return decoded is System.Collections.IDictionary ? ((System.Collections.IDictionary)decoded).Count
                                                         : -2;
    }

    public static long DecodeKit(int rounds)
    {
        for (int i = 0; i < rounds; i++)
            decoded = Tavrix.JsonCodec.Decode(text);
        return decoded is System.Collections.IDictionary ? ((System.Collections.IDictionary)decoded).Count
                                                         : -2;
    }
}
}
