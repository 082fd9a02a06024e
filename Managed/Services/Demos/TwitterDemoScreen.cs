using System.Collections.Generic;
using Tavrix;
using VornaEngine;

namespace Services.Social
{
// The microblog plug-in: log-in, status posts, the tweet sheet and signed requests.
public class TwitterDemoScreen : DemoScreenBase
{
    public bool canUseTweetSheet;

    void Start()
    {
        canUseTweetSheet = TwitterBinding.IsTweetSheetSupported() && TwitterBinding.CanUserTweet();
        Application.CaptureScreenshot(DemoNames.ScreenshotFileName);
    }

    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Initialize"))
            Initialize();
        if (GUIAutoLayout.Button("Log In"))
            TwitterBinding.ShowOauthLoginDialog();
        if (GUIAutoLayout.Button(DemoNames.LogOutLabel))
            TwitterBinding.Logout();
        if (GUIAutoLayout.Button("Is Logged In?"))
            Debug.Log("twitter logged in: " + TwitterBinding.IsLoggedIn());
        if (GUIAutoLayout.Button("Logged In User Name"))
            Debug.Log("twitter user name: " + TwitterBinding.LoggedInUsername());
        CloseColumn(true);

        if (GUIAutoLayout.Button("Post Status Update"))
            TwitterBinding.PostStatusUpdate(DemoNames.PostMessage + DemoNames.FrameTime);
        if (GUIAutoLayout.Button("Post Status With Screenshot"))
            TwitterBinding.PostStatusUpdateWithImage(DemoNames.ComposerMessage + DemoNames.FrameTime,
                                                     DemoNames.ScreenshotPath);
        if (canUseTweetSheet && GUIAutoLayout.Button("Show Tweet Sheet"))
            TwitterBinding.ShowTweetComposer(DemoNames.ComposerMessage + DemoNames.FrameTime,
                                             DemoNames.ScreenshotPath);
        if (GUIAutoLayout.Button("Custom Request"))
            TwitterBinding.PerformRequest(TwitterBinding.GetMethod, TwitterBinding.HomeTimelinePath,
                                          new Dictionary<string, string> { { "count", "3" } });
        if (GUIAutoLayout.Button("Get Home Timeline"))
            TwitterBinding.GetHomeTimeline();
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.AnalyticsLevel);
    }

    // The application's consumer key and secret come from the machine's settings, never the tree.
    static void Initialize()
    {
        string key = ServiceSettings.Get(DemoNames.TwitterKeySetting);
        string secret = ServiceSettings.Get(DemoNames.TwitterSecretSetting);
        if (string.IsNullOrEmpty(key) || string.IsNullOrEmpty(secret))
        {
            Debug.LogWarning("No consumer key: set " + DemoNames.TwitterKeySetting + " and " +
                             DemoNames.TwitterSecretSetting);
            return;
        }
        TwitterBinding.Init(key, secret);
    }
}
}
