using VornaEngine;

// The opening splash, drawn with the immediate-mode GUI over everything: a background at once,
// the first image fading in during second 0-1, the second over it during 1-2, the first again
// during 4-5; at 5 s the title screen is asked for and the first image fades out until 6 s, when
// the splash removes itself. A tap jumps to 2 s, a second one to 6 s. It counts game time.
public class GuiOverlay : MonoBehaviour
{
    public const float TitleAt = 5f;
    public const float EndAt = 6f;
    public const int TitleState = 6;

    [Configured]
    public Texture backgroundTexture;
    [Configured]
    public Texture firstImage;
    [Configured]
    public Texture secondImage;
    public GameController gameController;
    public bool stateSent;
    public float elapsed;
    public float[] layerAlpha = new float[4];
    public float screenAspect;
    public float imageAspect;
    public Rect imageRect;

    void Start()
    {
        if (SceneBootstrap.Instance != null)
            gameController = SceneBootstrap.Instance.GameController;
        screenAspect = (float)Screen.width / Screen.height;
        if (secondImage != null)
            imageAspect = (float)secondImage.width / secondImage.height;
        imageRect = ImageRect(Screen.width, Screen.height, secondImage != null ? secondImage.width : Screen.width,
                              secondImage != null ? secondImage.height : Screen.height);
    }

    // The image covers the screen, its overflow cut equally on both sides.
    public static Rect ImageRect(int screenWidth, int screenHeight, int imageWidth, int imageHeight)
    {
        float w = screenWidth, h = screenHeight;
        float screen = w / h, image = (float)imageWidth / imageHeight;
        if (image < screen)
        {
            float height = (float)((double)w * imageHeight / imageWidth);
            return new Rect(0f, (float)(h / 2.0 - height / 2.0), w, height);
        }
        float width = (float)((double)h * imageWidth / imageHeight);
        return new Rect((float)(w / 2.0 - width / 2.0), 0f, width, h);
    }

    void Update()
    {
        elapsed += Time.deltaTime;
        Step();
        if (elapsed >= EndAt)
            Destroy(this);
        if (Input.GetKeyDown(KeyCode.Mouse0))
            Skip();
    }

    // The layers' opacities at the current time, and the title screen's request at 5 s.
    public void Step()
    {
        layerAlpha[0] = 1f;
        layerAlpha[1] = Mathf.Min(elapsed, 1f);
        layerAlpha[2] = Mathf.Min(elapsed - 1f, 1f);
        layerAlpha[3] = Mathf.Min(elapsed - 4f, 1f);
        if (elapsed >= TitleAt)
        {
            layerAlpha[0] = layerAlpha[1] = layerAlpha[2] = 0f;
            layerAlpha[3] = EndAt - elapsed;
            if (!stateSent)
            {
                if (gameController != null)
                    gameController.SetGameState(TitleState);
                stateSent = true;
            }
        }
    }

    public void Skip()
    {
        if (elapsed < 2f)
            elapsed = 2f;
        else if (elapsed < EndAt)
            elapsed = EndAt;
    }

    void OnGUI()
    {
        Draw(backgroundTexture, layerAlpha[0], new Rect(0f, 0f, Screen.width, Screen.height));
        Draw(firstImage, layerAlpha[1], imageRect);
        Draw(secondImage, layerAlpha[2], imageRect);
        Draw(firstImage, layerAlpha[3], imageRect);
    }

    static void Draw(Texture texture, float alpha, Rect where)
    {
        if (texture == null || alpha <= 0f)
            return;
        GUI.color = new Color(1f, 1f, 1f, alpha);
        GUI.DrawTexture(where, texture);
    }
}
