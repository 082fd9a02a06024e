using Orvo;
using VornaEngine;

// Turns a framework object through its cached transform (its own transform before set-up).
public static class Spin
{
    public static void Rotate(OrvoGameObject o, float x, float y, float z)
    {
        Transform t = o.cachedTransform != null ? o.cachedTransform : o.transform;
        t.Rotate(x, y, z);
    }
}
