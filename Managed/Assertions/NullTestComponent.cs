using System;
using VornaEngine;

namespace VornaTest
{
// Stands for the top level, above every group of tests.
public class NullTestComponent : ITestComponent
{
    public GameObject gameObject { get; set; }

    public string Name
    {
        get {
            return "";
        }
    }

    public int CompareTo(ITestComponent other)
    {
        return other == this ? 0 : -1;
    }

    public void EnableTest(bool enable)
    {
    }

    public ITestComponent GetTestGroup()
    {
        return null;
    }

    public bool IsTestGroup()
    {
        throw new NotImplementedException();
    }

    public bool IsExceptionExpected(string exceptionTypeName)
    {
        throw new NotImplementedException();
    }

    public bool ShouldSucceedOnException()
    {
        throw new NotImplementedException();
    }

    public double GetTimeout()
    {
        throw new NotImplementedException();
    }

    public bool IsIgnored()
    {
        throw new NotImplementedException();
    }

    public bool ShouldSucceedOnAssertions()
    {
        throw new NotImplementedException();
    }

    public bool IsExcludedOnThisPlatform()
    {
        throw new NotImplementedException();
    }
}
}
