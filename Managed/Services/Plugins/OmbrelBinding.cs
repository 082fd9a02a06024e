using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.InteropServices;
using Tavrix;
using VornaEngine;

namespace Services.Ombrel
{
// The device-services plug-in's game-side half: one operation per native entry point (alerts and
// prompts, web pages, mail and SMS composers, activity views, review prompts, photos, remote
// notifications and the badge, an inline web view, locale queries) and a few conveniences. Off
// the device nothing is called and each operation answers its fixed neutral value. Answers that
// come later reach OmbrelManager as plug-in messages. Main thread.
public static class OmbrelBinding
{
    const string OffDeviceLanguage = "en";
    const string AbsolutePathPrefix = "/";
    const string NotAFilePathText = "ShowMailComposerWithAttachment: '";
    const string NoFileText = "ShowMailComposerWithAttachment: there is no file '";
    const string NoMailClosingText = "'; no mail is shown.";
    const string ScreenshotMimeType = "image/png";
    const string ScreenshotAttachmentName = "screenshot.png";
    const int DefaultPhotoSource = 2;
    const float DefaultJpegQuality = 0.8f;

    [DllImport("__Internal")]
    static extern bool _ombrelApplicationCanOpenUrl(string url);
    [DllImport("__Internal")]
    static extern string _ombrelGetCurrentLanguage();
    [DllImport("__Internal")]
    static extern string _ombrelLocaleObjectForKey(bool useAutoUpdatingLocale, string key);
    [DllImport("__Internal")]
    static extern string _ombrelGetLocalizedString(string key, string defaultText);
    [DllImport("__Internal")]
    static extern void _ombrelShowAlertWithTitleMessageAndButtons(string title, string message,
                                                                  string buttonsJson);
    [DllImport("__Internal")]
    static extern void _ombrelShowPromptWithOneField(string title, string message, string placeholder,
                                                     bool autocorrect);
    [DllImport("__Internal")]
    static extern void _ombrelShowPromptWithTwoFields(string title, string message, string firstPlaceholder,
                                                      string secondPlaceholder, bool autocorrect);
    [DllImport("__Internal")]
    static extern void _ombrelShowWebPage(string url, bool showControls);
    [DllImport("__Internal")]
    static extern bool _ombrelIsEmailAvailable();
    [DllImport("__Internal")]
    static extern bool _ombrelIsSMSAvailable();
    [DllImport("__Internal")]
    static extern void _ombrelShowMailComposer(string recipient, string subject, string body, bool isHtml);
    [DllImport("__Internal")]
    static extern void _ombrelShowMailComposerWithRawAttachment(byte[] bytes, int count, string mimeType,
                                                                string fileName, string recipient,
                                                                string subject, string body, bool isHtml);
    [DllImport("__Internal")]
    static extern void _ombrelShowSMSComposer(string recipientsJson, string body);
    [DllImport("__Internal")]
    static extern void _ombrelShowActivityView();
    [DllImport("__Internal")]
    static extern void _ombrelHideActivityView();
    [DllImport("__Internal")]
    static extern void _ombrelShowBezelActivityViewWithLabel(string label);
    [DllImport("__Internal")]
    static extern void _ombrelShowBezelActivityViewWithImage(string label, string imagePath);
    [DllImport("__Internal")]
    static extern void _ombrelAskForReview(int launchesBeforePrompt, float hoursBetweenPrompts, string title,
                                           string message, string storeIdentifier);
    [DllImport("__Internal")]
    static extern void _ombrelAskForReviewImmediately(string title, string message, string storeIdentifier);
    [DllImport("__Internal")]
    static extern void _ombrelSetPopoverPoint(float x, float y);
    [DllImport("__Internal")]
    static extern void _ombrelPromptForPhoto(float scaledSize, int source, float jpegQuality,
                                             bool allowEditing);
    [DllImport("__Internal")]
    static extern void _ombrelPromptForMultiplePhotos(int mostPhotos, float scaledSize, float jpegQuality);
    [DllImport("__Internal")]
    static extern void _ombrelResizeImageAtPath(string path, float width, float height);
    [DllImport("__Internal")]
    static extern string _ombrelGetImageSize(string path);
    [DllImport("__Internal")]
    static extern void _ombrelSaveImageToPhotoAlbum(string path);
    [DllImport("__Internal")]
    static extern void _ombrelSetUrbanAirshipCredentials(string applicationKey, string applicationSecret,
                                                         string alias);
    [DllImport("__Internal")]
    static extern void _ombrelRegisterForRemoteNotifications(int types);
    [DllImport("__Internal")]
    static extern int _ombrelGetEnabledRemoteNotificationTypes();
    [DllImport("__Internal")]
    static extern int _ombrelGetBadgeCount();
    [DllImport("__Internal")]
    static extern void _ombrelSetBadgeCount(int count);
    [DllImport("__Internal")]
    static extern int _ombrelGetStatusBarOrientation();
    [DllImport("__Internal")]
    static extern void _ombrelInlineWebViewShow(int x, int y, int width, int height);
    [DllImport("__Internal")]
    static extern void _ombrelInlineWebViewClose();
    [DllImport("__Internal")]
    static extern void _ombrelInlineWebViewSetUrl(string url);
    [DllImport("__Internal")]
    static extern void _ombrelInlineWebViewSetFrame(int x, int y, int width, int height);

    public static bool ApplicationCanOpenUrl(string url)
    {
        return PluginPlatform.IsDevice && _ombrelApplicationCanOpenUrl(url);
    }

    public static string GetCurrentLanguage()
    {
        return PluginPlatform.IsDevice ? _ombrelGetCurrentLanguage() : OffDeviceLanguage;
    }

    public static string LocaleObjectForKey(bool useAutoUpdatingLocale, string key)
    {
        return PluginPlatform.IsDevice ? _ombrelLocaleObjectForKey(useAutoUpdatingLocale, key) : "";
    }

    public static string GetLocalizedString(string key, string defaultText)
    {
        return PluginPlatform.IsDevice ? _ombrelGetLocalizedString(key, defaultText) : "";
    }

    public static void ShowAlertWithTitleMessageAndButtons(string title, string message, string[] buttons)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowAlertWithTitleMessageAndButtons(title, message, TextListJson(buttons));
    }

    public static void ShowAlertWithTitleMessageAndButton(string title, string message, string button)
    {
        ShowAlertWithTitleMessageAndButtons(title, message, new[] { button });
    }

    public static void ShowPromptWithOneField(string title, string message, string placeholder,
                                              bool autocorrect)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowPromptWithOneField(title, message, placeholder, autocorrect);
    }

    public static void ShowPromptWithTwoFields(string title, string message, string firstPlaceholder,
                                               string secondPlaceholder, bool autocorrect)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowPromptWithTwoFields(title, message, firstPlaceholder, secondPlaceholder, autocorrect);
    }

    public static void ShowWebPage(string url, bool showControls)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowWebPage(url, showControls);
    }

    public static bool IsEmailAvailable()
    {
        return PluginPlatform.IsDevice && _ombrelIsEmailAvailable();
    }

    public static bool IsSMSAvailable()
    {
        return PluginPlatform.IsDevice && _ombrelIsSMSAvailable();
    }

    public static void ShowMailComposer(string recipient, string subject, string body, bool isHtml)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowMailComposer(recipient, subject, body, isHtml);
    }

    public static void ShowMailComposerWithRawAttachment(byte[] bytes, string mimeType, string fileName,
                                                         string recipient, string subject, string body,
                                                         bool isHtml)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowMailComposerWithRawAttachment(bytes, bytes != null ? bytes.Length : 0, mimeType,
                                                     fileName, recipient, subject, body, isHtml);
    }

    public static void ShowMailComposerWithAttachment(string filePath, string mimeType, string fileName,
                                                      string recipient, string subject, string body,
                                                      bool isHtml)
    {
        if (!PluginPlatform.IsDevice)
            return;
        if (filePath == null || !filePath.StartsWith(AbsolutePathPrefix))
        {
            Debug.Log(NotAFilePathText + filePath + "' is not an absolute file path" + NoMailClosingText);
            return;
        }
        if (!File.Exists(filePath))
        {
            Debug.Log(NoFileText + filePath + NoMailClosingText);
            return;
        }
        ShowMailComposerWithRawAttachment(File.ReadAllBytes(filePath), mimeType, fileName, recipient, subject,
                                          body, isHtml);
    }

    // A task for the caller to start: the screen as a PNG attachment.
    public static IEnumerator ShowMailComposerWithScreenshot(string recipient, string subject, string body,
                                                             bool isHtml)
    {
        if (!PluginPlatform.IsDevice)
            yield break;
        Action<Texture2D> attach = texture =>
            ShowMailComposerWithRawAttachment(texture.EncodeToPNG(), ScreenshotMimeType,
                                              ScreenshotAttachmentName, recipient, subject, body, isHtml);
        yield return PluginManagerBase.GetCoroutineHost().StartCoroutine(TakeScreenshot(attach));
    }

    public static void ShowSMSComposer(string[] recipients, string body)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowSMSComposer(TextListJson(recipients), body);
    }

    public static void ShowSMSComposer(string body)
    {
        ShowSMSComposer(new string[0], body);
    }

    public static void ShowActivityView()
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowActivityView();
    }

    public static void HideActivityView()
    {
        if (PluginPlatform.IsDevice)
            _ombrelHideActivityView();
    }

    public static void ShowBezelActivityViewWithLabel(string label)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowBezelActivityViewWithLabel(label);
    }

    public static void ShowBezelActivityViewWithImage(string label, string imagePath)
    {
        if (PluginPlatform.IsDevice)
            _ombrelShowBezelActivityViewWithImage(label, imagePath);
    }

    public static void AskForReview(int launchesBeforePrompt, float hoursBetweenPrompts, string title,
                                    string message, string storeIdentifier)
    {
        if (PluginPlatform.IsDevice)
            _ombrelAskForReview(launchesBeforePrompt, hoursBetweenPrompts, title, message, storeIdentifier);
    }

    public static void AskForReviewImmediately(string title, string message, string storeIdentifier)
    {
        if (PluginPlatform.IsDevice)
            _ombrelAskForReviewImmediately(title, message, storeIdentifier);
    }

    public static void SetPopoverPoint(float x, float y)
    {
        if (PluginPlatform.IsDevice)
            _ombrelSetPopoverPoint(x, y);
    }

    public static void PromptForPhoto(float scaledSize, int source, float jpegQuality, bool allowEditing)
    {
        if (PluginPlatform.IsDevice)
            _ombrelPromptForPhoto(scaledSize, source, jpegQuality, allowEditing);
    }

    public static void PromptForPhoto(float scaledSize)
    {
        PromptForPhoto(scaledSize, DefaultPhotoSource);
    }

    public static void PromptForPhoto(float scaledSize, int source)
    {
        PromptForPhoto(scaledSize, source, DefaultJpegQuality, false);
    }

    public static void PromptForMultiplePhotos(int mostPhotos, float scaledSize, float jpegQuality)
    {
        if (PluginPlatform.IsDevice)
            _ombrelPromptForMultiplePhotos(mostPhotos, scaledSize, jpegQuality);
    }

    public static void ResizeImageAtPath(string path, float width, float height)
    {
        if (PluginPlatform.IsDevice)
            _ombrelResizeImageAtPath(path, width, height);
    }

    public static Vector2 GetImageSize(string path)
    {
        return PluginPlatform.IsDevice ? ParseImageSize(_ombrelGetImageSize(path)) : new Vector2(0f, 0f);
    }

    public static void SaveImageToPhotoAlbum(string path)
    {
        if (PluginPlatform.IsDevice)
            _ombrelSaveImageToPhotoAlbum(path);
    }

    public static void SetUrbanAirshipCredentials(string applicationKey, string applicationSecret)
    {
        SetUrbanAirshipCredentials(applicationKey, applicationSecret, null);
    }

    public static void SetUrbanAirshipCredentials(string applicationKey, string applicationSecret,
                                                  string alias)
    {
        if (PluginPlatform.IsDevice)
            _ombrelSetUrbanAirshipCredentials(applicationKey, applicationSecret, alias);
    }

    public static void RegisterForRemoteNotifications(int types)
    {
        if (PluginPlatform.IsDevice)
            _ombrelRegisterForRemoteNotifications(types);
    }

    public static int GetEnabledRemoteNotificationTypes()
    {
        return PluginPlatform.IsDevice ? _ombrelGetEnabledRemoteNotificationTypes() : 0;
    }

    public static int GetBadgeCount()
    {
        return PluginPlatform.IsDevice ? _ombrelGetBadgeCount() : 0;
    }

    public static void SetBadgeCount(int count)
    {
        if (PluginPlatform.IsDevice)
            _ombrelSetBadgeCount(count);
    }

    public static int GetStatusBarOrientation()
    {
        return PluginPlatform.IsDevice ? _ombrelGetStatusBarOrientation() : 1;
    }

    public static void InlineWebViewShow(int x, int y, int width, int height)
    {
        if (PluginPlatform.IsDevice)
            _ombrelInlineWebViewShow(x, y, width, height);
    }

    public static void InlineWebViewClose()
    {
        if (PluginPlatform.IsDevice)
            _ombrelInlineWebViewClose();
    }

    public static void InlineWebViewSetUrl(string url)
    {
        if (PluginPlatform.IsDevice)
            _ombrelInlineWebViewSetUrl(url);
    }

    public static void InlineWebViewSetFrame(int x, int y, int width, int height)
    {
        if (PluginPlatform.IsDevice)
            _ombrelInlineWebViewSetFrame(x, y, width, height);
    }

    // Kept for the remote-registration answer (OmbrelManager); no plug-in call.
    public static void SetPushRegistration(string applicationId)
    {
        OmbrelManager.PushApplicationId = applicationId;
        OmbrelManager.PushTags = null;
    }

    public static void SetPushRegistration(string applicationId, string[] tags)
    {
        OmbrelManager.PushApplicationId = applicationId;
        OmbrelManager.PushTags = tags;
    }

    // Tasks for the caller to start: the screen as a PNG file in the persistent data folder.
    public static IEnumerator TakeScreenshot(string fileName)
    {
        return TakeScreenshot(fileName, null);
    }

    public static IEnumerator TakeScreenshot(string fileName, Action<string> completion)
    {
        if (PluginPlatform.RefuseUnsafeName(fileName, "screenshot file"))
        {
            if (completion != null)
                completion(null);
            yield break;
        }
        Action<Texture2D> write = texture =>
        {
            string path = Path.Combine(Application.persistentDataPath, fileName);
            File.WriteAllBytes(path, texture.EncodeToPNG());
            if (completion != null)
                completion(path);
        };
        yield return PluginManagerBase.GetCoroutineHost().StartCoroutine(TakeScreenshot(write));
    }

    // The completion must be given.
    public static IEnumerator TakeScreenshot(Action<Texture2D> completion)
    {
        yield return new WaitForEndOfFrame();
        int width = Screen.width;
        int height = Screen.height;
        Texture2D texture = new Texture2D(width, height, TextureFormat.RGB24, false);
        texture.ReadPixels(new Rect(0, 0, width, height), 0, 0);
        texture.Apply();
        completion(texture);
    }

    // "width,height" as the plug-in answers it; anything else is (0, 0).
    internal static Vector2 ParseImageSize(string text)
    {
        if (text == null)
            return new Vector2(0f, 0f);
        string[] parts = text.Split(',');
        float width;
        float height;
        if (parts.Length != 2 ||
            !float.TryParse(parts[0], NumberStyles.Float, CultureInfo.CurrentCulture, out width) ||
            !float.TryParse(parts[1], NumberStyles.Float, CultureInfo.CurrentCulture, out height))
            return new Vector2(0f, 0f);
        return new Vector2(width, height);
    }

    static string TextListJson(string[] texts)
    {
        return JsonFacade.Encode(new List<string>(texts ?? new string[0]));
    }
}
}
