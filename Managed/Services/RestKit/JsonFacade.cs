namespace Tavrix
{
// What the plug-in code calls to read and write JSON.
public static class JsonFacade
{
    const string EncodeFailedText = "A value could not be encoded as JSON:";

    public static object Decode(string json)
    {
        return JsonCodec.Decode(json);
    }

    // Null, with the value logged, when the serializer strategy declines an object in it.
    public static string Encode(object value)
    {
        string json = JsonCodec.Encode(value);
        if (json == null)
        {
            ObjectLogger.Log(EncodeFailedText);
            VornaEngine.Debug.Log(value);
        }
        return json;
    }

    // The decoded value (or its member rootKey) as a T; default(T) when it cannot be one.
    public static T DecodeAs<T>(object value, string rootKey)
    {
        return JsonCodec.ConvertTo<T>(value, rootKey);
    }

    public static T DecodeAs<T>(object value)
    {
        return JsonCodec.ConvertTo<T>(value, null);
    }
}
}
