using System;
using System.Collections.Generic;
using AI;

// The base of an alliance's decision objects: the strategist at the root and the four decisions
// below it. They talk through orders: a decision queues the orders of the types it accepts
// (others are dropped without notice) and Execute runs its next one. The tree shares the root's
// decision weights, decision-map entry, tech tree and the two maps; every decision has a random
// stream of its own.
public abstract class AIDecision
{
    AIDecision m_Parent;
    readonly List<Order.OrderType> m_AcceptedTypes = new List<Order.OrderType>();

    // A decision below parent, initialised at once (the override of Initialize runs).
    protected AIDecision(AIDecision parent)
    {
        m_Parent = parent;
        Initialize();
    }

    // A root, which stores its own arguments first and then calls Initialize itself.
    protected AIDecision()
    {
    }

    public AIDecision Parent
    {
        get {
            return m_Parent;
        }
        set {
            m_Parent = value;
        }
    }

    // The alliance the decision works for: the root's.
    public virtual Alliance.Name AllianceName
    {
        get {
            return m_Parent != null ? m_Parent.AllianceName : Alliance.Name.None;
        }
    }

    public DecisionWeights Weights { get; private set; }
    public DecisionMapEntry Entry { get; protected set; }
    public TechTree TechTree { get; protected set; }
    public Order CurrentOrder { get; protected set; }

    protected GameRandom Random { get; private set; }
    protected OrderQueue Orders { get; private set; }
    protected DecisionMap DecisionMap { get; private set; }
    protected RocketMap RocketMap { get; private set; }
    // The AI manager's view of the world.
    protected IAIWorld Manager { get; private set; }

    // The order types this decision executes; each decision sets them when it initialises.
    protected List<Order.OrderType> AcceptedTypes
    {
        get {
            return m_AcceptedTypes;
        }
    }

    // A root makes the weights the tree shares; a decision below copies the weights, map,
    // entry and tree of its parent (which has set its entry and tree by then). Overrides call
    // the base first.
    protected virtual void Initialize()
    {
        if (m_Parent == null)
        {
            Weights = new DecisionWeights();
            DecisionMap = DecisionMap.Instance;
            RocketMap = RocketMap.Instance;
        }
        else
        {
            Weights = m_Parent.Weights;
            DecisionMap = m_Parent.DecisionMap;
            RocketMap = m_Parent.RocketMap;
            Entry = m_Parent.Entry;
            TechTree = m_Parent.TechTree;
        }
        Random = GameRandom.Create(GameRandom.Owner.Decision, (int)AllianceName);
        Orders = new OrderQueue();
        Manager = AIWorld.Current;
    }

    public bool Accepts(Order.OrderType type)
    {
        return m_AcceptedTypes.Contains(type);
    }

    // Queues the order if this decision accepts its type; drops it otherwise.
    public void IssueOrder(Order order)
    {
        if (order == null)
            throw new ArgumentNullException("order");
        if (m_AcceptedTypes.Contains(order.Type))
            Orders.Enqueue(order);
    }

    // Runs the next order; the base has none to run.
    public virtual void Execute()
    {
    }

    // Takes the next order as the current one (a None order when the queue is empty).
    protected Order TakeNextOrder()
    {
        CurrentOrder = Orders.Next();
        return CurrentOrder;
    }
}
