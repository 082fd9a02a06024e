using System.Collections.Generic;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports what the UI level (Level/ui.json) does under the timeline's touches, keys, wheel and
// typing: one line per frame with the events of the traced items, and a line for each control
// that changed. The game is stopped (time scale 0), so everything that moves runs on the UI clock.
// The press and release sounds of the Play button are clips made here.
public class UIShowcase : MonoBehaviour
{
    static readonly string[] s_Traced = { "Play", "Card", "Star" };

    readonly List<string> m_FrameEvents = new List<string>();
    readonly List<string> m_Scales = new List<string>();
    readonly List<string> m_ScrollValues = new List<string>();
    plkUIManager m_Manager;
    plkUIScrollableArea m_Area;
    plkUIScrollbar m_Bar;
    plkUITextInput m_Name;
    plkUITextInput m_Pin;
    Transform m_Play;
    Transform m_Content;
    int m_ScaleFrames = -1;
    bool m_AreaMoving;
    float m_LowestContent;

    void Awake()
    {
        Time.timeScale = 0f;
    }

    static T Find<T>(string name)
        where T : Component
    {
        GameObject holder = GameObject.Find(name);
        return holder != null ? holder.GetComponent<T>() : null;
    }

    static AudioClip Tone(string name, float frequency)
    {
        const int rate = 22050;
        float[] samples = new float[rate / 5];
        for (int i = 0; i < samples.Length; i++)
            samples[i] = 0.5f * (float)System.Math.Sin(2.0 * System.Math.PI * frequency * i / rate);
        AudioClip clip = AudioClip.Create(name, samples.Length, 1, rate, false, false);
        clip.SetData(samples, 0);
        return clip;
    }

    void Start()
    {
        m_Manager = plkUIManager.Instance;
        m_Manager.ScrollWheelMoved += v => Debug.Log("Wheel " + v);
        foreach (plkUIItem item in (plkUIItem[])FindObjectsOfType(typeof(plkUIItem)))
        {
            if (System.Array.IndexOf(s_Traced, item.name) >= 0)
                Trace(item);
        }

        plkUIItem play = Find<plkUIItem>("Play");
        m_Play = play.transform;
        play.Pressed += () =>
        {
            if (m_ScaleFrames < 0)
                m_ScaleFrames = 0;
        };
        plkUIItemSounds sounds = play.GetComponent<plkUIItemSounds>();
        sounds.pressClip = Tone("UI press", 880f);
        sounds.releaseClip = Tone("UI release", 440f);
        // Its handlers are subscribed for the clips it has when it is enabled.
        sounds.enabled = true;

        plkUIToggleButtonGroup toggles = Find<plkUIToggleButtonGroup>("Toggles");
        toggles.SelectionChanged += g =>
        {
            string on = "";
            foreach (plkUIToggleButton button in g.ToggleButtons)
                on += button.SwitchedOn ? button.name.Substring(button.name.Length - 1) : "";
            Debug.Log("Toggles: selected " + g.SelectedButton.name + " (" + g.SelectionIndex + "), on " + on);
        };

        plkUIDropDownList fruit = Find<plkUIDropDownList>("Fruit list");
        fruit.SelectedIndex = 7;
        int high = fruit.SelectedIndex;
        fruit.SelectedIndex = -4;
        Debug.Log("Drop-down clamps: 7 gives " + high + ", -4 gives " + fruit.SelectedIndex);
        fruit.SelectedIndexChanged += () => Debug.Log("Fruit: " + fruit.SelectedItem + " (" +
                                                      fruit.SelectedIndex + "), open " + fruit.IsOpen);

        m_Bar = Find<plkUIScrollbar>("Scrollbar");
        // The bar steps in its own press handler, before this one's: the item is pressed by then.
        plkUIItem up = Find<plkUIItem>("Up arrow");
        m_Bar.ValueChanged += b =>
        {
            if (up.IsPressed)
                m_ScrollValues.Add(b.Value.ToString("F2"));
        };
        up.PressEnded += () => Debug.Log("Scrollbar held: " + string.Join(" ", m_ScrollValues.ToArray()));
        m_Area = Find<plkUIScrollableArea>("Scroll view");
        m_Content = m_Area.contentRoot.transform;
        m_Bar.Value = 0.5f;
        Debug.Log("Scroll area at " + m_Area.Value.ToString("F2") + ", content y " +
                  m_Content.localPosition.y.ToString("F2"));

        m_Name = Find<plkUITextInput>("Name input");
        m_Pin = Find<plkUITextInput>("PIN input");
        m_Name.TextEdited += f => Debug.Log("Name edited: " + f.Text);
        // After the field's own handler, which opens the keyboard.
        m_Name.fieldItem.Clicked += () => Debug.Log("Keyboard open with '" + m_Name.OnScreenKeyboard.text +
                                                    "', active " + m_Name.OnScreenKeyboard.active);
    }

    void Trace(plkUIItem item)
    {
        string n = item.name;
        item.Pressed += () => m_FrameEvents.Add(n + ".Pressed");
        item.PressedItem += i => m_FrameEvents.Add(n + ".PressedItem");
        item.PressEnded += () => m_FrameEvents.Add(n + ".PressEnded");
        item.PressEndedItem += i => m_FrameEvents.Add(n + ".PressEndedItem");
        item.Clicked += () => m_FrameEvents.Add(n + ".Clicked");
        item.ItemEvent += i => m_FrameEvents.Add(n + ".ItemEvent");
        item.Released += () => m_FrameEvents.Add(n + ".Released");
        item.ReleasedItem += i => m_FrameEvents.Add(n + ".ReleasedItem");
    }

    void Update()
    {
        if (Input.GetKeyDown(KeyCode.M))
        {
            m_Manager.MultiTouch = !m_Manager.MultiTouch;
            Debug.Log("Multi-touch " + m_Manager.MultiTouch);
        }
        if (Input.GetKeyDown(KeyCode.C))
            Debug.Log("UI clock at time scale " + Time.timeScale + ": game delta " +
                      Time.deltaTime.ToString("F4") + ", UI delta " + plkUITime.deltaTime.ToString("F4"));
        if (Input.GetKeyDown(KeyCode.F))
            Debug.Log("Fields: name '" + m_Name.Text + "' editing " + m_Name.Editing + ", PIN shows '" +
                      m_Pin.textLabel.text + "' of " + m_Pin.Text.Length);
    }

    void LateUpdate()
    {
        if (m_FrameEvents.Count > 0)
            Debug.Log("UI frame " + Time.frameCount + ": " + string.Join(" ", m_FrameEvents.ToArray()));
        m_FrameEvents.Clear();

        // The press scale of the first press and its way back, one value a frame.
        if (m_ScaleFrames >= 0 && m_ScaleFrames < 10)
        {
            m_Scales.Add(m_Play.localScale.x.ToString("F2"));
            if (++m_ScaleFrames == 10)
                Debug.Log("Play scale: " + string.Join(" ", m_Scales.ToArray()));
        }

        if (m_Area.IsMoving)
        {
            m_AreaMoving = true;
            m_LowestContent = Mathf.Min(m_LowestContent, m_Content.localPosition.y);
        }
        else if (m_AreaMoving)
        {
            m_AreaMoving = false;
            Debug.Log("Scroll area at rest: value " + m_Area.Value + ", content y " +
                      m_Content.localPosition.y + ", scrollbar " + m_Bar.Value + ", pulled to " +
                      m_LowestContent.ToString("F2"));
        }
    }
}
}
