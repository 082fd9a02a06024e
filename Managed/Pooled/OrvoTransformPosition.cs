using VornaEngine;

namespace Orvo
{
// A transform's world position as a shake's target; each job keeps one and reuses it.
public class OrvoTransformPosition : IOrvoPositionTarget
{
    public Transform transform;

    public Vector3 position
    {
        get {
            return transform.position;
        }
        set {
            transform.position = value;
        }
    }
}
}
