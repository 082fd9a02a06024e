using Tavrix;
using VornaEngine;

namespace Services.Ombrel
{
// Device services, second screen: the inline web view, the badge and the status bar.
public class OmbrelWebViewDemoScreen : DemoScreenBase
{
    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Show Inline Web View"))
        {
            OmbrelBinding.InlineWebViewShow(50, 10, 260, 300);
            OmbrelBinding.InlineWebViewSetUrl("http://127.0.0.1/inline");
        }
        if (GUIAutoLayout.Button("Close Inline Web View"))
            OmbrelBinding.InlineWebViewClose();
        if (GUIAutoLayout.Button("Set Inline Web View Url"))
            OmbrelBinding.InlineWebViewSetUrl("http://127.0.0.1/other");
        if (GUIAutoLayout.Button("Set Inline Web View Frame"))
            OmbrelBinding.InlineWebViewSetFrame(10, 200, 250, 250);
        CloseColumn(true);

        if (GUIAutoLayout.Button("Get Badge Count"))
            Debug.Log("badge count: " + OmbrelBinding.GetBadgeCount());
        if (GUIAutoLayout.Button("Set Badge Count"))
            OmbrelBinding.SetBadgeCount(46);
        if (GUIAutoLayout.Button("Get Orientation"))
            Debug.Log("status bar orientation: " + OmbrelBinding.GetStatusBarOrientation());
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.OmbrelMediaLevel);
    }
}
}
