using VornaEngine;

// Scrolls two textures of its material with the time, and the second material's one the other way.
public class TimeScrollTexture : MonoBehaviour
{
    public float scrollRate;

    public TimeScrollTexture()
    {
        scrollRate = 0.5f;
    }

    public virtual void Update()
    {
        float o = Time.time * scrollRate;
        Renderer r = renderer;
        Material m = r.material;
        m.SetTextureOffset(ModuleNames.TextureA, new Vector2(o, o));
        m.SetTextureOffset(ModuleNames.TextureB, new Vector2(o, o));
        r.materials[1].SetTextureOffset(ModuleNames.TextureB, new Vector2(-o, -o));
    }
}
