using Orvo;
using VornaEngine;

// Turns at -1.8 degrees a second about its own y axis.
public class ReverseYSpinner : OrvoGameObject
{
    public void Update()
    {
        Spin.Rotate(this, 0f, -1.8f * Time.deltaTime, 0f);
    }
}
