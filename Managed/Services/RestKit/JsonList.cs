using System.Collections.Generic;

namespace Tavrix
{
// A decoded JSON array, in document order. Its text form is its own pretty-printed JSON.
public class JsonList : List<object>
{
    public JsonList()
    {
    }

    public JsonList(int capacity) : base(capacity)
    {
    }

    public override string ToString()
    {
        string text = JsonPrettyPrinter.PrettyPrint(JsonCodec.Encode(this));
        return text ?? "";
    }
}
}
