// Fields here are read and written by the tests through the runtime.
#pragma warning disable 649, 169
using System;
using System.Collections.Generic;
using VornaEngine;

namespace Reflection
{
public class Constructed
{
    public static int constructions;
    public Constructed()
    {
        constructions++;
    }
    public Constructed(int unused)
    {
    }
}

public class ThrowingConstructor
{
    public ThrowingConstructor()
    {
        throw new InvalidOperationException("constructor failed");
    }
}

public class Holder
{
    public Constructed child;
    public List<int> numbers;
    [SerializeField]
    int marked;
    int unmarked;
    public long wide;
    public int Sum()
    {
        return marked + unmarked;
    }
}

public enum WideEnum : long
{
    One = 1,
}

public class WithWideEnum
{
    public WideEnum value;
}

[SerializePrivateVariables]
public class MarkedClass
{
}

public class Virtuals
{
    public virtual int Answer()
    {
        return 1;
    }
}

public class Override : Virtuals
{
    public override int Answer()
    {
        return 2;
    }
}
}
