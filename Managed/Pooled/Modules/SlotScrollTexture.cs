using VornaEngine;

// Scrolls one texture of the material in the given slot of its renderer.
public class SlotScrollTexture : MonoBehaviour
{
    public int materialSlot;
    public float vRate;
    public float uRate;
    public float uOffset;
    public float vOffset;

    public SlotScrollTexture()
    {
        vRate = 0.5f;
    }

    public virtual void Update()
    {
        float dt = Time.deltaTime;
        vOffset += dt * vRate;
        uOffset += dt * uRate;
        renderer.materials[materialSlot].SetTextureOffset(ModuleNames.TextureB,
                                                          new Vector2(uOffset, vOffset));
    }
}
