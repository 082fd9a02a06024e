namespace AI
{
// An observing alliance's record of one observed alliance: its last 100 acts (1 hostile,
// 0 cooperative, oldest first), the trigger rules that held at the last evaluation, and the
// state of the observer's answer: Calm, Retaliating once a trigger holds, Probation after 13 acts
// of retaliation, Calm again after 33 cooperative acts in a row on probation.
public sealed class TFTEntry
{
    public enum TFTState
    {
        Calm = 0,
        Retaliating = 1,
        Probation = 2,
    }

    // Trigger bits: the oldest retained act, two of the oldest 3, and many of the oldest 20 and 100.
    public const int FirstActFlag = 1;
    public const int TwoOfThreeFlag = 2;
    public const int TwentyFlag = 4;
    public const int HundredFlag = 8;

    public const int HistoryLimit = 100;
    const int kRetaliationActs = 12;
    const int kProbationActs = 32;
    const int kTwentyThreshold = 5;
    const int kHundredThreshold = 12;
    const float kProbationFactor = 0.6f;

    readonly BoundedHistory<int> m_History = new BoundedHistory<int>(HistoryLimit);

    public TFTEntry(Alliance.Name observed)
    {
        Observed = observed;
        State = TFTState.Calm;
    }

    public Alliance.Name Observed { get; set; }
    public BoundedHistory<int> History
    {
        get {
            return m_History;
        }
    }
    public int Flags { get; private set; }
    public TFTState State { get; private set; }
    public int StateCounter { get; private set; }

    // One act of the observed alliance; moves the answer on from Retaliating and Probation
    // (leaving Calm is Evaluate's).
    public void Record(bool hostile)
    {
        m_History.Add(hostile ? 1 : 0);
        if (State == TFTState.Retaliating)
        {
            // Every act counts here, hostile or not.
            if (++StateCounter > kRetaliationActs)
            {
                State = TFTState.Probation;
                StateCounter = 0;
            }
        }
        else if (State == TFTState.Probation)
        {
            if (hostile)
            {
                State = TFTState.Retaliating;
                StateCounter = 0;
            }
            else if (++StateCounter > kProbationActs)
            {
                State = TFTState.Calm;
                StateCounter = 0;
            }
        }
    }

    // The hostile acts among the first n of the retained history, counted from its oldest act (not
    // the newest): once 100 acts are held, a fresh act sets no trigger until it is among them. 0
    // while fewer than n acts are recorded.
    public int CountHostile(int n)
    {
        if (n <= 0 || m_History.Count < n)
            return 0;
        int hostile = 0;
        var node = m_History.First;
        for (int i = 0; i < n; ++i, node = node.Next)
            hostile += node.Value;
        return hostile;
    }

    // Sets the trigger bits afresh; a Calm answer with any trigger turns Retaliating. On
    // probation the two long windows trigger sooner (thresholds times 0.6, truncated).
    public void Evaluate()
    {
        bool probation = State == TFTState.Probation;
        int twenty = probation ? (int)(kTwentyThreshold * (double)kProbationFactor) : kTwentyThreshold;
        int hundred = probation ? (int)(kHundredThreshold * (double)kProbationFactor) : kHundredThreshold;
        int flags = 0;
        if (CountHostile(1) >= 1)
            flags |= FirstActFlag;
        if (CountHostile(3) >= 2)
            flags |= TwoOfThreeFlag;
        if (CountHostile(20) >= twenty)
            flags |= TwentyFlag;
        if (CountHostile(100) >= hundred)
            flags |= HundredFlag;
        Flags = flags;
        if (State == TFTState.Calm && flags > 0)
        {
            State = TFTState.Retaliating;
            StateCounter = 0;
        }
    }
}
}
