namespace Services.Social
{
// The user's home town in a user record.
public class FacebookHometown : FacebookResultBase
{
    public string id;
    public string name;
}
}
