using System.Collections.Generic;
using VornaEngine;

// A sample behaviour set up entirely by the level's data: at Start it reports the values its
// serialized fields were given, so that a headless run shows them arriving from the bundle; at
// its first GUI pass, the built-in skin the bundle's default resources hold.
public class SampleFieldReport : MonoBehaviour
{
    public int count = 1;
    public float speed = 1f;
    public string title = "unset";
    public Vector3 offset;
    public int[] steps = {};
    public List<string> tags = new List<string>();
    public AnimationCurve ramp = new AnimationCurve();
    public GameObject target;
    public GUIStyle style = new GUIStyle();

    bool m_SkinReported;

    void Start()
    {
        Debug.Log("SampleFieldReport count " + count + ", speed " + speed + ", title " + title + ", offset " +
                  offset);
        string[] stepTexts = new string[steps.Length];
        for (int i = 0; i < steps.Length; ++i)
            stepTexts[i] = steps[i].ToString();
        Debug.Log("SampleFieldReport steps [" + string.Join(", ", stepTexts) + "], tags [" +
                  string.Join(", ", tags.ToArray()) + "]");
        Debug.Log("SampleFieldReport ramp of " + ramp.length + " keys gives " + ramp.Evaluate(0.5f) +
                  " at 0.5");
        Debug.Log("SampleFieldReport target " + (target != null ? target.name : "none"));
        Debug.Log("SampleFieldReport style " + style.name + ": font size " + style.fontSize + ", padding " +
                  style.padding + ", word wrap " + style.wordWrap);
    }

    void OnGUI()
    {
        if (m_SkinReported)
            return;
        m_SkinReported = true;
        GUISkin skin = GUI.skin;
        Texture2D button = skin ? skin.button.normal.background : null;
        Debug.Log("SampleFieldReport built-in skin " + (skin ? skin.name : "none") + ": button drawn with " +
                  (button ? button.name + " " + button.width + " x " + button.height : "nothing") +
                  ", border " + (skin ? skin.button.border.ToString() : "none"));
    }
}
