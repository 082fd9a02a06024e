using VornaEngine;

namespace Toolkit2DTests
{
// Makes its camera the toolkit's 960 x 640 design camera and fills the design frame with a
// panel, two sprites and labels of the baked font: a title, centred lines, inline colours,
// wrapped text and a counter re-set every frame, which the camera's pre-cull commits.
public class TextShowcase : MonoBehaviour
{
    public plkSpriteCollectionData sprites;
    public plkFontData font;
    public plkTextMesh stored;
    public AudioClip downClip;
    public AudioClip upClip;
    public AudioClip clickClip;
    readonly System.Collections.Generic.List<string> m_Events = new System.Collections.Generic.List<string>();
    readonly System.Collections.Generic.List<string> m_FHEvents =
        new System.Collections.Generic.List<string>();
    object m_FirstArgument;
    bool m_SameArgument;
    plkTextMesh m_Counter;
    plkTextMesh m_Title;
    int m_Frame;

    void Awake()
    {
        plkCamera design = gameObject.AddComponent<plkCamera>();
        design.projectionSettings = new plkProjectionSettings();
    }

    static GameObject At(string name, float x, float y)
    {
        GameObject made = new GameObject(name);
        made.transform.position = new Vector3(x, y, 0f);
        return made;
    }

    plkTextMesh Label(string name, float x, float y, string text, int pivot, int capacity)
    {
        plkTextMesh label = At(name, x, y).AddComponent<plkTextMesh>();
        label.font = font;
        label.capacity = capacity;
        label.pivot = pivot;
        label.text = text;
        label.FitToPixels();
        return label;
    }

    void Start()
    {
        plkDimensionedSprite panel = plkBaseSprite.AddComponent<plkDimensionedSprite>(
            At("Design area", 0f, 0f), sprites, sprites.FindSpriteId("Panel"));
        panel.SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
        panel.anchor = plkBaseSprite.Anchor.MiddleCenter;
        panel.dimensions = new Vector2(960f, 640f);
        panel.color = new Color(0.55f, 0.55f, 0.6f, 1f);
        plkSprite.AddComponent(At("Badge", -3.9f, 2.5f), sprites, "Badge");
        plkSprite.AddComponent(At("Arrow", 3.9f, 2.5f), sprites, "Arrow");

        plkTextMesh title =
            Label("Title", 0f, 3.0f, "Design frame 960 x 640", (int)plkTextPivot.UpperCenter, 32);
        plkTextMesh centred = Label("Centred", 0f, 1.1f, "AB\nCentred", (int)plkTextPivot.MiddleCenter, 16);
        centred.color = new Color(1f, 0.9f, 0.3f, 1f);
        centred.color2 = new Color(1f, 0.4f, 0.1f, 1f);
        centred.twoColorGradient = true;
        plkTextMesh colours = Label("Colours", 0f, -0.2f, "^cF00FRed ^c0F0FGreen ^c00FFBlue ^^",
                                    (int)plkTextPivot.MiddleCenter, 32);
        colours.parseCommands = true;
        plkTextMesh wrapped = Label("Wrapped", -4.4f, -1.0f,
                                    "Text wraps at its last space before the width of four hundred texels.",
                                    (int)plkTextPivot.UpperLeft, 80);
        wrapped.wrapEnabled = true;
        wrapped.wrapWidth = 400;
        m_Counter = Label("Counter", 4.4f, -2.9f, "", (int)plkTextPivot.LowerRight, 16);
        title.Commit();

        m_Title = title;

        // A button of the badge that shows the star while pressed; its events are noted in order,
        // a run of Held as one.
        plkSprite face = plkSprite.AddComponent(At("Button", 3.0f, -2.0f), sprites, "Badge");
        plkButton button = face.gameObject.AddComponent<plkButton>();
        button.downSpriteName = "Star";
        button.upSpriteName = "Badge";
        button.clickSpriteName = "Badge";
        button.downClip = downClip;
        button.upClip = upClip;
        button.clickClip = clickClip;
        button.messageTarget = gameObject;
        button.message = "ButtonClicked";
        button.PressedDown += b => Note("PressedDown");
        button.Held += b => Note("Held");
        button.ReleasedUp += b => Note("ReleasedUp");
        button.Clicked += b => Note("Clicked");

        // The other kind: PressedDown before its scale grows, and one list for every click message.
        plkSprite fhFace = plkSprite.AddComponent(At("ButtonFH", -3.0f, -2.0f), sprites, "Badge");
        plkButtonFH fh = fhFace.gameObject.AddComponent<plkButtonFH>();
        fh.downSpriteName = "Star";
        fh.upSpriteName = "Badge";
        fh.clickSpriteName = "Badge";
        fh.messageTarget = gameObject;
        fh.message = "ButtonFH";
        fh.PressedDown += b => m_FHEvents.Add("PressedDown@" + b.transform.localScale.x.ToString("F2"));
        fh.ReleasedUp += b => m_FHEvents.Add("ReleasedUp");
        fh.Clicked += b => m_FHEvents.Add("Clicked");
        Debug.Log("Text built: title " + title.VisibleGlyphCount + ", colours " + colours.VisibleGlyphCount +
                  ", wrapped lines " + wrapped.wrappedText.Split('\n').Length + ", stored '" + stored.text +
                  "' " + stored.GetComponent<MeshFilter>().sharedMesh.vertexCount);
    }

    void Note(string happened)
    {
        if (m_Events.Count == 0 || m_Events[m_Events.Count - 1] != happened || happened != "Held")
            m_Events.Add(happened);
    }

    void ButtonClicked()
    {
        Note("message");
    }

    void OnButtonFH(object argument)
    {
        if (m_FirstArgument == null)
            m_FirstArgument = argument;
        else
            m_SameArgument = ReferenceEquals(m_FirstArgument, argument);
        m_FHEvents.Add("message");
    }

    void Update()
    {
        if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
            Debug.Log("Touch began at " + Input.GetTouch(0).position);
        m_Frame++;
        m_Counter.text = "Frame " + (m_Frame - 1);
        m_Counter.text = "Frame " + m_Frame;
        if (m_Frame == 78)
            Debug.Log("ButtonFH events: " + string.Join(" ", m_FHEvents.ToArray()) + ", one list " +
                      m_SameArgument);
        if (m_Frame == 28 || m_Frame == 45)
        {
            Debug.Log("Button events: " + string.Join(" ", m_Events.ToArray()));
            m_Events.Clear();
        }
        // By the second frame the camera has projected for the screen in its pre-cull.
        if (m_Frame == 2)
        {
            plkCamera design = GetComponent<plkCamera>();
            Debug.Log("Text camera: screen " + design.ScreenCameraPixels + ", visible " + design.visibleArea +
                      ", design " + design.designArea + ", pixel " + design.PixelSizeAt(10f) +
                      ", text scale " + m_Title.scale.x);
        }
    }
}
}
