using Orvo;
using VornaEngine;

// Turns at -64 degrees a second about its own z axis.
public class FastZSpinner : OrvoGameObject
{
    public void Update()
    {
        Spin.Rotate(this, 0f, 0f, -64f * Time.deltaTime);
    }
}
