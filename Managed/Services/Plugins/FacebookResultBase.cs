using Tavrix;

namespace Services.Social
{
// The base of the Graph client's result records, whose members are named after the keys of the
// Graph API's replies so the typed conversion fills them. Their text form is their own JSON,
// indented.
public class FacebookResultBase
{
    public override string ToString()
    {
        string json = JsonFacade.Encode(this);
        return json == null ? "" : JsonPrettyPrinter.PrettyPrint(json) ?? "";
    }
}
}
