using VornaEngine;

// Facing the globe, which is centred on the world origin: look at the origin with the world up,
// then the two corrective turns in the object's own space that point its art at the centre.
public static class GlobeFacing
{
    public static void Face(Transform turned)
    {
        turned.LookAt(Vector3.Zero, Vector3.Up);
        turned.Rotate(new Vector3(-90f, 0f, 0f));
        turned.Rotate(new Vector3(0f, -90f, 0f));
    }
}
