using System;

namespace VornaTest
{
// A comparison of a TLeft observed value with a TRight second value. A value-type second operand
// cannot be null: comparing with null raises the argument error.
public abstract class TypedComparisonCheck<TLeft, TRight> : ComparisonCheck
{
    const string NullOperandMessage = "A value operand cannot be compared with null";

    public TRight constantValue;

    public override void SetConstantValue(object value)
    {
        constantValue = (TRight)value;
    }

    public override object GetConstantValue()
    {
        return constantValue;
    }

    public virtual Type[] GetAcceptedTypes()
    {
        return new Type[] { typeof(TLeft) };
    }

    public override Type[] GetOtherValueTypes()
    {
        return new Type[] { typeof(TRight) };
    }

    public override Type GetValueType()
    {
        return typeof(TLeft);
    }

    // Whether tools may offer a constant for the second value.
    public virtual bool GetConstantToolOption()
    {
        return true;
    }

    public override bool GetOtherToolOption()
    {
        return false;
    }

    public override bool CompareValues(object a, object b)
    {
        if (b == null && typeof(TRight).IsValueType)
            throw new ArgumentException(NullOperandMessage);
        return CompareTyped((TLeft)a, (TRight)b);
    }

    public abstract bool CompareTyped(TLeft a, TRight b);
}
}
