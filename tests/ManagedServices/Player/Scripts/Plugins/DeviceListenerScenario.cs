using Services.Ombrel;
using VornaEngine;

// The sample listener logs the manager's answers while enabled and none once disabled.
public class DeviceListenerScenario : ScenarioScript
{
    static readonly string[] Answers = {
        "dismissingViewController",
        "imagePickerDidCancel",
        "imageSavedToDocuments",
        "saveImageToPhotoAlbumFailed",
        "saveImageToPhotoAlbumSucceeded",
        "alertViewClickedButton",
        "alertPromptCancelled",
        "alertPromptEnteredText",
        "remoteRegistrationDidSucceed",
        "remoteRegistrationDidFail",
        "urbanAirshipRegistrationDidSucceed",
        "urbanAirshipRegistrationDidFail",
        "remoteNotificationWasReceived",
        "remoteNotificationWasReceivedAtLaunch",
        "localNotificationWasReceived",
        "localNotificationWasReceivedAtLaunch",
        "mailComposerFinishedWithResult",
        "smsComposerFinishedWithResult",
    };
    GameObject manager;

    void Start()
    {
        OmbrelManager.PushApplicationId = null;
        manager = GameObject.Find("OmbrelManager");
        GameObject listener = new GameObject("Listener");
        listener.AddComponent<OmbrelEventListener>();
        SendAll("{}");
        manager.SendMessage("alertPromptEnteredText", "first|||second");
        listener.GetComponent<OmbrelEventListener>().enabled = false;
        Log("listener disabled");
        SendAll("{}");
        manager.SendMessage("alertPromptEnteredText", "first|||second");
        Finish("listener checked");
    }

    void SendAll(string text)
    {
        foreach (string answer in Answers)
            manager.SendMessage(answer, text);
    }
}
