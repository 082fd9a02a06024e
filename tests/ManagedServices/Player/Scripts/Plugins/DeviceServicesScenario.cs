using System.Collections;
using System.Collections.Generic;
using System.IO;
using Services.Ombrel;
using VornaEngine;

// Every device-services binding operation once, with the stand-in's answers (and the timeline's)
// raising OmbrelManager's events; the push-registration request goes out after the remote
// registration succeeds.
public class DeviceServicesScenario : PluginScenario
{
    IEnumerator Start()
    {
        timeLimit = 30f;
        Subscribe();
        OmbrelBinding.SetPushRegistration("game id&x=1", new[] { "tag one", "a&b=c,d" });

        Log("can open " + OmbrelBinding.ApplicationCanOpenUrl("vorna://open"));
        Log("language " + OmbrelBinding.GetCurrentLanguage());
        Log("locale " + Describe(OmbrelBinding.LocaleObjectForKey(true, "currency")));
        Log("localized " + Describe(OmbrelBinding.GetLocalizedString("greeting", "Hello")));
        OmbrelBinding.ShowAlertWithTitleMessageAndButtons("Alert", "Pick one",
                                                          new[] { "Yes", "No", "Later" });
        OmbrelBinding.ShowAlertWithTitleMessageAndButton("Single", "One button", "Only");
        OmbrelBinding.ShowPromptWithOneField("Name", "Your name", "name here", true);
        OmbrelBinding.ShowPromptWithTwoFields("Login", "Both", "user", "password", false);
        OmbrelBinding.ShowWebPage("http://127.0.0.1/page", true);
        Log("mail " + OmbrelBinding.IsEmailAvailable() + " sms " + OmbrelBinding.IsSMSAvailable());
        OmbrelBinding.ShowMailComposer("ada@mail.invalid", "Subject", "Body", false);
        OmbrelBinding.ShowMailComposerWithRawAttachment(new byte[] { 1, 2, 3 }, "application/octet-stream",
                                                        "data.bin", "bo@mail.invalid", "Raw", "With bytes",
                                                        true);
        string attachment = Path.Combine(Application.persistentDataPath, "attachment.txt");
        File.WriteAllText(attachment, "four");
        OmbrelBinding.ShowMailComposerWithAttachment("attachment.txt", "text/plain", "a.txt",
                                                     "cy@mail.invalid", "Rel", "B", false);
        OmbrelBinding.ShowMailComposerWithAttachment(attachment + ".missing", "text/plain", "a.txt",
                                                     "cy@mail.invalid", "Gone", "B", false);
        OmbrelBinding.ShowMailComposerWithAttachment(attachment, "text/plain", "a.txt", "cy@mail.invalid",
                                                     "File", "B", false);
        OmbrelBinding.ShowSMSComposer(new[] { "555-0100", "555-0101" }, "Hi");
        OmbrelBinding.ShowSMSComposer("Only a body");
        OmbrelBinding.ShowActivityView();
        OmbrelBinding.HideActivityView();
        OmbrelBinding.ShowBezelActivityViewWithLabel("Loading");
        OmbrelBinding.ShowBezelActivityViewWithImage("Saving", "/tmp/bezel.png");
        OmbrelBinding.AskForReview(3, 24.5f, "Rate", "Please", "123456");
        OmbrelBinding.AskForReviewImmediately("Rate now", "Please now", "123456");
        OmbrelBinding.SetPopoverPoint(12.5f, 40f);
        OmbrelBinding.PromptForPhoto(256f);
        OmbrelBinding.PromptForMultiplePhotos(4, 128f, 0.7f);
        OmbrelBinding.ResizeImageAtPath("/tmp/resize.png", 64f, 32f);
        Log("image size " + OmbrelBinding.GetImageSize("/tmp/resize.png"));
        OmbrelBinding.SaveImageToPhotoAlbum(attachment);
        OmbrelBinding.SaveImageToPhotoAlbum("/nowhere/photo.png");
        OmbrelBinding.SetUrbanAirshipCredentials(Setting("VORNA_TEST_PUSH_KEY"),
                                                 Setting("VORNA_TEST_PUSH_SECRET"), "alias");
        OmbrelBinding.RegisterForRemoteNotifications(7);
        Log("enabled types " + OmbrelBinding.GetEnabledRemoteNotificationTypes());
        OmbrelBinding.SetBadgeCount(5);
        Log("badge " + OmbrelBinding.GetBadgeCount() + " orientation " +
            OmbrelBinding.GetStatusBarOrientation());
        OmbrelBinding.InlineWebViewShow(1, 2, 300, 200);
        OmbrelBinding.InlineWebViewSetUrl("http://127.0.0.1/inline");
        OmbrelBinding.InlineWebViewSetFrame(5, 6, 7, 8);
        OmbrelBinding.InlineWebViewClose();
        yield return StartCoroutine(OmbrelBinding.TakeScreenshot(
            "shot.png", path => Log("screenshot written " + File.Exists(path) + " " +
                                    (path == Path.Combine(Application.persistentDataPath, "shot.png")))));
        yield return StartCoroutine(
            OmbrelBinding.ShowMailComposerWithScreenshot("dee@mail.invalid", "Shot", "See", true));
        yield return StartCoroutine(
            OmbrelBinding.TakeScreenshot("../escape.png", path => Log("screenshot " + Describe(path))));
        yield return StartCoroutine(
            OmbrelBinding.TakeScreenshot("/tmp/rooted.png", path => Log("screenshot " + Describe(path))));

        Texture2D image = new Texture2D(2, 3, TextureFormat.RGB24, false);
        string imagePath = Path.Combine(Application.persistentDataPath, "image.png");
        File.WriteAllBytes(imagePath, image.EncodeToPNG());
        yield return StartCoroutine(OmbrelManager.TextureFromFileAtPath(
            "file://" + imagePath, texture => Log("texture " + texture.width + "x" + texture.height),
            error => Log("texture failed")));
        yield return StartCoroutine(OmbrelManager.TextureFromFileAtPath(
            "file://" + imagePath + ".missing", texture => Log("missing texture loaded"),
            error => Log("missing texture failed")));

        yield return WaitForEvent("PushRegistrationCompleted");
        yield return WaitForEvent("LocalNotificationWasReceivedAtLaunch");
        Log("device token " + OmbrelManager.DeviceToken);
        Finish("device services checked");
    }

    void Subscribe()
    {
        OmbrelManager.DismissingViewControllerEvent += () => Event("DismissingViewController");
        OmbrelManager.ImagePickerDidCancelEvent += () => Event("ImagePickerDidCancel");
        OmbrelManager.ImageSavedToDocumentsEvent += path => Event("ImageSavedToDocuments", path);
        OmbrelManager.SaveImageToPhotoAlbumSucceededEvent += () => Event("SaveImageToPhotoAlbumSucceeded");
        OmbrelManager.SaveImageToPhotoAlbumFailedEvent += error =>
            Event("SaveImageToPhotoAlbumFailed", error);
        OmbrelManager.AlertViewClickedButtonEvent += button => Event("AlertViewClickedButton", button);
        OmbrelManager.AlertPromptCancelledEvent += () => Event("AlertPromptCancelled");
        OmbrelManager.AlertPromptEnteredTextEvent += text => Event("AlertPromptEnteredText", text);
        OmbrelManager.AlertPromptEnteredTwoTextsEvent += (first, second) =>
            Event("AlertPromptEnteredTwoTexts", first, second);
        OmbrelManager.RemoteRegistrationDidSucceedEvent += token =>
            Event("RemoteRegistrationDidSucceed", token);
        OmbrelManager.RemoteRegistrationDidFailEvent += error => Event("RemoteRegistrationDidFail", error);
        OmbrelManager.UrbanAirshipRegistrationDidSucceedEvent += () =>
            Event("UrbanAirshipRegistrationDidSucceed");
        OmbrelManager.UrbanAirshipRegistrationDidFailEvent += error =>
            Event("UrbanAirshipRegistrationDidFail", error);
        OmbrelManager.PushRegistrationCompletedEvent += error => Event("PushRegistrationCompleted", error);
        OmbrelManager.RemoteNotificationWasReceivedEvent += payload =>
            Event("RemoteNotificationWasReceived", payload);
        OmbrelManager.RemoteNotificationWasReceivedAtLaunchEvent += payload =>
            Event("RemoteNotificationWasReceivedAtLaunch", payload);
        OmbrelManager.LocalNotificationWasReceivedEvent += payload =>
            Event("LocalNotificationWasReceived", payload);
        OmbrelManager.LocalNotificationWasReceivedAtLaunchEvent += payload =>
            Event("LocalNotificationWasReceivedAtLaunch", payload);
        OmbrelManager.MailComposerFinishedWithResultEvent += result =>
            Event("MailComposerFinishedWithResult", result);
        OmbrelManager.SmsComposerFinishedWithResultEvent += result =>
            Event("SmsComposerFinishedWithResult", result);
    }
}
