namespace Services.Social
{
// The signed-in user, as the Graph API's user reply gives it.
public class FacebookMeResult : FacebookResultBase
{
    public string id;
    public string name;
    public string first_name;
    public string last_name;
    public string username;
    public string link;
    public string gender;
    public string locale;
    public FacebookLocation location;
    public FacebookHometown hometown;
}
}
