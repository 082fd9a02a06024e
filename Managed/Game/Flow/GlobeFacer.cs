using VornaEngine;

// Faces the globe once at start, or with continuous keeps looking at its centre every frame
// (without the corrective turns).
public class GlobeFacer : MonoBehaviour
{
    public bool continuous;

    void Start()
    {
        if (!continuous)
            GlobeFacing.Face(transform);
    }

    void Update()
    {
        if (continuous)
            transform.LookAt(Vector3.Zero, Vector3.Up);
    }
}
