using VornaEngine;

// Spawns randomly chosen prefabs at random points of a box around itself, with random turns,
// one every spawnSpan / spawnCount seconds until spawnCount + 1 exist.
public class TimedSpawner : MonoBehaviour
{
    public GameObject[] prefabs;
    public float pickIndex;
    public int spawnCount;
    public float spawnSpan;
    public float areaX;
    public float areaY;
    public float areaZ;
    public float angleRangeX;
    public float angleRangeY;
    public float angleRangeZ;
    public bool angleOnce;
    public bool angleDrawn;
    public bool keepUnparented;
    public float spawnX;
    public float spawnY;
    public float spawnZ;
    public float angleX;
    public float angleY;
    public float angleZ;
    public float clock;
    public int spawned;
    public float interval;

    public TimedSpawner()
    {
        spawnCount = 3;
        spawnSpan = 1f;
        angleRangeY = 180f;
        keepUnparented = true;
    }

    public virtual void Start()
    {
        if (spawnCount < 1)
            spawnCount = 1;
        interval = spawnSpan / spawnCount;
    }

    public virtual void Update()
    {
        clock += Time.deltaTime;
        if (!(clock > interval && spawned <= spawnCount))
            return;
        pickIndex = Mathf.Floor(Random.value * prefabs.Length);
        Transform t = transform;
        Vector3 at = t.position;
        spawnX = at.x + Random.value * areaX - areaX * 0.5f;
        spawnY = at.y + Random.value * areaY - areaY * 0.5f;
        spawnZ = at.z + Random.value * areaZ - areaZ * 0.5f;
        if (!angleOnce || !angleDrawn)
        {
            angleX = Random.value * angleRangeX * 2f - angleRangeX;
            angleY = Random.value * angleRangeY * 2f - angleRangeY;
            angleZ = Random.value * angleRangeZ * 2f - angleRangeZ;
            angleDrawn = true;
        }
        GameObject clone =
            (GameObject)Instantiate(prefabs[(int)pickIndex], new Vector3(spawnX, spawnY, spawnZ), t.rotation);
        clone.transform.Rotate(angleX, angleY, angleZ);
        if (!keepUnparented)
            clone.transform.parent = t;
        clock -= interval;
        spawned += 1;
    }
}
