using Orvo;
using VornaEngine;

// Turns at 0.5 degrees a second about its own y axis.
public class SlowYSpinner : OrvoGameObject
{
    public void Update()
    {
        Spin.Rotate(this, 0f, 0.5f * Time.deltaTime, 0f);
    }
}
