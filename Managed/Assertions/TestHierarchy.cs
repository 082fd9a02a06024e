using System;
using System.Collections.Generic;
using VornaEngine;

namespace VornaTest
{
// Hands out the tests of a run group by group: a group's game object is active while its tests
// run, and each test is active only while it is the current one.
public class TestHierarchy
{
    const string GroupGivenAsTest = " is a group of tests, not a test";
    const string NoGroupToFinish = "A test was finished with no current group";

    // Groups in the order they were first met, each with the members still to run; the null
    // test component stands for the top level.
    readonly List<ITestComponent> m_GroupOrder = new List<ITestComponent>();
    readonly Dictionary<ITestComponent, List<ITestComponent>> m_Members =
        new Dictionary<ITestComponent, List<ITestComponent>>();
    ITestComponent m_CurrentGroup;
    readonly List<ITestComponent> m_Tests;

    public TestHierarchy(IList<ITestComponent> tests)
    {
        m_Tests = new List<ITestComponent>(tests);
        foreach (ITestComponent test in m_Tests)
        {
            if (test.IsTestGroup())
                throw new Exception(test.Name + GroupGivenAsTest);
            Register(test);
        }
        m_CurrentGroup = Descend(TestComponent.NullComponent);
    }

    void Register(ITestComponent test)
    {
        ITestComponent group = test.GetTestGroup();
        List<ITestComponent> members;
        if (!m_Members.TryGetValue(group, out members))
        {
            members = new List<ITestComponent>();
            m_Members.Add(group, members);
            m_GroupOrder.Add(group);
        }
        if (members.Contains(test))
            return;
        members.Add(test);
        if (group != TestComponent.NullComponent)
            Register(group);
    }

    // The first group among the members, activated and descended into; the group itself when
    // none of its members is a group.
    ITestComponent Descend(ITestComponent group)
    {
        List<ITestComponent> members;
        if (!m_Members.TryGetValue(group, out members))
            return group;
        foreach (ITestComponent member in members)
        {
            if (m_Members.ContainsKey(member))
            {
                member.EnableTest(true);
                return Descend(member);
            }
        }
        return group;
    }

    public ITestComponent GetNextTest()
    {
        List<ITestComponent> members = m_Members[m_CurrentGroup];
        ITestComponent test = members[0];
        members.RemoveAt(0);
        test.EnableTest(true);
        return test;
    }

    public void FinishTest(ITestComponent test)
    {
        try
        {
            test.EnableTest(false);
            MoveOn();
        }
        catch (Exception error)
        {
            Debug.LogException(error);
        }
    }

    void MoveOn()
    {
        if (m_CurrentGroup == null)
            throw new Exception(NoGroupToFinish);
        ITestComponent group = m_CurrentGroup;
        while (group != null)
        {
            List<ITestComponent> members;
            if (m_Members.TryGetValue(group, out members) && members.Count > 0)
            {
                group.EnableTest(true);
                m_CurrentGroup = Descend(group);
                return;
            }
            m_Members.Remove(group);
            m_GroupOrder.Remove(group);
            group.EnableTest(false);
            ITestComponent parent = group.GetTestGroup();
            if (parent != null && m_Members.TryGetValue(parent, out members))
                members.Remove(group);
            group = parent;
        }
        m_CurrentGroup = null;
    }

    public bool HasTestsLeft()
    {
        return m_Members.Count > 0;
    }

    public List<ITestComponent> GetRemainingTests()
    {
        List<ITestComponent> remaining = new List<ITestComponent>();
        foreach (ITestComponent group in m_GroupOrder)
            remaining.AddRange(m_Members[group]);
        return remaining;
    }
}
}
