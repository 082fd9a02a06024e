using System.Collections.Generic;

namespace Tavrix
{
public static class JsonExtensions
{
    public static string ToJson(this object value)
    {
        return JsonFacade.Encode(value);
    }

    // The decoded list, or null when the text holds anything else.
    public static IList<object> ListFromJson(this string json)
    {
        return JsonFacade.Decode(json) as IList<object>;
    }

    // The decoded object, or null when the text holds anything else.
    public static IDictionary<string, object> DictionaryFromJson(this string json)
    {
        return JsonFacade.Decode(json) as IDictionary<string, object>;
    }
}
}
