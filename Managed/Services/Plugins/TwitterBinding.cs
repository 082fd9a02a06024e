using System.Collections.Generic;
using System.Runtime.InteropServices;
using Tavrix;

namespace Services.Social
{
// The microblog's game-side half: the OAuth login, requests the plug-in signs and sends to the
// service's API, status posts with an image, and the system tweet sheet. The consumer key and
// secret are the caller's (from configuration, never from the game's files). Off the device
// nothing is called. Answers reach TwitterManager as plug-in messages. Main thread.
public static class TwitterBinding
{
    const string PostMethod = "POST";
    public const string GetMethod = "GET";
    const string StatusUpdatePath = "1.1/statuses/update.json";
    public const string HomeTimelinePath = "1.1/statuses/home_timeline.json";
    const string StatusKey = "status";

    [DllImport("__Internal")]
    static extern void _twitterInit(string consumerKey, string consumerSecret);
    [DllImport("__Internal")]
    static extern bool _twitterIsLoggedIn();
    [DllImport("__Internal")]
    static extern string _twitterLoggedInUsername();
    [DllImport("__Internal")]
    static extern void _twitterShowOauthLoginDialog();
    [DllImport("__Internal")]
    static extern void _twitterLogout();
    [DllImport("__Internal")]
    static extern void _twitterPostStatusUpdateWithImage(string status, string imagePath);
    [DllImport("__Internal")]
    static extern void _twitterPerformRequest(string method, string path, string parametersJson);
    [DllImport("__Internal")]
    static extern bool _twitterIsTweetSheetSupported();
    [DllImport("__Internal")]
    static extern bool _twitterCanUserTweet();
    [DllImport("__Internal")]
    static extern void _twitterShowTweetComposer(string message, string imagePath, string link);

    // The manager's object exists before the first call, so no answer is lost.
    static TwitterBinding()
    {
        TwitterManager.EnsureCreated();
    }

    public static void Init(string consumerKey, string consumerSecret)
    {
        if (PluginPlatform.IsDevice)
            _twitterInit(consumerKey, consumerSecret);
    }

    public static bool IsLoggedIn()
    {
        return PluginPlatform.IsDevice && _twitterIsLoggedIn();
    }

    public static string LoggedInUsername()
    {
        return PluginPlatform.IsDevice ? _twitterLoggedInUsername() : "";
    }

    public static void ShowOauthLoginDialog()
    {
        if (PluginPlatform.IsDevice)
            _twitterShowOauthLoginDialog();
    }

    public static void Logout()
    {
        if (PluginPlatform.IsDevice)
            _twitterLogout();
    }

    public static void PostStatusUpdate(string status)
    {
        PerformRequest(PostMethod, StatusUpdatePath,
                       new Dictionary<string, string> { { StatusKey, status } });
    }

    public static void PostStatusUpdateWithImage(string status, string imagePath)
    {
        if (PluginPlatform.IsDevice)
            _twitterPostStatusUpdateWithImage(status, imagePath);
    }

    public static void GetHomeTimeline()
    {
        PerformRequest(GetMethod, HomeTimelinePath, null);
    }

    // Without parameters the plug-in gets no text, not an empty object.
    public static void PerformRequest(string method, string path, Dictionary<string, string> parameters)
    {
        if (PluginPlatform.IsDevice)
            _twitterPerformRequest(method, path, parameters != null ? parameters.ToJson() : null);
    }

    public static bool IsTweetSheetSupported()
    {
        return PluginPlatform.IsDevice && _twitterIsTweetSheetSupported();
    }

    public static bool CanUserTweet()
    {
        return PluginPlatform.IsDevice && _twitterCanUserTweet();
    }

    public static void ShowTweetComposer(string message)
    {
        ShowTweetComposer(message, null, null);
    }

    public static void ShowTweetComposer(string message, string imagePath)
    {
        ShowTweetComposer(message, imagePath, null);
    }

    public static void ShowTweetComposer(string message, string imagePath, string link)
    {
        if (PluginPlatform.IsDevice)
            _twitterShowTweetComposer(message, imagePath, link);
    }
}
}
