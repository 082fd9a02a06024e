using Orvo;
using VornaEngine;

// Logs its line when it starts and, strictly past its wait, flags every running effect job to
// finish and asks for its next level (again every frame until the level has changed).
public abstract class LevelTimer : MonoBehaviour
{
    public float elapsed;

    protected abstract string LogLine { get; }
    protected abstract string NextLevel { get; }

    public void Start()
    {
        Debug.Log(LogLine);
    }

    public void Update()
    {
        elapsed += Time.deltaTime;
        if (elapsed > 2f)
        {
            OrvoEffect.StopAll();
            Application.LoadLevel(NextLevel);
        }
    }
}
