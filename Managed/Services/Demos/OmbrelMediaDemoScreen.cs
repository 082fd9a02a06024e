using System.Collections;
using Tavrix;
using VornaEngine;

namespace Services.Ombrel
{
// Device services, third screen: activity views, review, push, photos and saved images.
public class OmbrelMediaDemoScreen : DemoScreenBase
{
    // Shows the images loaded from the picked path.
    public GameObject displayObject;
    public string imagePath;

    void OnEnable()
    {
        OmbrelManager.ImageSavedToDocumentsEvent += ImageSaved;
    }

    protected override void OnDisable()
    {
        OmbrelManager.ImageSavedToDocumentsEvent -= ImageSaved;
        base.OnDisable();
    }

    void ImageSaved(string path)
    {
        imagePath = path;
    }

    IEnumerator HideActivityViewLater()
    {
        yield return new WaitForSeconds(2f);
        OmbrelBinding.HideActivityView();
    }

    void OnGUI()
    {
        OpenLeftColumn();
        if (GUIAutoLayout.Button("Show Activity View"))
        {
            OmbrelBinding.ShowActivityView();
            StartCoroutine(HideActivityViewLater());
        }
        if (GUIAutoLayout.Button("Show Bezel Activity View"))
        {
            OmbrelBinding.ShowBezelActivityViewWithLabel("Working...");
            StartCoroutine(HideActivityViewLater());
        }
        if (GUIAutoLayout.Button("Ask For Review"))
            OmbrelBinding.AskForReviewImmediately("Like the demo?", "Rate it now", "000000000");
        if (GUIAutoLayout.Button("Register For Push"))
            OmbrelBinding.RegisterForRemoteNotifications(7);
        if (GUIAutoLayout.Button("Get Push Types"))
        {
            int types = OmbrelBinding.GetEnabledRemoteNotificationTypes();
            if ((types & 4) != 0)
                Debug.Log("alert notifications are enabled");
            if ((types & 2) != 0)
                Debug.Log("sound notifications are enabled");
            if ((types & 1) != 0)
                Debug.Log("badge notifications are enabled");
        }
        CloseColumn(true);

        if (GUIAutoLayout.Button("Set Push Credentials"))
            SetPushCredentials();
        if (GUIAutoLayout.Button("Set Push Registration"))
            OmbrelBinding.SetPushRegistration("demo-application");
        if (GUIAutoLayout.Button("Prompt For Photo"))
            OmbrelBinding.PromptForPhoto(0.25f, 2);
        if (GUIAutoLayout.Button("Prompt For Photos"))
            OmbrelBinding.PromptForMultiplePhotos(3, 0.25f, 0.8f);
        if (GUIAutoLayout.Button("Load Photo Texture") && HasImage())
            StartCoroutine(
                OmbrelManager.TextureFromFileAtPath("file://" + imagePath, TextureLoaded, TextureFailed));
        if (GUIAutoLayout.Button("Save Photo To Album") && HasImage())
            OmbrelBinding.SaveImageToPhotoAlbum(imagePath);
        if (GUIAutoLayout.Button("Get Image Size") && HasImage())
            Debug.Log("image size: " + OmbrelBinding.GetImageSize(imagePath));
        CloseColumn();

        if (CornerButtonRight(DemoNames.NextScreenLabel, DemoNames.CornerButtonWidth))
            Application.LoadLevel(DemoNames.SharingLevel);
    }

    // The push service's key and secret come from the machine's settings, never from the tree.
    static void SetPushCredentials()
    {
        string key = ServiceSettings.Get(DemoNames.PushKeySetting);
        string secret = ServiceSettings.Get(DemoNames.PushSecretSetting);
        if (string.IsNullOrEmpty(key) || string.IsNullOrEmpty(secret))
        {
            Debug.LogWarning("No push credentials: set " + DemoNames.PushKeySetting + " and " +
                             DemoNames.PushSecretSetting);
            return;
        }
        OmbrelBinding.SetUrbanAirshipCredentials(key, secret, "demo-alias");
    }

    // The scene's text gives the path as empty, never as none: both mean no image yet.
    bool HasImage()
    {
        if (!string.IsNullOrEmpty(imagePath))
            return true;
        OmbrelBinding.ShowAlertWithTitleMessageAndButton("No image", "Pick a photo first", "OK");
        return false;
    }

    void TextureLoaded(Texture2D texture)
    {
        Debug.Log("photo texture loaded: " + texture.width + "x" + texture.height);
        if (displayObject != null)
            displayObject.GetComponent<Renderer>().material.mainTexture = texture;
    }

    void TextureFailed(string error)
    {
        OmbrelBinding.ShowAlertWithTitleMessageAndButton("Loading failed", error, "OK");
        Debug.Log("texture loading failed: " + error);
    }
}
}
