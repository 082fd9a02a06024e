using VornaEngine;

// An image filter of the opaque stage: reads back what the camera drew before transparent
// geometry and reports the centre pixel. Scripts cannot write a render texture, so its
// destination keeps what the chain left there.
public class OpaqueFilter : MonoBehaviour
{
    Texture2D m_Pixel;

    [ImageEffectOpaque]
    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (m_Pixel == null)
            m_Pixel = new Texture2D(1, 1);
        m_Pixel.ReadPixels(new Rect(source.width / 2, source.height / 2, 1, 1), 0, 0);
        Color centre = m_Pixel.GetPixel(0, 0);
        Debug.Log("OpaqueFilter frame " + Time.frameCount + " source " + source.width + "x" + source.height +
                  " screen " + Screen.width + "x" + Screen.height + " centre " + centre.r.ToString("F2") +
                  " " + centre.g.ToString("F2") + " " + centre.b.ToString("F2"));
        FilterChain.opaqueDestination = destination;
    }

    void OnRenderObject()
    {
        Debug.Log("OpaqueFilter frame " + Time.frameCount + " render object");
    }
}
