using System.Collections.Generic;

namespace Services.Social
{
// The user's friends, one page of the Graph API's friends reply.
public class FacebookFriendsResult : FacebookResultBase
{
    public List<FacebookFriend> data = new List<FacebookFriend>();
    public FacebookPaging paging;
}
}
