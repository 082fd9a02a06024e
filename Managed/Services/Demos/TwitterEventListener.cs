using Tavrix;
using VornaEngine;

namespace Services.Social
{
// Logs every answer of the microblog plug-in while it is enabled.
public class TwitterEventListener : MonoBehaviour
{
    void OnEnable()
    {
        TwitterManager.LoginSucceededEvent += LoginSucceeded;
        TwitterManager.LoginFailedEvent += LoginFailed;
        TwitterManager.RequestSucceededEvent += RequestSucceeded;
        TwitterManager.RequestFailedEvent += RequestFailed;
        TwitterManager.TweetSheetCompletedEvent += TweetSheetCompleted;
    }

    void OnDisable()
    {
        TwitterManager.LoginSucceededEvent -= LoginSucceeded;
        TwitterManager.LoginFailedEvent -= LoginFailed;
        TwitterManager.RequestSucceededEvent -= RequestSucceeded;
        TwitterManager.RequestFailedEvent -= RequestFailed;
        TwitterManager.TweetSheetCompletedEvent -= TweetSheetCompleted;
    }

    void LoginSucceeded(string userName)
    {
        Debug.Log("twitter login succeeded: " + userName);
    }

    void LoginFailed(string error)
    {
        Debug.Log("twitter login failed: " + error);
    }

    void RequestSucceeded(object result)
    {
        Debug.Log("twitter request succeeded");
        ObjectLogger.Log(result);
    }

    void RequestFailed(string error)
    {
        Debug.Log("twitter request failed: " + error);
    }

    void TweetSheetCompleted(bool sent)
    {
        Debug.Log("tweet sheet completed: " + sent);
    }
}
}
