using VornaEngine;

// The second final-stage filter: it reads what the first wrote, and takes itself out of the
// chain after frame 3.
public class SecondFilter : MonoBehaviour
{
    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        Debug.Log("SecondFilter frame " + Time.frameCount + " source is first destination " +
                  (source == FilterChain.firstDestination && source != null) + " destination " +
                  (destination == null ? "back buffer" : "texture"));
    }

    void Update()
    {
        if (Time.frameCount == 3)
            enabled = false;
    }
}
