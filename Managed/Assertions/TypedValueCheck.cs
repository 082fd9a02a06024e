using System;

namespace VornaTest
{
// A value check over one operand type; the value read is cast to T (another type raises the
// invalid-cast error).
public abstract class TypedValueCheck<T> : ValueCheck
{
    public override bool Compare(object value)
    {
        return CompareTyped((T)value);
    }

    public abstract bool CompareTyped(T value);

    public virtual Type[] GetAcceptedTypes()
    {
        return new Type[] { typeof(T) };
    }

    public override Type GetValueType()
    {
        return typeof(T);
    }

    // Tools offer only values of the accepted type.
    public override bool GetToolOption()
    {
        return true;
    }
}
}
