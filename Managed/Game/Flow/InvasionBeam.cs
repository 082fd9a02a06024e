using VornaEngine;

// The beam of an invasion, from its nation toward the target: it faces the globe at start and
// stretches its beam child halfway to the aim.
public class InvasionBeam : MonoBehaviour
{
    public Transform beam;

    void Start()
    {
        GlobeFacing.Face(transform);
    }

    public void Aim(Vector3 target)
    {
        transform.LookAt(target, transform.up);
        if (beam == null)
            return;
        beam.localPosition = new Vector3(0f, 1f, 0f);
        float d = Vector3.Distance(transform.position, target);
        beam.Translate(new Vector3(d * 0.5f, 0f, 0f), Space.Local);
    }
}
