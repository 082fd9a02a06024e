using Tavrix;
using VornaEngine;

namespace Services.Ombrel
{
// Device services, first screen: locale, alerts, prompts, the web page and the composers.
public class OmbrelDemoScreen : DemoScreenBase
{
    void Start()
    {
        OmbrelBinding.SetPopoverPoint(500f, 200f);
    }

    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Get Current Language"))
            Debug.Log("current language: " + OmbrelBinding.GetCurrentLanguage());
        if (GUIAutoLayout.Button("Get Locale Objects"))
        {
            Debug.Log("currency symbol: " +
                      OmbrelBinding.LocaleObjectForKey(true, "kCFLocaleCurrencySymbolKey"));
            Debug.Log("country code: " + OmbrelBinding.LocaleObjectForKey(true, "kCFLocaleCountryCodeKey"));
        }
        if (GUIAutoLayout.Button("Get Localized String"))
            Debug.Log("localized string: " +
                      OmbrelBinding.GetLocalizedString("demo.greeting", "Hello, demo"));
        if (GUIAutoLayout.Button("Show Alert"))
            OmbrelBinding.ShowAlertWithTitleMessageAndButtons("Demo alert", "An alert with one button",
                                                              new[] { "OK" });
        if (GUIAutoLayout.Button("Show Alert, Three Buttons"))
            OmbrelBinding.ShowAlertWithTitleMessageAndButtons("Demo alert", "Pick one",
                                                              new[] { "One", "Two", "Three" });
        if (GUIAutoLayout.Button("Prompt, One Field"))
            OmbrelBinding.ShowPromptWithOneField("Your name", "Type your name", "name", false);
        CloseColumn(true);

        if (GUIAutoLayout.Button("Prompt, Two Fields"))
            OmbrelBinding.ShowPromptWithTwoFields("Sign in", "Name and word", "name", "word", false);
        if (GUIAutoLayout.Button("Show Web Page"))
            OmbrelBinding.ShowWebPage("http://127.0.0.1/demo", true);
        if (GUIAutoLayout.Button("Mail Composer"))
            OmbrelBinding.ShowMailComposer("demo@mail.invalid", "Demo subject", "<b>Demo</b> body", true);
        if (GUIAutoLayout.Button("SMS Composer") && OmbrelBinding.IsSMSAvailable())
            OmbrelBinding.ShowSMSComposer("Demo text message");
        if (GUIAutoLayout.Button("Mail With Screenshot"))
            StartCoroutine(
                OmbrelBinding.ShowMailComposerWithScreenshot(null, "Demo screenshot", "The screen", false));
        if (GUIAutoLayout.Button("Take Screenshot"))
            StartCoroutine(OmbrelBinding.TakeScreenshot("demo-screenshot.png",
                                                        path => Debug.Log("screenshot saved: " + path)));
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.OmbrelWebViewLevel);
    }
}
}
