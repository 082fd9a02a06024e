using System;

namespace VornaTest
{
// Compares any two values by the observed value's own equality; a null observed value equals only
// null.
public class ObjectEqualityCheck : ComparisonCheck
{
    public EqualityRelation relation;

    public override bool CompareValues(object a, object b)
    {
        bool equal = a == null ? b == null : a.Equals(b);
        switch (relation)
        {
        case EqualityRelation.Equal:
            return equal;
        case EqualityRelation.NotEqual:
            return !equal;
        default:
            throw UnknownRelation.Error(relation);
        }
    }

    public override Type[] GetOtherValueTypes()
    {
        return new Type[] { typeof(object) };
    }
}
}
