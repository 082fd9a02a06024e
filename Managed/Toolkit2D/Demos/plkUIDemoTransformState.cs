using VornaEngine;

// Where a demo panel rests: world position, local scale and world angle about z.
public class plkUIDemoTransformState
{
    public Vector3 position;
    public Vector3 scale;
    public float angleZ;

    public plkUIDemoTransformState(Vector3 position, Vector3 scale, float angleZ)
    {
        this.position = position;
        this.scale = scale;
        this.angleZ = angleZ;
    }
}
