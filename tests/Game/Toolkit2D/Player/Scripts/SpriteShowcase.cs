using VornaEngine;

namespace Toolkit2DTests
{
// Beside the sprites the level holds, adds one of each sized kind in code from the painted
// collection and reports what they built and, for the first frames, which sprite the animated
// sprite shows.
public class SpriteShowcase : MonoBehaviour
{
    public plkSpriteCollectionData sprites;
    public plkAnimatedSprite counter;
    public plkSprite badge;
    int m_Frame;

    static GameObject At(string name, float x, float y)
    {
        GameObject made = new GameObject(name);
        made.transform.position = new Vector3(x, y, 0f);
        return made;
    }

    void Start()
    {
        plkSprite arrow = plkSprite.AddComponent(At("Arrow", 0.4f, 0.9f), sprites, "Arrow");
        arrow.color = new Color(1f, 0.4f, 0.4f, 1f);

        plkSizedSprite gauge = plkBaseSprite.AddComponent<plkSizedSprite>(At("Gauge", 0.9f, 0.9f), sprites,
                                                                          sprites.FindSpriteId("Gauge"));
        gauge.clipTopRight = new Vector2(0.6f, 1f);

        plkDimensionedSprite panel = plkBaseSprite.AddComponent<plkDimensionedSprite>(
            At("Panel", -2.2f, -1.4f), sprites, sprites.FindSpriteId("Panel"));
        panel.SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
        panel.dimensions = new Vector2(180f, 100f);

        plkDimensionedSprite frame = plkBaseSprite.AddComponent<plkDimensionedSprite>(
            At("Frame", -0.2f, -1.4f), sprites, sprites.FindSpriteId("Panel"));
        frame.SetBorder(0.25f, 0.25f, 0.25f, 0.25f);
        frame.dimensions = new Vector2(100f, 100f);
        frame.BorderOnly = true;

        plkTilingSprite tiles = plkBaseSprite.AddComponent<plkTilingSprite>(At("Tiles", 1.0f, -1.4f), sprites,
                                                                            sprites.FindSpriteId("Tile"));
        tiles.dimensions = new Vector2(120f, 100f);

        Debug.Log("Sprites built: plain " + arrow.mesh.vertexCount + ", clipped " + gauge.mesh.vertexCount +
                  ", sliced " + panel.mesh.vertexCount + "/" + panel.mesh.triangles.Length + ", border " +
                  frame.mesh.triangles.Length + ", tiled " + tiles.mesh.vertexCount + "/" +
                  tiles.mesh.triangles.Length);
        Debug.Log("Sprites loaded: badge " + badge.spriteId + " collider " +
                  (badge.GetComponent<BoxCollider>() != null) + ", counter " + counter.spriteId + " of " +
                  sprites.Count + " named " + sprites.definitions[counter.spriteId].name);
    }

    void Update()
    {
        m_Frame++;
        if (m_Frame <= 12)
            Debug.Log("Sprites f" + m_Frame + " count " + counter.spriteId);
    }
}
}
