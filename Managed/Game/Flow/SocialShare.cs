using System.Collections.Generic;
using Services.Ombrel;
using Services.Social;
using Tavrix;
using VornaEngine;

// Shares the game on the social network and the microblog through their plug-ins, reporting
// every share. The microblog's consumer key and secret come from the service settings, never
// from the game's files, and are never logged. Main thread.
public class SocialShare
{
    public static readonly SocialShare Instance = new SocialShare();

    public bool canComposeTweet;

    static string Text(string name)
    {
        return GameTexts.Get("share", name);
    }

    static string EventName(string name)
    {
        object names;
        Dictionary<string, object> table = GameTexts.Section("analytics").TryGetValue("eventNames", out names)
                                               ? names as Dictionary<string, object>
                                               : null;
        object text;
        return table != null && table.TryGetValue(name, out text) ? text as string ?? "" : "";
    }

    static string ImagePath
    {
        get {
            return Application.streamingAssetsPath + GameNames.ShareImageFileName;
        }
    }

    bool CanCompose()
    {
        return TwitterBinding.IsTweetSheetSupported() && TwitterBinding.CanUserTweet();
    }

    public void Init()
    {
        FacebookBinding.Init();
        canComposeTweet = CanCompose();
        TwitterManager.LoginSucceededEvent += OnTwitterLogin;
        TwitterManager.LoginFailedEvent += OnTwitterLoginFailed;
        TwitterBinding.Init(ServiceSettings.Get(GameNames.MicroblogKeySetting, ""),
                            ServiceSettings.Get(GameNames.MicroblogSecretSetting, ""));
    }

    public void ShareOnFacebook()
    {
        string[] keys = GameTexts.List("share", "facebookKeys");
        string[] values = GameTexts.List("share", "facebookValues");
        Dictionary<string, object> parameters = new Dictionary<string, object>();
        for (int i = 0; i < keys.Length; i++)
            parameters[keys[i]] = i < values.Length ? values[i] : "";
        FacebookBinding.ShowDialog(Text("facebookDialog"), parameters);
        GameAnalytics.LogEvent(EventName("facebookShare"), false);
        GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(22), values.Length > 1 ? values[1] : "");
    }

    public void ShareOnTwitter()
    {
        if (TwitterBinding.IsLoggedIn())
        {
            if (canComposeTweet)
                TwitterBinding.ShowTweetComposer(Text("tweet"), ImagePath, Text("link"));
            else
            {
                OmbrelManager.AlertViewClickedButtonEvent += OnPostConfirm;
                OmbrelBinding.ShowAlertWithTitleMessageAndButtons(
                    Text("alertTitle"), Text("tweet"), new[] { Text("cancelButton"), Text("confirmButton") });
            }
        }
        else
            TwitterBinding.ShowOauthLoginDialog();
        GameAnalytics.LogEvent(EventName("twitterShare"), false);
        GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(19), Text("link"));
    }

    public void OnPostConfirm(string button)
    {
        if (button == Text("confirmButton"))
        {
            TwitterBinding.PostStatusUpdateWithImage(Text("tweet"), ImagePath);
            GameAnalytics.LogEvent(EventName("tweetPosted"), false);
            GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(20), "");
        }
        else
        {
            GameAnalytics.LogEvent(EventName("tweetCancelled"), false);
            GameAnalytics.SendTripleTextHit(GameAnalytics.Definition(21), "");
        }
        OmbrelManager.AlertViewClickedButtonEvent -= OnPostConfirm;
    }

    public void OnTwitterLogin(string user)
    {
        canComposeTweet = CanCompose();
        ShareOnTwitter();
    }

    public void OnTwitterLoginFailed(string error)
    {
        canComposeTweet = CanCompose();
        Debug.LogWarning(Text("loginFailed"));
    }
}
