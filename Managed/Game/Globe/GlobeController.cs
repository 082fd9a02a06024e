using VornaEngine;

// The globe in the scene: its reset puts it back to its start rotation (and, with the flag, its
// start scale too) for a new game.
public class GlobeController : MonoBehaviour
{
    Quaternion m_StartRotation;
    Vector3 m_StartScale;

    void Awake()
    {
        m_StartRotation = transform.rotation;
        m_StartScale = transform.localScale;
    }

    public void ResetGlobe(bool full)
    {
        transform.rotation = m_StartRotation;
        if (full)
            transform.localScale = m_StartScale;
    }
}
