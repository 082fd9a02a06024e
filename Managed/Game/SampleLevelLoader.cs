using VornaEngine;

// Moves the sample on to its next level after a number of frames of this one: the first level
// to the navigation level, the navigation level to the terrain level.
public class SampleLevelLoader : MonoBehaviour
{
    public int level = 1;
    public int framesBeforeLoading = 60;

    int m_Frames;

    void Update()
    {
        if (++m_Frames != framesBeforeLoading)
            return;
        Debug.Log("SampleLevelLoader loads level " + level);
        Application.LoadLevel(level);
    }
}
