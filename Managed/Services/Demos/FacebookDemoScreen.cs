using System;
using System.Collections.Generic;
using System.IO;
using Tavrix;
using VornaEngine;

namespace Services.Social
{
// The social network's plug-in and Graph client: session and permissions on the left; on the
// right a posting page and a Graph page that a toggle switches between.
public class FacebookDemoScreen : DemoScreenBase
{
    public static readonly string screenshotFileName = DemoNames.ScreenshotFileName;

    public const string PostingPageLabel = "Show Graph Page";
    public const string GraphPageLabel = "Show Posting Page";
    const string ReadPermission = "email";
    const int PublishAudience = 10;
    const string LinkName = "The demo's link";
    const string PictureUrl = "http://127.0.0.1/demo-picture.png";
    const string Caption = "A caption from the demo";
    const string ShareDescription = "Shared from the demo";

    public GameObject profileImageTarget;
    public string userId;
    public bool canUseComposer;
    public bool hasPublishPermission;
    public bool hasSecondPublishPermission;

    void Start()
    {
        // Kept for the life of the process, as the plug-in's events are.
        FacebookManager.GraphRequestCompletedEvent += result => ObjectLogger.Log(result);
        FacebookManager.SessionOpenedEvent += RefreshPermissions;
        FacebookManager.ReauthorizationSucceededEvent += RefreshPermissions;
        Application.CaptureScreenshot(screenshotFileName);
        canUseComposer = FacebookBinding.CanUserUseFacebookComposer();
    }

    void RefreshPermissions()
    {
        IList<object> permissions = FacebookBinding.GetSessionPermissions();
        hasPublishPermission = permissions.Contains(FacebookSessionGuard.PublishPermission);
        hasSecondPublishPermission = permissions.Contains(FacebookSessionGuard.SecondPublishPermission);
    }

    void OnGUI()
    {
        GUI.skin.label.alignment = TextAnchor.MiddleCenter;
        OpenLeftColumn();
        SessionColumn();
        CloseColumn(true);
        if (TwoStateButtonValue(PostingPageLabel))
            PostingPage();
        else
            GraphPage();
        TwoStateButton(PostingPageLabel, GraphPageLabel);
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.CloudLevel);
    }

    static FacebookGraphClient Graph
    {
        get {
            return FacebookGraphClient.Instance;
        }
    }

    static void SessionColumn()
    {
        if (GUIAutoLayout.Button("Initialize"))
            FacebookBinding.Init();
        if (GUIAutoLayout.Button("Log In"))
            FacebookBinding.LoginWithReadPermissions(new[] { ReadPermission });
        if (GUIAutoLayout.Button("Reauthorize For Publishing"))
            FacebookBinding.ReauthorizeWithPublishPermissions(
                new[] { FacebookSessionGuard.SecondPublishPermission,
                        FacebookSessionGuard.PublishPermission },
                PublishAudience);
        if (GUIAutoLayout.Button("Enable Frictionless Requests"))
            FacebookBinding.EnableFrictionlessRequests();
        if (GUIAutoLayout.Button(DemoNames.LogOutLabel))
            FacebookBinding.Logout();
        if (GUIAutoLayout.Button("Is Session Valid?"))
        {
            Debug.Log("facebook session valid: " + FacebookBinding.IsSessionValid());
            Graph.CheckSessionValidityOnServer(
                valid => Debug.Log("facebook session valid on the server: " + valid));
        }
        // The token is the user's credential: the console tells whether there is one, never the token.
        if (GUIAutoLayout.Button("Access Token"))
        {
            string token = FacebookBinding.GetAccessToken();
            Debug.Log("facebook access token: " +
                      (string.IsNullOrEmpty(token) ? "none" : token.Length + " characters"));
        }
        if (GUIAutoLayout.Button("Session Permissions"))
        {
            foreach (object permission in FacebookBinding.GetSessionPermissions())
                Debug.Log("facebook permission: " + permission);
            Graph.GetSessionPermissionsOnServer(Completion);
        }
        if (GUIAutoLayout.Button("Log App Event"))
            FacebookBinding.LogEvent(
                "demo_event",
                new Dictionary<string, object> { { "demo_count", 55 }, { "demo_text", "from the demo" } });
    }

    void PostingPage()
    {
        if (hasPublishPermission)
        {
            if (GUIAutoLayout.Button("Post Screenshot"))
                PostScreenshot();
            if (GUIAutoLayout.Button("Post Message"))
                Graph.PostMessage(DemoNames.PostMessage + DemoNames.FrameTime, Completion);
            if (GUIAutoLayout.Button("Post Message With Link And Image"))
                Graph.PostMessageWithLinkAndImage(DemoNames.PostMessage + DemoNames.FrameTime,
                                                  DemoNames.LinkText, LinkName, PictureUrl, Caption,
                                                  Completion);
        }
        else
        {
            GUIAutoLayout.Label("Reauthorize for publishing to post");
        }
        if (GUIAutoLayout.Button("Get Me"))
            Graph.GetMe(UserArrived);
        if (GUIAutoLayout.Button("Show Feed Dialog"))
            FacebookBinding.ShowDialog("feed", LinkParameters());
        if (GUIAutoLayout.Button("Show Request Dialog"))
            FacebookBinding.ShowDialog("apprequests", new Dictionary<string, object> {
                { "title", "A request from the demo" }, { FacebookGraphClient.MessageKey, "Try the demo" }
            });
        if (GUIAutoLayout.Button("Get Friends"))
            Graph.GetFriends(Completion);
        if (canUseComposer && GUIAutoLayout.Button("Show Composer"))
        {
            string path = ScreenshotPath();
            FacebookBinding.ShowFacebookComposer(DemoNames.ComposerMessage + DemoNames.FrameTime,
                                                 File.Exists(path) ? path : null, DemoNames.LinkText);
        }
        if (GUIAutoLayout.Button("Show Share Dialog"))
        {
            IDictionary<string, object> parameters = LinkParameters();
            parameters["description"] = ShareDescription;
            FacebookBinding.ShowFacebookShareDialog(parameters);
        }
    }

    void GraphPage()
    {
        if (hasSecondPublishPermission)
        {
            if (GUIAutoLayout.Button("Post Score"))
                Graph.GraphRequest(
                    FacebookGraphClient.UserScoresPath, RestVerb.Post,
                    new Dictionary<string, object> { { FacebookGraphClient.ScoreKey, "5678" } }, Completion);
            if (GUIAutoLayout.Button("Post Achievement"))
                Graph.GraphRequest(
                    "me/achievements", RestVerb.Post,
                    new Dictionary<string, object> { { "achievement", "http://127.0.0.1/demo-achievement" } },
                    Completion);
            if (GUIAutoLayout.Button("Post Open Graph Action"))
                Graph.GraphRequest("me/demo:try", RestVerb.Post,
                                   new Dictionary<string, object> { { "demo", DemoNames.LinkText } },
                                   Completion);
        }
        else
        {
            GUIAutoLayout.Label("Reauthorize for publishing to post to the Graph");
        }
        if (GUIAutoLayout.Button("Graph Read"))
            Graph.GraphRequest("me/likes", RestVerb.Get, Completion);
        if (GUIAutoLayout.Button("Get Scores"))
            Graph.GetScores(FacebookGraphClient.UserPath, Completion);
        if (!string.IsNullOrEmpty(userId))
        {
            if (GUIAutoLayout.Button("Show Profile Image"))
                Graph.FetchProfileImage(userId, ShowProfileImage);
        }
        else
        {
            GUIAutoLayout.Label("Get me first to show the profile image");
        }
    }

    static IDictionary<string, object> LinkParameters()
    {
        return new Dictionary<string, object> {
            { FacebookGraphClient.LinkKey, DemoNames.LinkText },
            { FacebookGraphClient.NameKey, LinkName },
            { FacebookGraphClient.PictureKey, PictureUrl },
            { FacebookGraphClient.CaptionKey, Caption },
        };
    }

    static string ScreenshotPath()
    {
        return Application.persistentDataPath + "/" + screenshotFileName;
    }

    static void PostScreenshot()
    {
        string path = ScreenshotPath();
        if (!File.Exists(path))
        {
            Debug.LogError(DemoNames.MissingScreenshotPrefix + path);
            return;
        }
        Graph.PostImage(File.ReadAllBytes(path), "A screenshot of the demo", Completion);
    }

    void UserArrived(string error, FacebookMeResult me)
    {
        if (error != null || me == null)
            return;
        userId = me.id;
        Debug.Log("facebook user arrived");
        Debug.Log(me.ToString());
    }

    void ShowProfileImage(Texture2D texture)
    {
        if (texture == null || profileImageTarget == null || profileImageTarget.renderer == null)
            return;
        profileImageTarget.renderer.material.mainTexture = texture;
    }

    // Errors to the error log, results through the object logger.
    static void Completion<T>(string error, T result)
    {
        if (error != null)
            Debug.LogError(error);
        else
            ObjectLogger.Log(result);
    }
}
}
