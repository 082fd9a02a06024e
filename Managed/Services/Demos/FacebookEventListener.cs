using System.Collections.Generic;
using Tavrix;
using VornaEngine;

namespace Services.Social
{
// Logs every answer of the social network's plug-in while it is enabled (all but the one before
// a session opens).
public class FacebookEventListener : MonoBehaviour
{
    void OnEnable()
    {
        FacebookManager.SessionOpenedEvent += SessionOpened;
        FacebookManager.LoginFailedEvent += LoginFailed;
        FacebookManager.DialogCompletedWithUrlEvent += DialogCompleted;
        FacebookManager.DialogFailedEvent += DialogFailed;
        FacebookManager.GraphRequestCompletedEvent += GraphRequestCompleted;
        FacebookManager.GraphRequestFailedEvent += GraphRequestFailed;
        FacebookManager.FacebookComposerCompletedEvent += ComposerCompleted;
        FacebookManager.ReauthorizationSucceededEvent += ReauthorizationSucceeded;
        FacebookManager.ReauthorizationFailedEvent += ReauthorizationFailed;
        FacebookManager.ShareDialogFailedEvent += ShareDialogFailed;
        FacebookManager.ShareDialogSucceededEvent += ShareDialogSucceeded;
    }

    void OnDisable()
    {
        FacebookManager.SessionOpenedEvent -= SessionOpened;
        FacebookManager.LoginFailedEvent -= LoginFailed;
        FacebookManager.DialogCompletedWithUrlEvent -= DialogCompleted;
        FacebookManager.DialogFailedEvent -= DialogFailed;
        FacebookManager.GraphRequestCompletedEvent -= GraphRequestCompleted;
        FacebookManager.GraphRequestFailedEvent -= GraphRequestFailed;
        FacebookManager.FacebookComposerCompletedEvent -= ComposerCompleted;
        FacebookManager.ReauthorizationSucceededEvent -= ReauthorizationSucceeded;
        FacebookManager.ReauthorizationFailedEvent -= ReauthorizationFailed;
        FacebookManager.ShareDialogFailedEvent -= ShareDialogFailed;
        FacebookManager.ShareDialogSucceededEvent -= ShareDialogSucceeded;
    }

    void SessionOpened()
    {
        Debug.Log("facebook session opened");
    }

    void LoginFailed(TvxError error)
    {
        Debug.Log("facebook login failed: " + error);
    }

    void DialogCompleted(string url)
    {
        Debug.Log("facebook dialog completed: " + url);
    }

    void DialogFailed(TvxError error)
    {
        Debug.Log("facebook dialog failed: " + error);
    }

    void GraphRequestCompleted(object result)
    {
        Debug.Log("facebook graph request completed");
        ObjectLogger.Log(result);
    }

    void GraphRequestFailed(TvxError error)
    {
        Debug.Log("facebook graph request failed: " + error);
    }

    void ComposerCompleted(bool sent)
    {
        Debug.Log("facebook composer completed: " + sent);
    }

    void ReauthorizationSucceeded()
    {
        Debug.Log("facebook reauthorization succeeded");
    }

    void ReauthorizationFailed(TvxError error)
    {
        Debug.Log("facebook reauthorization failed: " + error);
    }

    void ShareDialogFailed(TvxError error)
    {
        Debug.Log("facebook share dialog failed: " + error);
    }

    void ShareDialogSucceeded(IDictionary<string, object> result)
    {
        Debug.Log("facebook share dialog succeeded");
        ObjectLogger.Log(result);
    }
}
}
