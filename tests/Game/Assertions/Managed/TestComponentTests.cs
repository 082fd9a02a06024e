using System;
using System.Collections.Generic;
using NUnit.Framework;
using VornaEngine;

namespace VornaTest.Tests
{
[TestFixture]
public class TestComponentTests
{
    readonly Scene scene = new Scene();

    [TearDown]
    public void DestroyWhatWasMade()
    {
        scene.DestroyAll();
    }

    TestComponent Test(string name, GameObject parent = null)
    {
        GameObject gameObject = parent == null ? scene.Make(name) : scene.Make(name, parent);
        return gameObject.AddComponent<TestComponent>();
    }

    // Entries match by text, or by naming a base type of the logged one when both resolve.
    [TestCase("System.Exception", "ArgumentNullException", true)]
    [TestCase("ArgumentException", "ArgumentNullException", true)]
    [TestCase("System.ArgumentException", "InvalidOperationException", false)]
    [TestCase(" NoSuchException , Other ", "NoSuchException", true)]
    [TestCase("NoSuchException", "NoSuchExceptionEither", false)]
    [TestCase("System.Exception", "  BadMemberPathError ", true)]
    [TestCase("FailedAssertionError", "FailedAssertionError", true)]
    [TestCase("", "Exception", false)]
    [TestCase("Not[A]Type, System.Exception", "IndexOutOfRangeException", true)]
    public void ExpectedExceptionsIncludeTheirDerivedTypes(string expected, string logged, bool answer)
    {
        TestComponent test = Test("Expecting");
        test.expectedExceptions = expected;
        test.expectException = true;
        Assert.AreEqual(answer, test.IsExceptionExpected(logged));
        test.expectException = false;
        Assert.IsFalse(test.IsExceptionExpected(logged));
    }

    [Test]
    public void DefaultsAndTheTimeoutFloor()
    {
        TestComponent test = Test("Defaults");
        Assert.AreEqual(5.0, test.GetTimeout());
        Assert.AreEqual((TestPlatforms)(-1), test.includedPlatforms);
        Assert.IsFalse(test.IsExcludedOnThisPlatform());
        test.timeout = 0;
        test.ClampTimeout();
        Assert.AreEqual(0.01f, test.timeout);
        test.timeout = 2;
        test.ClampTimeout();
        Assert.AreEqual(2f, test.timeout);
        test.includedPlatforms = 0;
        Assert.IsTrue(test.IsExcludedOnThisPlatform());
    }

    [Test]
    public void GroupsAreObjectsWithTestChildren()
    {
        TestComponent group = Test("Group");
        TestComponent member = Test("Member", group.gameObject);
        GameObject folder = scene.Make("Folder");
        TestComponent filed = Test("Filed", folder);
        Assert.IsTrue(group.IsTestGroup());
        Assert.IsFalse(member.IsTestGroup());
        Assert.AreEqual(group, member.GetTestGroup());
        Assert.AreSame(TestComponent.NullComponent, group.GetTestGroup());
        Assert.AreSame(TestComponent.NullComponent, filed.GetTestGroup(), "a parent that is no test");
        Assert.AreEqual("Member", member.Name);
    }

    [Test]
    public void TestsSortAfterTheTopLevelByNameThenInstance()
    {
        TestComponent first = Test("Same");
        TestComponent second = Test("Same");
        TestComponent other = Test("Other");
        Assert.AreEqual(1, first.CompareTo(TestComponent.NullComponent));
        Assert.AreEqual(-1, TestComponent.NullComponent.CompareTo(first));
        Assert.AreEqual(0, TestComponent.NullComponent.CompareTo(TestComponent.NullComponent));
        Assert.Greater(first.CompareTo(other), 0);
        int byId = first.gameObject.GetObjectInstanceID().CompareTo(second.gameObject.GetObjectInstanceID());
        Assert.AreEqual(byId, first.CompareTo(second));
        Assert.AreNotEqual(0, byId);
        Assert.IsTrue(first.Equals(first.gameObject.GetComponent<TestComponent>()));
        Assert.IsFalse(first.Equals(second));
        Assert.IsFalse(first.Equals(null));
    }

    [Test]
    public void ResultsNameTheirTestsPathAndMapTheirStates()
    {
        TestComponent top = Test("Top");
        TestComponent middle = Test("Middle", top.gameObject);
        TestComponent leaf = Test("Leaf", middle.gameObject);
        TestResult result = new TestResult(leaf.gameObject);
        Assert.AreEqual("Top.Middle.Leaf", result.FullName);
        Assert.AreEqual("Leaf", result.Name);
        Assert.AreEqual(leaf, result.TestComponent);
        Assert.IsFalse(result.Executed);

        TestResultState[] states = {
            TestResultState.Success,
            TestResultState.Failed,
            TestResultState.Timeout,
            TestResultState.NotRun,
            TestResultState.FailedWithException,
            TestResultState.Ignored,
        };
        ReportState[] reported = {
            ReportState.Success, ReportState.Failure, ReportState.TimedOut,
            ReportState.Skipped, ReportState.Error,   ReportState.Ignored,
        };
        for (int i = 0; i < states.Length; i++)
        {
            result.resultState = states[i];
            Assert.AreEqual(reported[i], result.ResultState, states[i].ToString());
        }
        result.resultState = (TestResultState)9;
        Assert.Throws<Exception>(() =>
                                 { ReportState ignored = result.ResultState; });

        Assert.AreEqual(new TestResult(leaf.gameObject), result);
        Assert.AreNotEqual(new TestResult(middle.gameObject), result);
    }

    // Records what the hierarchy switches on and off.
    class FakeTest : ITestComponent
    {
        readonly List<string> m_Journal;
        public FakeTest group;
        public bool hasMembers;

        public FakeTest(string name, List<string> journal)
        {
            Name = name;
            m_Journal = journal;
        }

        public string Name { get; private set; }
        public GameObject gameObject
        {
            get {
                return null;
            }
        }

        public void EnableTest(bool enable)
        {
            m_Journal.Add((enable ? "+" : "-") + Name);
        }

        public bool IsTestGroup()
        {
            return hasMembers;
        }
        public ITestComponent GetTestGroup()
        {
            return group ?? TestComponent.NullComponent;
        }
        public bool IsExceptionExpected(string name)
        {
            return false;
        }
        public bool ShouldSucceedOnException()
        {
            return false;
        }
        public double GetTimeout()
        {
            return 1;
        }
        public bool IsIgnored()
        {
            return false;
        }
        public bool ShouldSucceedOnAssertions()
        {
            return false;
        }
        public bool IsExcludedOnThisPlatform()
        {
            return false;
        }
        public int CompareTo(ITestComponent other)
        {
            return 0;
        }
    }

    [Test]
    public void AGroupRunsItsTestsBeforeTheNextTopLevelTest()
    {
        List<string> journal = new List<string>();
        FakeTest g = new FakeTest("G", journal) { hasMembers = true };
        FakeTest a = new FakeTest("A", journal) { group = g };
        FakeTest b = new FakeTest("B", journal) { group = g };
        FakeTest c = new FakeTest("C", journal);
        TestHierarchy hierarchy = new TestHierarchy(new List<ITestComponent> { c, a, b });
        List<string> order = new List<string>();
        while (hierarchy.HasTestsLeft())
        {
            ITestComponent test = hierarchy.GetNextTest();
            order.Add(test.Name);
            hierarchy.FinishTest(test);
        }
        CollectionAssert.AreEqual(new[] { "A", "B", "C" }, order);
        CollectionAssert.AreEqual(new[] { "+G", "+A", "-A", "+G", "+B", "-B", "-G", "+C", "-C" }, journal);
    }

    [Test]
    public void AGroupGivenAsATestIsRefused()
    {
        List<string> journal = new List<string>();
        FakeTest g = new FakeTest("G", journal) { hasMembers = true };
        Exception error = Assert.Throws<Exception>(() => new TestHierarchy(new List<ITestComponent> { g }));
        StringAssert.StartsWith("G ", error.Message);
        TestHierarchy none = new TestHierarchy(new List<ITestComponent>());
        Assert.IsFalse(none.HasTestsLeft());
    }

    [Test]
    public void RemainingTestsAreTheUnrunMembers()
    {
        List<string> journal = new List<string>();
        FakeTest g = new FakeTest("G", journal) { hasMembers = true };
        FakeTest a = new FakeTest("A", journal) { group = g };
        FakeTest b = new FakeTest("B", journal) { group = g };
        FakeTest c = new FakeTest("C", journal);
        TestHierarchy hierarchy = new TestHierarchy(new List<ITestComponent> { a, b, c });
        hierarchy.FinishTest(hierarchy.GetNextTest());
        List<string> names = new List<string>();
        foreach (ITestComponent test in hierarchy.GetRemainingTests())
            names.Add(test.Name);
        CollectionAssert.AreEquivalent(new[] { "B", "C", "G" }, names);
    }

    [Test]
    public void TheNullTestComponentIsOnlyTheTopLevel()
    {
        NullTestComponent top = new NullTestComponent();
        Assert.AreEqual("", top.Name);
        Assert.IsNull(top.GetTestGroup());
        Assert.IsNull(top.gameObject);
        top.EnableTest(true);
        Assert.Throws<NotImplementedException>(() => top.IsTestGroup());
        Assert.Throws<NotImplementedException>(() => top.GetTimeout());
    }
}
}
