using System;
using System.Collections;
using System.Collections.Generic;
using Services.Ombrel;
using Tavrix;
using VornaEngine;

// Receives the device-services plug-in's answers (plug-in messages to the object
// "OmbrelManager") and raises them as events; keeps the device token of the last remote
// registration and, when the game set a push application, reports it to the push-registration
// server that the service setting VORNA_PUSH_REGISTRATION_URL names. Main thread.
// Global, as its object is named after its full name: the name the plug-in addresses.
public class OmbrelManager : PluginManagerBase
{
    // The server's URL format (see PushRegistrationUrl).
    public const string PushRegistrationUrlSetting = "VORNA_PUSH_REGISTRATION_URL";
    const string PromptSeparator = "|||";
    const string NoPushServerText = "No push-registration server is set (" + PushRegistrationUrlSetting + ")";
    const string BadPushFormatText = "The push-registration URL format is not usable: ";

    public static string PushApplicationId { get; set; }
    public static string[] PushTags { get; set; }
    public static string DeviceToken { get; set; }

    public static event Action DismissingViewControllerEvent;
    public static event Action ImagePickerDidCancelEvent;
    public static event Action<string> ImageSavedToDocumentsEvent;
    public static event Action SaveImageToPhotoAlbumSucceededEvent;
    public static event Action<string> SaveImageToPhotoAlbumFailedEvent;
    public static event Action<string> AlertViewClickedButtonEvent;
    public static event Action AlertPromptCancelledEvent;
    public static event Action<string> AlertPromptEnteredTextEvent;
    public static event Action<string, string> AlertPromptEnteredTwoTextsEvent;
    public static event Action<string> RemoteRegistrationDidSucceedEvent;
    public static event Action<string> RemoteRegistrationDidFailEvent;
    public static event Action UrbanAirshipRegistrationDidSucceedEvent;
    public static event Action<string> UrbanAirshipRegistrationDidFailEvent;
    // The request's error, or null when the server took the registration.
    public static event Action<string> PushRegistrationCompletedEvent;
    public static event Action<IDictionary<string, object>> RemoteNotificationWasReceivedEvent;
    public static event Action<IDictionary<string, object>> RemoteNotificationWasReceivedAtLaunchEvent;
    public static event Action<IDictionary<string, object>> LocalNotificationWasReceivedEvent;
    public static event Action<IDictionary<string, object>> LocalNotificationWasReceivedAtLaunchEvent;
    public static event Action<string> MailComposerFinishedWithResultEvent;
    public static event Action<string> SmsComposerFinishedWithResultEvent;

    static OmbrelManager()
    {
        Initialize(typeof(OmbrelManager));
    }

    // A task for the caller to start: the image at a URL (a file URL reads a local file).
    public static IEnumerator TextureFromFileAtPath(string url, Action<Texture2D> loaded,
                                                    Action<string> failed)
    {
        WWW request = new WWW(url);
        yield return request;
        try
        {
            // A failed request still hands out a stand-in texture; it is no loaded image.
            if (!string.IsNullOrEmpty(request.error))
            {
                if (failed != null)
                    failed(request.error);
                yield break;
            }
            Texture2D texture = request.texture;
            if (texture != null && loaded != null)
                loaded(texture);
        }
        finally
        {
            request.Dispose();
        }
    }

    void dismissingViewController(string text)
    {
        Action handlers = DismissingViewControllerEvent;
        if (handlers != null)
            handlers();
    }

    void imagePickerDidCancel(string text)
    {
        Action handlers = ImagePickerDidCancelEvent;
        if (handlers != null)
            handlers();
    }

    void imageSavedToDocuments(string path)
    {
        Action<string> handlers = ImageSavedToDocumentsEvent;
        if (handlers != null)
            handlers(path);
    }

    void saveImageToPhotoAlbumFailed(string error)
    {
        DelegateInvoker.FireWith(SaveImageToPhotoAlbumFailedEvent, error);
    }

    void saveImageToPhotoAlbumSucceeded(string text)
    {
        DelegateInvoker.Fire(SaveImageToPhotoAlbumSucceededEvent);
    }

    void alertViewClickedButton(string title)
    {
        Action<string> handlers = AlertViewClickedButtonEvent;
        if (handlers != null)
            handlers(title);
    }

    void alertPromptCancelled(string text)
    {
        Action handlers = AlertPromptCancelledEvent;
        if (handlers != null)
            handlers();
    }

    void alertPromptEnteredText(string text)
    {
        string[] parts = (text ?? "").Split(new[] { PromptSeparator }, StringSplitOptions.None);
        if (parts.Length == 1)
        {
            Action<string> handlers = AlertPromptEnteredTextEvent;
            if (handlers != null)
                handlers(parts[0]);
        }
        else if (parts.Length == 2)
        {
            Action<string, string> handlers = AlertPromptEnteredTwoTextsEvent;
            if (handlers != null)
                handlers(parts[0], parts[1]);
        }
    }

    void remoteRegistrationDidSucceed(string token)
    {
        DeviceToken = token;
        Action<string> handlers = RemoteRegistrationDidSucceedEvent;
        if (handlers != null)
            handlers(token);
        if (PushApplicationId != null)
            StartCoroutine(RegisterWithPushServer());
    }

    void remoteRegistrationDidFail(string error)
    {
        Action<string> handlers = RemoteRegistrationDidFailEvent;
        if (handlers != null)
            handlers(error);
    }

    void urbanAirshipRegistrationDidSucceed(string text)
    {
        Action handlers = UrbanAirshipRegistrationDidSucceedEvent;
        if (handlers != null)
            handlers();
    }

    void urbanAirshipRegistrationDidFail(string error)
    {
        Action<string> handlers = UrbanAirshipRegistrationDidFailEvent;
        if (handlers != null)
            handlers(error);
    }

    void remoteNotificationWasReceived(string json)
    {
        IDictionary<string, object> payload = json.DictionaryFromJson();
        Action<IDictionary<string, object>> handlers = RemoteNotificationWasReceivedEvent;
        if (handlers != null)
            handlers(payload);
    }

    void remoteNotificationWasReceivedAtLaunch(string json)
    {
        IDictionary<string, object> payload = json.DictionaryFromJson();
        Action<IDictionary<string, object>> handlers = RemoteNotificationWasReceivedAtLaunchEvent;
        if (handlers != null)
            handlers(payload);
    }

    void localNotificationWasReceived(string json)
    {
        DelegateInvoker.FireWith(LocalNotificationWasReceivedEvent, json.DictionaryFromJson());
    }

    void localNotificationWasReceivedAtLaunch(string json)
    {
        DelegateInvoker.FireWith(LocalNotificationWasReceivedAtLaunchEvent, json.DictionaryFromJson());
    }

    void mailComposerFinishedWithResult(string result)
    {
        Action<string> handlers = MailComposerFinishedWithResultEvent;
        if (handlers != null)
            handlers(result);
    }

    void smsComposerFinishedWithResult(string result)
    {
        Action<string> handlers = SmsComposerFinishedWithResultEvent;
        if (handlers != null)
            handlers(result);
    }

    IEnumerator RegisterWithPushServer()
    {
        string format = ServiceSettings.Get(PushRegistrationUrlSetting);
        string url = null;
        string error = null;
        if (format == null)
            error = NoPushServerText;
        else
        {
            try
            {
                url = PushRegistrationUrl.Build(format, PushApplicationId, SystemInfo.deviceUniqueIdentifier,
                                                DeviceToken, PushTags);
            }
            catch (FormatException exception)
            {
                error = BadPushFormatText + exception.Message;
            }
        }
        if (url == null)
        {
            CompletePushRegistration(error);
            yield break;
        }
        WWW request = new WWW(url);
        yield return request;
        try
        {
            CompletePushRegistration(string.IsNullOrEmpty(request.error) ? null : request.error);
        }
        finally
        {
            request.Dispose();
        }
    }

    static void CompletePushRegistration(string error)
    {
        Action<string> handlers = PushRegistrationCompletedEvent;
        if (handlers != null)
            handlers(error);
    }
}
