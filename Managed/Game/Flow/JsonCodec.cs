// JSON text to plain values and back: objects as string-keyed dictionaries, arrays as lists,
// strings, 64-bit integers (whole numbers that fit), doubles, booleans and null. Malformed parts,
// numbers no double holds among them, read as null; no text makes the reader throw, loop or nest
// without bound.
public static class JsonCodec
{
    public static object Decode(string text)
    {
        if (text == null)
            return null;
        using (JsonParser parser = new JsonParser(text)) return parser.ParseValue();
    }

    public static string Encode(object value)
    {
        JsonWriter writer = new JsonWriter();
        writer.WriteValue(value);
        return writer.ToString();
    }
}
