using System.Collections.Generic;

namespace Tavrix
{
// A decoded JSON object: text keys to values, enumerated in the order the keys were first added
// (as long as nothing is removed). Its text form is its own pretty-printed JSON.
public class JsonDictionary : Dictionary<string, object>
{
    public JsonDictionary()
    {
    }

    public JsonDictionary(int capacity) : base(capacity)
    {
    }

    public override string ToString()
    {
        string text = JsonPrettyPrinter.PrettyPrint(JsonCodec.Encode(this));
        return text ?? "";
    }
}
}
