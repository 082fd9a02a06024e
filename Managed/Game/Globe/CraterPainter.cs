using VornaEngine;

// The globe texture's crater painter, as far as a game start uses it: putting the painted texture
// back from its pristine copy. Painting is still to come (the README's Not yet).
public class CraterPainter : MonoBehaviour
{
    public Texture2D workingTexture;
    public Texture2D pristineTexture;

    // Every pixel of the pristine copy into the working texture, then uploaded; nothing without a
    // working texture.
    public void CopyTexture()
    {
        CopyPixels(workingTexture, pristineTexture);
    }

    public static void CopyPixels(Texture2D working, Texture2D pristine)
    {
        if (working == null || pristine == null)
            return;
        for (int y = 0; y < pristine.height; y++)
        {
            for (int x = 0; x < pristine.width; x++)
                working.SetPixel(x, y, pristine.GetPixel(x, y));
        }
        working.Apply();
    }
}
