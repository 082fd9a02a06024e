using VornaEngine;

// Keeps one object across the level change and, strictly past 1 s, asks for the level of
// LevelTimerC (again every frame until the level has changed).
public class PersistentLevelTimer : MonoBehaviour
{
    public Object keepAlive;
    public float elapsed;

    public void Awake()
    {
        if (keepAlive != null)
            DontDestroyOnLoad(keepAlive);
    }

    public void Update()
    {
        elapsed += Time.deltaTime;
        if (elapsed > 1f)
            Application.LoadLevel(GameNames.TimerLevelC);
    }
}
