// One alliance-news banner waiting to be shown: the alliance (an AI.Alliance.Name value, 1..11)
// and whether it joined or left.
public class AllianceNewsEntry
{
    int m_Alliance;
    bool m_Joined;

    public AllianceNewsEntry()
    {
    }

    public int alliance
    {
        get {
            return m_Alliance;
        }
        set {
            m_Alliance = value;
        }
    }

    public bool joined
    {
        get {
            return m_Joined;
        }
        set {
            m_Joined = value;
        }
    }
}
