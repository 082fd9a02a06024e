// Fixed names the demos bundle's text and the demo screens share: the levels of the demos bundle
// (keep in sync with Samples/Demos/) and the settings the demos take their fake keys from.
public static class DemoNames
{
    public const string OmbrelLevel = "OmbrelDemo";
    public const string OmbrelWebViewLevel = "OmbrelWebViewDemo";
    public const string OmbrelMediaLevel = "OmbrelMediaDemo";
    public const string AnalyticsLevel = "AnalyticsDemo";
    public const string AnalyticsOptOutLevel = "AnalyticsOptOutDemo";

    // Keys and secrets never live in the tree: the machine's settings give them.
    public const string PushKeySetting = "VORNA_DEMO_PUSH_KEY";
    public const string PushSecretSetting = "VORNA_DEMO_PUSH_SECRET";

    // The corner button's label and width on every sample screen.
    public const string NextScreenLabel = "Next scene";
    public const float CornerButtonWidth = 150f;
}
