using VornaEngine;

namespace Services.Ombrel
{
// Turns its object about the forward axis so a demo scene shows that frames go on.
public class SpinningObject : MonoBehaviour
{
    public float degreesPerSecond = 15f;
    public bool spinning = true;
    Transform spun;

    void Start()
    {
        spun = transform;
    }

    void Update()
    {
        if (spinning && spun != null)
            spun.Rotate(new Vector3(0f, 0f, 1f), degreesPerSecond * Time.deltaTime);
    }

    public void ToggleSpinning()
    {
        Debug.Log("toggling the spinning object");
        spinning = !spinning;
    }
}
}
