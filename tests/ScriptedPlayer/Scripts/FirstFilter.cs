using VornaEngine;

// The first final-stage filter: it reads what the opaque stage wrote.
public class FirstFilter : MonoBehaviour
{
    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        FilterChain.firstDestination = destination;
        Debug.Log("FirstFilter frame " + Time.frameCount + " source is opaque destination " +
                  (source == FilterChain.opaqueDestination && source != null) + " destination " +
                  (destination == null ? "back buffer" : "texture"));
    }
}
