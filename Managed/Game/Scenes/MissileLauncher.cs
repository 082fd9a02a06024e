using Orvo;
using VornaEngine;

// Owns the ring of homing missiles (the filler's prefab and count); launches draw from the ring
// of the launcher that started last.
public class MissileLauncher : OrvoGroupFiller
{
    static OrvoGroup sharedRing;

    public void Start()
    {
        sharedRing = group;
    }

    public static void Launch(Vector3 position, Vector3 direction, Transform target, float speed)
    {
        if (sharedRing == null)
            return;
        OrvoGameObject next = sharedRing.Take();
        HomingMissile missile = next as HomingMissile;
        if (missile == null)
        {
            sharedRing.Return(next);
            return;
        }
        missile.Launch(position, direction, target, speed);
    }
}
