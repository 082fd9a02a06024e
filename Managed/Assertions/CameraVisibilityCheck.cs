using VornaEngine;

namespace VornaTest
{
// Whether a renderer's world bounds lie in or cross a camera's view frustum.
public class CameraVisibilityCheck : TypedComparisonCheck<Renderer, Camera>
{
    public VisibilityRelation relation;

    public override bool CompareTyped(Renderer a, Camera b)
    {
        bool visible = GeometryUtility.TestPlanesAABB(GeometryUtility.FrustumPlanesOfCamera(b), a.bounds);
        switch (relation)
        {
        case VisibilityRelation.Visible:
            return visible;
        case VisibilityRelation.NotVisible:
            return !visible;
        default:
            throw UnknownRelation.Error(relation);
        }
    }
}
}
