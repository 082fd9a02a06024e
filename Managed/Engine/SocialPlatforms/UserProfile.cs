namespace VornaEngine.SocialPlatforms
{
// A player as the social service describes it.
public class UserProfile : IUserProfile
{
    protected string m_UserName;
    protected string m_ID;
    protected bool m_IsFriend;
    protected UserState m_State;
    protected Texture2D m_Image;

    // A profile not filled yet: it carries the placeholder id and a blank 32 x 32 image.
    public UserProfile()
    {
        m_UserName = SocialTexts.DefaultUserName;
        m_ID = SocialTexts.PlaceholderID;
        m_IsFriend = false;
        m_State = UserState.Offline;
        m_Image = new Texture2D(32, 32);
    }

    public UserProfile(string name, string id, bool friend, UserState state, Texture2D image)
    {
        m_UserName = name;
        m_ID = id;
        m_IsFriend = friend;
        m_State = state;
        m_Image = image;
    }

    public override string ToString()
    {
        return id + SocialTexts.Separator + userName + SocialTexts.Separator + isFriend +
               SocialTexts.Separator + state;
    }

    public void SetUserName(string name)
    {
        m_UserName = name;
    }
    public void SetUserID(string id)
    {
        m_ID = id;
    }
    public void SetImage(Texture2D image)
    {
        m_Image = image;
    }
    public void SetIsFriend(bool value)
    {
        m_IsFriend = value;
    }
    public void SetState(UserState state)
    {
        m_State = state;
    }

    public string userName
    {
        get {
            return m_UserName;
        }
    }
    public string id
    {
        get {
            return m_ID;
        }
    }
    public bool isFriend
    {
        get {
            return m_IsFriend;
        }
    }
    public UserState state
    {
        get {
            return m_State;
        }
    }
    public Texture2D image
    {
        get {
            return m_Image;
        }
    }
}
}
