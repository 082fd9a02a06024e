using System.IO;
using Tavrix;
using VornaEngine;

namespace Services.Social
{
// The system share sheet with a text, the screenshot, or both.
public class SharingDemoScreen : DemoScreenBase
{
    public static readonly string screenshotFileName = DemoNames.ScreenshotFileName;

    void Start()
    {
        SharingManager.SharingFinishedWithActivityTypeEvent += activity =>
            Debug.Log("shared through: " + activity);
        SharingManager.SharingCancelledEvent += () => Debug.Log("sharing cancelled");
        Application.CaptureScreenshot(screenshotFileName);
    }

    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Share Text"))
        {
            SetPopoverPoint();
            SharingBinding.ShareItems(new[] { DemoNames.LinkText, "Shared from the demo" });
        }
        if (GUIAutoLayout.Button("Share Screenshot") && ScreenshotExists())
        {
            SetPopoverPoint();
            SharingBinding.ShareItems(new[] { ScreenshotPath() });
        }
        if (GUIAutoLayout.Button("Share Screenshot And Text") && ScreenshotExists())
        {
            SetPopoverPoint();
            SharingBinding.ShareItems(new[] { ScreenshotPath(), "The demo's screen" });
        }
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.TwitterLevel);
    }

    static string ScreenshotPath()
    {
        return Path.Combine(Application.persistentDataPath, screenshotFileName);
    }

    static bool ScreenshotExists()
    {
        if (File.Exists(ScreenshotPath()))
            return true;
        Debug.LogError(DemoNames.MissingScreenshotPrefix + ScreenshotPath());
        return false;
    }

    // The popover points at the touch that pressed the button; a click without a touch leaves it
    // where it was.
    static void SetPopoverPoint()
    {
        if (Input.touchCount == 0)
            return;
        Touch touch = Input.GetTouch(0);
        SharingBinding.SetPopoverPosition(touch.position.x / 2f, (Screen.height - touch.position.y) / 2f);
    }
}
}
