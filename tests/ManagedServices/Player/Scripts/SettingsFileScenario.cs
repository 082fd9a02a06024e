using Services.Ombrel;

// A setting from the file VORNA_SERVICE_SETTINGS names, read by a script, then a plug-in call,
// whose stand-in reads the same file for its own settings.
public class SettingsFileScenario : ScenarioScript
{
    void Start()
    {
        Log("setting " + (Setting("VORNA_TEST_FROM_FILE") ?? "none"));
        Log("language " + OmbrelBinding.GetCurrentLanguage());
        Finish("settings read");
    }
}
