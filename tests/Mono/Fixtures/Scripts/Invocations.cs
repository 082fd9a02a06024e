using System;

namespace Invocations
{
public class Argument
{
}

public class DerivedArgument : Argument
{
}

public class SiblingArgument
{
}

public class Target
{
    public static int lastValue;
    public static int callCount;

    public static int Add(int a, int b)
    {
        return a + b;
    }
    public static bool ReturnsTrue()
    {
        return true;
    }
    public static bool ReturnsFalse()
    {
        return false;
    }
    public static string Concat(string a, bool flag, float f)
    {
        return a + ":" + flag + ":" + f.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }
    public static void TakesArgument(Argument argument)
    {
        callCount++;
    }
    public void OneParameter(int value)
    {
        lastValue = value;
        callCount++;
    }
    public static int CountOf(int[] values)
    {
        return values == null ? -1 : values.Length;
    }
}

public static class Thrower
{
    // Kept out of line so that the trace shows the throwing frame.
    [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.NoInlining)]
    public static void Throw()
    {
        throw new InvalidOperationException("thrown on purpose");
    }

    public static void ThrowNested()
    {
        try
        {
            Throw();
        }
        catch (Exception inner)
        {
            throw new ArgumentException("outer", inner);
        }
    }
}
}

namespace VornaEditorInternal
{
public static class EditorOnly
{
    public static int Answer()
    {
        return 42;
    }
}
}
