using System;
using VornaEngine;

namespace VornaTest
{
// An integration test, or the group of tests a game object with test children stands for.
public interface ITestComponent : IComparable<ITestComponent>
{
    void EnableTest(bool enable);
    bool IsTestGroup();
    GameObject gameObject { get; }
    string Name { get; }
    // The group this test belongs to: the null test component at the top level.
    ITestComponent GetTestGroup();
    bool IsExceptionExpected(string exceptionTypeName);
    bool ShouldSucceedOnException();
    double GetTimeout();
    bool IsIgnored();
    bool ShouldSucceedOnAssertions();
    bool IsExcludedOnThisPlatform();
}
}
