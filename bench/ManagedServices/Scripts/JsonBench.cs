using System.Diagnostics;
using System.Globalization;
using System.Text;
using Tavrix;

namespace VornaServices.Bench
{
// JSON decode and encode of a friends-list reply of about a megabyte, against one pass over the
// same characters that only sorts them into the classes a tokenizer tells apart.
public static class JsonBench
{
    static string text;
    static object decoded;
    static string encoded;
    static long classes;

    // Builds the text once; its length in characters.
    public static int Prepare(int characters)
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
                .Append("\",\"id\":\"")
                .Append((100000000000000L + i * 7919L).ToString(CultureInfo.InvariantCulture))
                .Append("\",\"installed\":")
                .Append(i % 3 == 0 ? "true" : "false")
                .Append(",\"score\":")
                .Append((i * 37 % 100000).ToString(CultureInfo.InvariantCulture))
                .Append(",\"rating\":")
                .Append((i % 50 / 10.0 + 0.25).ToString("R", CultureInfo.InvariantCulture))
                .Append(
                    ",\"picture\":{\"data\":{\"is_silhouette\":false,\"url\":\"https:\\/\\/127.0.0.1\\/pictures\\/")
                .Append(i.ToString(CultureInfo.InvariantCulture))
                .Append(".jpg\",\"width\":50,\"height\":50}}}");
        }
        json.Append("],\"paging\":{\"next\":\"https:\\/\\/127.0.0.1\\/friends?after=QVFIUmxxxx\"}}");
        text = json.ToString();
        decoded = JsonCodec.Decode(text);
        encoded = JsonCodec.Encode(decoded);
        return text.Length;
    }

    public static int EncodedLength()
    {
        return encoded.Length;
    }

    // Seconds per decode of the text.
    public static double Decode(int rounds)
    {
        Stopwatch watch = Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++)
            decoded = JsonCodec.Decode(text);
        return watch.Elapsed.TotalSeconds / rounds;
    }

    public static double Encode(int rounds)
    {
        Stopwatch watch = Stopwatch.StartNew();
        for (int i = 0; i < rounds; i++)
            encoded = JsonCodec.Encode(decoded);
        return watch.Elapsed.TotalSeconds / rounds;
    }

    // Seconds per pass over the decoded text (encoded: over the encoder's output) that only
    // classifies each character.
    public static double Classify(int rounds, bool overEncoded)
    {
        string source = overEncoded ? encoded : text;
        Stopwatch watch = Stopwatch.StartNew();
        long total = 0;
        for (int round = 0; round < rounds; round++)
        {
            for (int i = 0; i < source.Length; i++)
            {
                char c = source[i];
                int kind;
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
                    kind = 0;
                else if (c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',')
                    kind = 1;
                else if (c == '"')
                    kind = 2;
                else if (c == '\\')
                    kind = 3;
                else if ((c >= '0' && c <= '9') || c == '-')
                    kind = 4;
                else
                    kind = 5;
                total += kind;
            }
        }
        classes = total;
        return watch.Elapsed.TotalSeconds / rounds;
    }

    // What the classifying passes found, so that they are not left out.
    public static long Classes()
    {
        return classes;
    }
}
}
