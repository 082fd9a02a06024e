using VornaEngine;

// Moves the sample on to its navigation level after a few frames of the first level.
public class SampleLevelLoader : MonoBehaviour
{
    const int kFramesBeforeLoading = 60;

    int m_Frames;

    void Update()
    {
        if (++m_Frames != kFramesBeforeLoading)
            return;
        Debug.Log("SampleLevelLoader loads level 1");
        Application.LoadLevel(1);
    }
}
