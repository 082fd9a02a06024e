namespace Services
{
// Fixed names the demos bundle's text and the demo screens share: the levels of the demos bundle
// (keep in sync with Samples/Demos/) and the settings the demos take their fake keys from.
public static class DemoNames
{
    public const string OmbrelLevel = "OmbrelDemo";
    public const string OmbrelWebViewLevel = "OmbrelWebViewDemo";
    public const string OmbrelMediaLevel = "OmbrelMediaDemo";
    public const string AnalyticsLevel = "AnalyticsDemo";
    public const string AnalyticsOptOutLevel = "AnalyticsOptOutDemo";
    public const string SharingLevel = "SharingDemo";
    public const string TwitterLevel = "TwitterDemo";
    // The social network's and the cloud's screens are a bundle of their own (the cloud screen
    // has no corner button to lead on from).
    public const string FacebookLevel = "FacebookDemo";
    public const string CloudLevel = "iCloudDemo";

    // Keys and secrets never live in the tree: the machine's settings give them.
    public const string PushKeySetting = "VORNA_DEMO_PUSH_KEY";
    public const string PushSecretSetting = "VORNA_DEMO_PUSH_SECRET";
    public const string TwitterKeySetting = "VORNA_DEMO_TWITTER_CONSUMER_KEY";
    public const string TwitterSecretSetting = "VORNA_DEMO_TWITTER_CONSUMER_SECRET";

    // Texts the social demo screens share.
    public const string ScreenshotFileName = "demo-share.png";
    public const string LinkText = "http://127.0.0.1/demo-link";
    public const string PostMessage = "Posted from the demo at frame time ";
    public const string ComposerMessage = "Written in the demo's composer at frame time ";
    public const string LogOutLabel = "Log Out";
    public const string MissingScreenshotPrefix = "There is no screenshot at ";

    public static string ScreenshotPath
    {
        get {
            return VornaEngine.Application.persistentDataPath + "/" + ScreenshotFileName;
        }
    }

    public static string FrameTime
    {
        get {
            return VornaEngine.Time.deltaTime.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }
    }

    // The corner button's label and width on every sample screen.
    public const string NextScreenLabel = "Next scene";
    public const float CornerButtonWidth = 150f;
}
}
