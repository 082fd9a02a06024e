using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class OrderTests
{
    // A decision that accepts the economy's two order types and keeps what it runs.
    class BuilderDecision : AIDecision
    {
        public int Runs;

        public BuilderDecision(AIDecision parent) : base(parent)
        {
        }

        protected override void Initialize()
        {
            base.Initialize();
            AcceptedTypes.Add(Order.OrderType.BuildRocket);
            AcceptedTypes.Add(Order.OrderType.Disarm);
        }

        public override void Execute()
        {
            if (TakeNextOrder().Type != Order.OrderType.None)
                ++Runs;
        }

        public GameRandom Stream
        {
            get {
                return Random;
            }
        }
    }

    class RootDecision : AIDecision
    {
        public RootDecision()
        {
            Initialize();
        }

        public override Alliance.Name AllianceName
        {
            get {
                return Alliance.Name.Alliance2;
            }
        }
    }

    [SetUp]
    public void Fresh()
    {
        AIState.Fresh();
    }

    [TearDown]
    public void Clear()
    {
        AIState.Clear();
    }

    // Priority to the queue it lands in: 0 urgent, 1 normal, every other value low.
    [TestCase(0, 0)]
    [TestCase(1, 1)]
    [TestCase(2, 2)]
    [TestCase(5, 2)]
    [TestCase(-1, 2)]
    public void PriorityChoosesTheQueue(int priority, int queue)
    {
        var orders = new OrderQueue();
        // One order of each queue, issued from low to urgent, so the position of the order
        // under test shows which queue took it.
        var low = new Order(Order.OrderType.Attack, 2);
        var normal = new Order(Order.OrderType.Attack, 1);
        var urgent = new Order(Order.OrderType.Attack, 0);
        var tested = new Order(Order.OrderType.Research, priority);
        orders.Enqueue(low);
        orders.Enqueue(normal);
        orders.Enqueue(urgent);
        orders.Enqueue(tested);
        var expected = new[] { urgent, normal, low };
        var taken = new Order[4];
        for (int i = 0; i < 4; ++i)
            taken[i] = orders.Next();
        // Within its queue the tested order comes after the one issued first.
        Assert.AreSame(tested, taken[queue + 1]);
        Assert.AreSame(expected[queue], taken[queue]);
        Assert.AreEqual(Order.OrderType.None, orders.Next().Type);
    }

    [Test]
    public void UrgentComesFirstThenLowThenNoneOrders()
    {
        var orders = new OrderQueue();
        var low = new Order(Order.OrderType.Expand, 2);
        var urgent = new Order(Order.OrderType.Defend, 0);
        orders.Enqueue(low);
        orders.Enqueue(urgent);
        Assert.AreSame(urgent, orders.Next());
        Assert.AreSame(low, orders.Next());
        Order none = orders.Next();
        Assert.AreEqual(Order.OrderType.None, none.Type);
        Assert.AreEqual(1, none.Priority);
        Assert.AreEqual(Order.OrderType.None, orders.Next().Type);
    }

    [Test]
    public void ARoomOfThreeIsNoLimit()
    {
        var orders = new OrderQueue();
        var issued = new Order[5];
        for (int i = 0; i < issued.Length; ++i)
        {
            issued[i] = new Order(Order.OrderType.BuildRocket, 1);
            orders.Enqueue(issued[i]);
        }
        Assert.AreEqual(5, orders.Count);
        for (int i = 0; i < issued.Length; ++i)
            Assert.AreSame(issued[i], orders.Next());
    }

    [Test]
    public void ANewOrderAimsAtNoAlliance()
    {
        var order = new Order(Order.OrderType.Intercept, 0);
        Assert.AreEqual(Alliance.Name.None, order.TargetAlliance);
        Assert.IsNull(order.Nation);
        Assert.IsNull(order.Subject);
    }

    [TestCase(Order.OrderType.BuildRocket, 1)]
    [TestCase(Order.OrderType.Disarm, 1)]
    [TestCase(Order.OrderType.Expand, 0)]
    [TestCase(Order.OrderType.Attack, 0)]
    [TestCase(Order.OrderType.None, 0)]
    public void OrdersOfOtherTypesAreDropped(Order.OrderType type, int runs)
    {
        var root = new RootDecision();
        var decision = new BuilderDecision(root);
        decision.IssueOrder(new Order(type, 1));
        decision.Execute();
        Assert.AreEqual(runs, decision.Runs);
        Assert.IsNotNull(decision.CurrentOrder);
        Assert.AreEqual(runs == 1 ? type : Order.OrderType.None, decision.CurrentOrder.Type);
    }

    [Test]
    public void DecisionsShareTheRootsWeightsAndHaveStreamsOfTheirOwn()
    {
        var root = new RootDecision();
        var first = new BuilderDecision(root);
        var second = new BuilderDecision(root);
        Assert.AreSame(root.Weights, first.Weights);
        Assert.AreSame(root.Weights, second.Weights);
        Assert.AreEqual(Alliance.Name.Alliance2, first.AllianceName);
        Assert.AreNotEqual(first.Stream.NextUInt(), second.Stream.NextUInt());
    }
}
}
