using VornaEngine;

// The lit sample level's screen texture: after the main camera has drawn its scene, the checker
// texture is drawn into a square in the bottom left corner of the screen.
public class SampleScreenTexture : MonoBehaviour
{
    const float kSide = 160f;
    const float kMargin = 24f;

    public Texture2D texture;

    void OnPostRender()
    {
        InternalDrawTextureArguments arguments = new InternalDrawTextureArguments();
        arguments.screenRect = new Rect(kMargin, Screen.height - kMargin - kSide, kSide, kSide);
        arguments.texture = texture;
        arguments.sourceRect = new Rect(0f, 0f, 1f, 1f);
        arguments.color = new Color32(128, 128, 128, 128);
        Graphics.DrawTexture(ref arguments);
    }
}
