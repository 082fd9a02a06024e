using System;
using System.Reflection;
using VornaEngine;

namespace VornaTest
{
// Marks its game object as an integration test: the objects below it are the test's set-up,
// assertions and the scripts that report its outcome. A game object whose children carry test
// components is a group of tests.
public class TestComponent : MonoBehaviour, ITestComponent
{
    const string UnknownPlatformWarning = "The platform is no test platform, so the test is skipped: ";
    const float MinimumTimeout = 0.01f;

    public static readonly ITestComponent NullComponent = new NullTestComponent();

    public string expectedExceptions;
    public float timeout;
    public bool ignored;
    public bool succeedWhenAssertionsPass;
    public bool expectException;
    public bool succeedOnExpectedException;
    public TestPlatforms includedPlatforms;

    public TestComponent()
    {
        expectedExceptions = "";
        timeout = 5f;
        includedPlatforms = (TestPlatforms)(-1);
    }

    public void EnableTest(bool enable)
    {
        gameObject.SetActive(enable);
    }

    public bool IsTestGroup()
    {
        Transform own = gameObject.transform;
        for (int i = 0; i < own.childCount; i++)
        {
            if (own.GetChild(i).gameObject.GetComponent<TestComponent>() != null)
                return true;
        }
        return false;
    }

    public string Name
    {
        get {
            if (!this)
                return "";
            GameObject own = gameObject;
            return own != null ? own.name : "";
        }
    }

    // A test below an object that is no test belongs to the top level, as one without a parent.
    public ITestComponent GetTestGroup()
    {
        Transform parent = gameObject.transform.parent;
        if (parent == null)
            return NullComponent;
        TestComponent group = parent.gameObject.GetComponent<TestComponent>();
        return group != null ? (ITestComponent)group : NullComponent;
    }

    // An entry of expectedExceptions matches by equal text, or by naming a base type of the
    // logged type when both names resolve to types.
    public bool IsExceptionExpected(string exceptionTypeName)
    {
        if (!expectException)
            return false;
        string logged = exceptionTypeName.Trim();
        Type loggedType = null;
        bool loggedLooked = false;
        foreach (string part in (expectedExceptions ?? "").Split(','))
        {
            string entry = part.Trim();
            if (string.Equals(entry, logged, StringComparison.Ordinal))
                return true;
            if (!loggedLooked)
            {
                loggedType = ResolveType(logged);
                loggedLooked = true;
            }
            Type entryType = ResolveType(entry);
            if (loggedType != null && entryType != null && entryType.IsAssignableFrom(loggedType))
                return true;
        }
        return false;
    }

    static Type ResolveType(string name)
    {
        if (name.Length == 0)
            return null;
        Type type = null;
        try
        {
            type = Type.GetType(name);
        }
        catch (Exception)
        {
            // A name the type lookup refuses matches by text, or by its short name, only.
        }
        return type ?? FindTypeByName(name);
    }

    public bool ShouldSucceedOnException()
    {
        return succeedOnExpectedException;
    }

    public double GetTimeout()
    {
        return timeout;
    }

    public bool IsIgnored()
    {
        return ignored;
    }

    public bool ShouldSucceedOnAssertions()
    {
        return succeedWhenAssertionsPass;
    }

    public bool IsExcludedOnThisPlatform()
    {
        string platform = Application.platform.ToString();
        TestPlatforms value;
        if (!Enum.TryParse(platform, false, out value) || !Enum.IsDefined(typeof(TestPlatforms), value))
        {
            Debug.LogWarning(UnknownPlatformWarning + platform);
            return true;
        }
        return (value & includedPlatforms) == 0;
    }

    public void ClampTimeout()
    {
        if (timeout < MinimumTimeout)
            timeout = MinimumTimeout;
    }

    // The first type of any loaded assembly with this short name.
    public static Type FindTypeByName(string name)
    {
        foreach (Assembly assembly in AppDomain.CurrentDomain.GetAssemblies())
        {
            Type[] types;
            try
            {
                types = assembly.GetTypes();
            }
            catch (ReflectionTypeLoadException partly)
            {
                types = partly.Types;
            }
            foreach (Type type in types)
            {
                if (type != null && type.Name == name)
                    return type;
            }
        }
        return null;
    }

    public override bool Equals(object other)
    {
        TestComponent test = other as TestComponent;
        if (ReferenceEquals(test, this))
            return true;
        if (ReferenceEquals(test, null) || !this || !test)
            return false;
        return gameObject == test.gameObject;
    }

    public override int GetHashCode()
    {
        return GetObjectInstanceID();
    }

    // After the null test component; by name, then by instance ID.
    public int CompareTo(ITestComponent other)
    {
        if (other == NullComponent)
            return 1;
        int byName = string.Compare(gameObject.name, other.gameObject.name, StringComparison.CurrentCulture);
        if (byName != 0)
            return byName;
        return gameObject.GetObjectInstanceID().CompareTo(other.gameObject.GetObjectInstanceID());
    }
}
}
