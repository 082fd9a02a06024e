using System.Runtime.InteropServices;

namespace VornaEngine.SocialPlatforms.GameCenter
{
// A player as Game Center sends it; filled by native code.
[StructLayout(LayoutKind.Sequential)]
public struct GcUserProfileData
{
    public string userName;
    public string userID;
    public int isFriend;
    public Texture2D image;

    public UserProfile ToUserProfile()
    {
        return new UserProfile(userName, userID, isFriend == 1, UserState.Offline, image);
    }

    public void StoreInArray(ref UserProfile[] array, int number)
    {
        if (array.Length > number && number >= 0)
            array[number] = ToUserProfile();
        else
            Debug.Log("Index number out of bounds when setting user data");
    }
}
}
