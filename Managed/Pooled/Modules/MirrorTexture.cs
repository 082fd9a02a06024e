using VornaEngine;

// Mirrors one texture of its material in both directions.
public class MirrorTexture : MonoBehaviour
{
    public virtual void Start()
    {
        renderer.material.SetTextureScale(ModuleNames.TextureB, new Vector2(-1f, -1f));
    }
}
