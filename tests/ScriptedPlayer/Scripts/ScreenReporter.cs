using VornaEngine;

// Reports the screen whenever its size or orientation changes; at its 10th frame it asks for a
// rendering size of 320 x 568, at its 20th for the best quality level (with anti-aliasing), and at
// its 30th for no particular size again, as a game's settings screen would.
public class ScreenReporter : MonoBehaviour
{
    int m_Width = -1;
    int m_Height = -1;
    ScreenOrientation m_Orientation = ScreenOrientation.Unknown;
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (Screen.width != m_Width || Screen.height != m_Height || Screen.orientation != m_Orientation)
        {
            m_Width = Screen.width;
            m_Height = Screen.height;
            m_Orientation = Screen.orientation;
            Debug.Log("ScreenReporter " + m_Width + "x" + m_Height + " orientation " + (int)m_Orientation);
        }
        if (m_Frames == 10)
            Display.main.SetRenderingResolution(320, 568);
        else if (m_Frames == 20)
            QualitySettings.SetQualityLevel(5, true);
        else if (m_Frames == 30)
            Display.main.SetRenderingResolution(0, 0);
    }
}
