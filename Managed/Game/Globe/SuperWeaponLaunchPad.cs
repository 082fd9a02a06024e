using AI;
using VornaEngine;

// Fires an alliance's chosen super weapon at a point of the globe: the missile (type 1) from a
// pivot under the alliance's home marker into the rocket container and the rocket map, the
// bomber (type 2) from this object, which sits at the globe centre. Each launch hangs a new
// pivot under the home marker; a bomber takes it along when it is removed.
public class SuperWeaponLaunchPad : MonoBehaviour
{
    // The missile of type 1, the bomber of type 2.
    [Configured]
    public GameObject[] prefabs = new GameObject[2];

    public void Launch(Vector3 aimPoint, Nation target, AIStrategist strategist)
    {
        var player = strategist != null ? strategist.Player as AIPlayer : null;
        if (player == null || player.marker == null)
        {
            Debug.LogError("A super weapon needs its alliance's home marker.");
            return;
        }
        DecisionMapEntry entry = strategist.Entry;
        Nation from = entry != null && entry.Alliance != null && entry.Alliance.Members.Count > 0
                          ? entry.Alliance.Members[0] as Nation
                          : null;
        if (from == null)
        {
            Debug.LogError("A super weapon needs a nation of its alliance to launch from.");
            return;
        }

        var pivot = new GameObject(GameNames.LaunchPivotObject);
        pivot.transform.parent = player.marker.transform;
        pivot.transform.localPosition = Vector3.Zero;
        pivot.transform.localRotation = Quaternion.Identity;

        TechTreeSuperWeapon.WeaponTypes chosen = strategist.TechTree != null ? strategist.TechTree.ChosenWeapon
                                                                              : TechTreeSuperWeapon.WeaponTypes.None;
        GameEventLog.Record(strategist.AllianceName + " super weapon " + chosen + " at " + (target != null ? target.name : "none"));
        if (chosen == TechTreeSuperWeapon.WeaponTypes.Missile)
            LaunchMissile(pivot.transform, aimPoint, from, target);
        else if (chosen == TechTreeSuperWeapon.WeaponTypes.Bomber)
            LaunchBomber(pivot.transform, aimPoint, from, target);
    }

    void LaunchMissile(Transform pivot, Vector3 aimPoint, Nation from, Nation target)
    {
        // The launch frame: forward at the target, up leaning away from the globe centre.
        pivot.LookAt(aimPoint, pivot.position.normalized);
        var holder = new GameObject(GameNames.LaunchHolderObject);
        holder.transform.position = pivot.position;
        holder.transform.rotation = pivot.rotation;
        var made = (GameObject)Instantiate(prefabs[0], pivot.position, pivot.rotation);
        made.transform.parent = holder.transform;
        Missile missile = made.GetComponent<Missile>();
        if (missile == null)
        {
            Debug.LogError("The super weapon's missile has no missile component.");
            Destroy(holder);
            return;
        }
        missile.Launch(aimPoint, from, target);
        GameObject container = GameObject.Find(GameNames.RocketContainerObject);
        if (container != null)
            holder.transform.parent = container.transform;
        if (RocketMap.Instance != null)
            RocketMap.Instance.AddRocketEntry(missile, from, target, aimPoint);
    }

    void LaunchBomber(Transform pivot, Vector3 aimPoint, Nation from, Nation target)
    {
        var made = (GameObject)Instantiate(prefabs[1], transform.position, transform.rotation);
        Bomber bomber = made.GetComponent<Bomber>();
        if (bomber == null)
        {
            Debug.LogError("The super weapon's bomber has no bomber component.");
            Destroy(made);
            return;
        }
        bomber.Launch(aimPoint, from, target);
        made.transform.parent = pivot;
    }
}
