namespace VornaEngine
{
// How far a 2D slider may move along its axis each way.
public struct JointTranslationLimits2D
{
    float m_LowerTranslation;
    float m_UpperTranslation;

    public float lowerTranslation
    {
        get {
            return m_LowerTranslation;
        }
        set {
            m_LowerTranslation = value;
        }
    }
    public float upperTranslation
    {
        get {
            return m_UpperTranslation;
        }
        set {
            m_UpperTranslation = value;
        }
    }
}
}
