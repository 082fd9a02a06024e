using System;
using System.Collections.Generic;
using Services.Social;
using Tavrix;

// Receives the social network plug-in's answers (plug-in messages to the object
// "FacebookManager") and raises them as events, each handler called on its own. An opened
// session's access token reaches the Graph client before SessionOpenedEvent. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class FacebookManager : PluginManagerBase
{
    public static event Action SessionOpenedEvent;
    public static event Action BeforeSessionOpenedEvent;
    public static event Action<TvxError> LoginFailedEvent;
    public static event Action<string> DialogCompletedWithUrlEvent;
    public static event Action<TvxError> DialogFailedEvent;
    public static event Action<object> GraphRequestCompletedEvent;
    public static event Action<TvxError> GraphRequestFailedEvent;
    public static event Action<bool> FacebookComposerCompletedEvent;
    public static event Action ReauthorizationSucceededEvent;
    public static event Action<TvxError> ReauthorizationFailedEvent;
    public static event Action<IDictionary<string, object>> ShareDialogSucceededEvent;
    public static event Action<TvxError> ShareDialogFailedEvent;

    static FacebookManager()
    {
        Initialize(typeof(FacebookManager));
    }

    void sessionOpened(string accessToken)
    {
        DelegateInvoker.Fire(BeforeSessionOpenedEvent);
        FacebookGraphClient.Instance.AccessToken = accessToken;
        DelegateInvoker.Fire(SessionOpenedEvent);
    }

    void loginFailed(string error)
    {
        DelegateInvoker.FireWith(LoginFailedEvent, TvxError.CreateFromJson(error));
    }

    void dialogCompletedWithUrl(string url)
    {
        DelegateInvoker.FireWith(DialogCompletedWithUrlEvent, url);
    }

    void dialogFailedWithError(string error)
    {
        DelegateInvoker.FireWith(DialogFailedEvent, TvxError.CreateFromJson(error));
    }

    void graphRequestCompleted(string json)
    {
        if (GraphRequestCompletedEvent != null)
            DelegateInvoker.FireWith(GraphRequestCompletedEvent, JsonFacade.Decode(json));
    }

    void graphRequestFailed(string error)
    {
        DelegateInvoker.FireWith(GraphRequestFailedEvent, TvxError.CreateFromJson(error));
    }

    void facebookComposerCompleted(string result)
    {
        DelegateInvoker.FireWith(FacebookComposerCompletedEvent, result == "1");
    }

    void reauthorizationSucceeded(string text)
    {
        DelegateInvoker.Fire(ReauthorizationSucceededEvent);
    }

    void reauthorizationFailed(string error)
    {
        DelegateInvoker.FireWith(ReauthorizationFailedEvent, TvxError.CreateFromJson(error));
    }

    void shareDialogFailed(string error)
    {
        DelegateInvoker.FireWith(ShareDialogFailedEvent, TvxError.CreateFromJson(error));
    }

    void shareDialogSucceeded(string json)
    {
        DelegateInvoker.FireWith(ShareDialogSucceededEvent, json.DictionaryFromJson());
    }
}
