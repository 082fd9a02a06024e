using System.Collections.Generic;
using Tavrix;
using VornaEngine;

namespace Services.Ombrel
{
// Logs every answer of the device-services plug-in, one line per event, while it is enabled.
public class OmbrelEventListener : MonoBehaviour
{
    void OnEnable()
    {
        OmbrelManager.DismissingViewControllerEvent += DismissingViewController;
        OmbrelManager.ImagePickerDidCancelEvent += ImagePickerDidCancel;
        OmbrelManager.ImageSavedToDocumentsEvent += ImageSavedToDocuments;
        OmbrelManager.SaveImageToPhotoAlbumSucceededEvent += SaveImageToPhotoAlbumSucceeded;
        OmbrelManager.SaveImageToPhotoAlbumFailedEvent += SaveImageToPhotoAlbumFailed;
        OmbrelManager.AlertViewClickedButtonEvent += AlertViewClickedButton;
        OmbrelManager.AlertPromptCancelledEvent += AlertPromptCancelled;
        OmbrelManager.AlertPromptEnteredTextEvent += AlertPromptEnteredText;
        OmbrelManager.AlertPromptEnteredTwoTextsEvent += AlertPromptEnteredTwoTexts;
        OmbrelManager.RemoteRegistrationDidSucceedEvent += RemoteRegistrationDidSucceed;
        OmbrelManager.RemoteRegistrationDidFailEvent += RemoteRegistrationDidFail;
        OmbrelManager.UrbanAirshipRegistrationDidSucceedEvent += UrbanAirshipRegistrationDidSucceed;
        OmbrelManager.UrbanAirshipRegistrationDidFailEvent += UrbanAirshipRegistrationDidFail;
        OmbrelManager.PushRegistrationCompletedEvent += PushRegistrationCompleted;
        OmbrelManager.RemoteNotificationWasReceivedEvent += RemoteNotificationWasReceived;
        OmbrelManager.RemoteNotificationWasReceivedAtLaunchEvent += RemoteNotificationWasReceivedAtLaunch;
        OmbrelManager.LocalNotificationWasReceivedEvent += LocalNotificationWasReceived;
        OmbrelManager.LocalNotificationWasReceivedAtLaunchEvent += LocalNotificationWasReceivedAtLaunch;
        OmbrelManager.MailComposerFinishedWithResultEvent += MailComposerFinishedWithResult;
        OmbrelManager.SmsComposerFinishedWithResultEvent += SmsComposerFinishedWithResult;
    }

    void OnDisable()
    {
        OmbrelManager.DismissingViewControllerEvent -= DismissingViewController;
        OmbrelManager.ImagePickerDidCancelEvent -= ImagePickerDidCancel;
        OmbrelManager.ImageSavedToDocumentsEvent -= ImageSavedToDocuments;
        OmbrelManager.SaveImageToPhotoAlbumSucceededEvent -= SaveImageToPhotoAlbumSucceeded;
        OmbrelManager.SaveImageToPhotoAlbumFailedEvent -= SaveImageToPhotoAlbumFailed;
        OmbrelManager.AlertViewClickedButtonEvent -= AlertViewClickedButton;
        OmbrelManager.AlertPromptCancelledEvent -= AlertPromptCancelled;
        OmbrelManager.AlertPromptEnteredTextEvent -= AlertPromptEnteredText;
        OmbrelManager.AlertPromptEnteredTwoTextsEvent -= AlertPromptEnteredTwoTexts;
        OmbrelManager.RemoteRegistrationDidSucceedEvent -= RemoteRegistrationDidSucceed;
        OmbrelManager.RemoteRegistrationDidFailEvent -= RemoteRegistrationDidFail;
        OmbrelManager.UrbanAirshipRegistrationDidSucceedEvent -= UrbanAirshipRegistrationDidSucceed;
        OmbrelManager.UrbanAirshipRegistrationDidFailEvent -= UrbanAirshipRegistrationDidFail;
        OmbrelManager.PushRegistrationCompletedEvent -= PushRegistrationCompleted;
        OmbrelManager.RemoteNotificationWasReceivedEvent -= RemoteNotificationWasReceived;
        OmbrelManager.RemoteNotificationWasReceivedAtLaunchEvent -= RemoteNotificationWasReceivedAtLaunch;
        OmbrelManager.LocalNotificationWasReceivedEvent -= LocalNotificationWasReceived;
        OmbrelManager.LocalNotificationWasReceivedAtLaunchEvent -= LocalNotificationWasReceivedAtLaunch;
        OmbrelManager.MailComposerFinishedWithResultEvent -= MailComposerFinishedWithResult;
        OmbrelManager.SmsComposerFinishedWithResultEvent -= SmsComposerFinishedWithResult;
    }

    void DismissingViewController()
    {
        Debug.Log("dismissingViewControllerEvent");
    }

    void ImagePickerDidCancel()
    {
        Debug.Log("imagePickerDidCancelEvent");
    }

    void ImageSavedToDocuments(string path)
    {
        Debug.Log("imageSavedToDocumentsEvent: " + path);
    }

    void SaveImageToPhotoAlbumSucceeded()
    {
        Debug.Log("saveImageToPhotoAlbumSucceededEvent");
    }

    void SaveImageToPhotoAlbumFailed(string error)
    {
        Debug.Log("saveImageToPhotoAlbumFailedEvent: " + error);
    }

    void AlertViewClickedButton(string button)
    {
        Debug.Log("alertViewClickedButtonEvent: " + button);
    }

    void AlertPromptCancelled()
    {
        Debug.Log("alertPromptCancelledEvent");
    }

    void AlertPromptEnteredText(string text)
    {
        Debug.Log("alertPromptEnteredTextEvent: " + text);
    }

    void AlertPromptEnteredTwoTexts(string first, string second)
    {
        Debug.Log("alertPromptEnteredTwoTextsEvent. first: " + first + ", second: " + second);
    }

    void RemoteRegistrationDidSucceed(string deviceToken)
    {
        Debug.Log("remoteRegistrationDidSucceedEvent: " + deviceToken);
        Debug.Log("send the device token to your push server now");
    }

    void RemoteRegistrationDidFail(string error)
    {
        Debug.Log("remoteRegistrationDidFailEvent: " + error);
    }

    void UrbanAirshipRegistrationDidSucceed()
    {
        Debug.Log("urbanAirshipRegistrationDidSucceedEvent");
    }

    void UrbanAirshipRegistrationDidFail(string error)
    {
        Debug.Log("urbanAirshipRegistrationDidFailEvent: " + error);
    }

    void PushRegistrationCompleted(string error)
    {
        Debug.Log("pushRegistrationCompletedEvent: " + (error ?? "registered"));
    }

    void RemoteNotificationWasReceived(IDictionary<string, object> notification)
    {
        Debug.Log("remoteNotificationWasReceivedEvent");
        ObjectLogger.Log(notification);
    }

    void RemoteNotificationWasReceivedAtLaunch(IDictionary<string, object> notification)
    {
        Debug.Log("remoteNotificationWasReceivedAtLaunchEvent");
        ObjectLogger.Log(notification);
    }

    void LocalNotificationWasReceived(IDictionary<string, object> notification)
    {
        Debug.Log("localNotificationWasReceivedEvent");
        ObjectLogger.Log(notification);
    }

    void LocalNotificationWasReceivedAtLaunch(IDictionary<string, object> notification)
    {
        Debug.Log("localNotificationWasReceivedAtLaunchEvent");
        ObjectLogger.Log(notification);
    }

    void MailComposerFinishedWithResult(string result)
    {
        Debug.Log("mailComposerFinishedWithResultEvent: " + result);
    }

    void SmsComposerFinishedWithResult(string result)
    {
        Debug.Log("smsComposerFinishedWithResultEvent: " + result);
    }
}
}
