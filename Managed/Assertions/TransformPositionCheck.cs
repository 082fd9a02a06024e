using VornaEngine;

namespace VornaTest
{
// Whether two transforms sit at the same world position, by the engine's vector equality.
public class TransformPositionCheck : SameTypeComparisonCheck<Transform>
{
    public EqualityRelation relation;

    public override bool CompareTyped(Transform a, Transform b)
    {
        switch (relation)
        {
        case EqualityRelation.Equal:
            return Vector3.Equal(a.position, b.position);
        case EqualityRelation.NotEqual:
            return Vector3.NotEqual(a.position, b.position);
        default:
            throw UnknownRelation.Error(relation);
        }
    }
}
}
