using AI;
using VornaEngine;

// On a child of every nation: fires rockets at a point, interceptors at a flying object and
// event effects, each as a new flying object under a carrier of its own beneath flightParent.
public class NationLauncher : MonoBehaviour
{
    public GameObject[] rocketPrefabs = new GameObject[3];
    public GameObject[] upgradedRocketPrefabs = new GameObject[3];
    public GameObject[] eventPrefabs = new GameObject[3];
    public GameObject interceptorPrefab;
    public GameObject upgradedInterceptorPrefab;
    public VornaEngine.Object spare;
    public Transform flightParent;
    public Vector3 launchUp;

    void Awake()
    {
        launchUp = transform.up;
    }

    // The target nation goes with the rocket into the rocket map, through which the computer
    // players know what is in flight; the extra value (the deciding AI object) is not kept.
    public GlobeObject FireRocket(Vector3 target, bool upgraded, int rocketClass, Nation owner, object extra,
                                  INation targetNation)
    {
        GameObject prefab = upgraded ? upgradedRocketPrefabs[rocketClass] : rocketPrefabs[rocketClass];
        GlobeObject flying = Spawn(prefab, target);
        if (flying == null)
            return null;
        var missile = flying as Missile;
        var rocket = flying as Rocket;
        if (missile != null)
            missile.Launch(target, owner, targetNation as Nation);
        else if (rocket != null)
            rocket.SetTarget(target);
        Release(flying);
        if (RocketMap.Instance != null)
            RocketMap.Instance.AddRocketEntry(flying, owner, targetNation, target);
        return flying;
    }

    public GlobeObject FireInterceptor(GameObject flyingObject, bool upgraded)
    {
        if (flyingObject == null)
            return null;
        GlobeObject flying =
            Spawn(upgraded ? upgradedInterceptorPrefab : interceptorPrefab, flyingObject.transform.position);
        if (flying == null)
            return null;
        var interceptor = flying as Interceptor;
        if (interceptor != null)
            interceptor.Launch(flyingObject);
        Release(flying);
        return flying;
    }

    public GlobeObject LaunchEventEffect(Vector3 target, int index)
    {
        GlobeObject flying = Spawn(eventPrefabs[index], target);
        if (flying == null)
            return null;
        var rocket = flying as Rocket;
        if (rocket != null)
            rocket.SetTarget(target);
        Release(flying);
        return flying;
    }

    // Turned toward the target, an empty carrier at the launcher holding the new object.
    GlobeObject Spawn(GameObject prefab, Vector3 target)
    {
        transform.LookAt(target, launchUp);
        if (prefab == null)
            return null;
        var carrier = new GameObject(prefab.name);
        carrier.transform.position = transform.position;
        carrier.transform.rotation = transform.rotation;
        var made = (GameObject)Instantiate(prefab, transform.position, transform.rotation);
        made.transform.parent = carrier.transform;
        GlobeObject flying = made.GetComponent<GlobeObject>();
        if (flying == null)
        {
            Debug.LogError("NationLauncher: the prefab " + prefab.name + " has no flying component");
            Destroy(carrier);
        }
        return flying;
    }

    void Release(GlobeObject flying)
    {
        flying.transform.parent.parent = flightParent;
    }
}
