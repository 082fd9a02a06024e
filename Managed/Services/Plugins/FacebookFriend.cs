namespace Services.Social
{
// One friend in the friends reply.
public class FacebookFriend : FacebookResultBase
{
    public string id;
    public string name;
}
}
