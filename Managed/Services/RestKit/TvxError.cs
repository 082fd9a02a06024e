using System;
using System.Collections.Generic;
using System.Globalization;

namespace Tavrix
{
// An error a native plug-in reported: its JSON object with "message", "domain", "code" and
// "userInfo", or (Raw) a plain text, which becomes the message.
public class TvxError
{
    const string UndecodableText = "The plug-in reported an error that could not be read.";
    const string TextFormat = "TvxError: {0}";

    public string Message { get; private set; }
    public string Domain { get; private set; }
    // -1 when absent or not a 32-bit integer.
    public int Code { get; private set; }
    public IDictionary<string, object> UserInfo { get; private set; }
    public bool Raw { get; private set; }

    TvxError()
    {
        Code = -1;
    }

    public static TvxError CreateFromJson(string text)
    {
        TvxError error = new TvxError();
        if (text == null || !text.StartsWith("{", StringComparison.Ordinal))
        {
            error.Message = text;
            error.Raw = true;
            return error;
        }
        IDictionary<string, object> members = JsonFacade.Decode(text) as IDictionary<string, object>;
        if (members == null)
        {
            error.Message = UndecodableText;
            return error;
        }
        error.Message = TextOf(members, "message");
        error.Domain = TextOf(members, "domain");
        string code = TextOf(members, "code");
        int number;
        if (code != null &&
            int.TryParse(code, NumberStyles.Integer, CultureInfo.InvariantCulture, out number))
            error.Code = number;
        object userInfo;
        if (members.TryGetValue("userInfo", out userInfo))
            error.UserInfo = userInfo as IDictionary<string, object>;
        return error;
    }

    static string TextOf(IDictionary<string, object> members, string key)
    {
        object value;
        if (!members.TryGetValue(key, out value) || value == null)
            return null;
        IFormattable number = value as IFormattable;
        return number != null ? number.ToString(null, CultureInfo.InvariantCulture) : value.ToString();
    }

    public override string ToString()
    {
        if (Raw)
            return string.Format(TextFormat, Message);
        string json = JsonPrettyPrinter.PrettyPrint(JsonFacade.Encode(this));
        return string.Format(TextFormat, json ?? Message);
    }
}
}
