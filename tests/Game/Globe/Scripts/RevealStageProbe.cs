using VornaEngine;

// A switchable stage of the reveal panel with its value.
public class RevealStageProbe : MonoBehaviour, IRevealStage
{
    float m_Value;

    public float RevealValue
    {
        get {
            return m_Value;
        }
        set {
            m_Value = value;
        }
    }
}
