namespace Services.Social
{
// A place named in a user record (where the user lives).
public class FacebookLocation : FacebookResultBase
{
    public string id;
    public string name;
}
}
