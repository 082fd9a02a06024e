using VornaEngine;

namespace AI
{
// What one decision of an alliance is told to do: a type, an urgency, the time it was issued
// and, where the type needs them, the alliance to act against, the nation to act and the object
// the order is about (the incoming rocket of an Intercept).
public sealed class Order
{
    public enum OrderType
    {
        // Nothing to do; what an empty queue hands out.
        None = 0,
        BuildRocket = 1,
        Disarm = 2,
        Attack = 3,
        Defend = 4,
        Intercept = 5,
        MassStrike = 6,
        Retaliate = 7,
        Expand = 8,
        Research = 9,
    }

    public const int Urgent = 0;
    public const int Normal = 1;
    public const int Low = 2;

    readonly OrderType m_Type;
    readonly int m_Priority;
    readonly float m_IssuedAt;

    // Issued now, in game time; against no alliance.
    public Order(OrderType type, int priority)
    {
        m_Type = type;
        m_Priority = priority;
        m_IssuedAt = Time.time;
        TargetAlliance = Alliance.Name.None;
    }

    public OrderType Type
    {
        get {
            return m_Type;
        }
    }

    // 0 urgent, 1 normal, 2 (or any other value) low.
    public int Priority
    {
        get {
            return m_Priority;
        }
    }

    // Seconds of game time when the order was made.
    public float IssuedAt
    {
        get {
            return m_IssuedAt;
        }
    }

    public Alliance.Name TargetAlliance { get; set; }
    public INation Nation { get; set; }
    public object Subject { get; set; }
}
}
