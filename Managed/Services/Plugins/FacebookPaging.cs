namespace Services.Social
{
// The links to the pages before and after a page of a list reply.
public class FacebookPaging : FacebookResultBase
{
    public string next;
    public string previous;
}
}
