using VornaEngine;

namespace Toolkit2DTests
{
// Sprite definitions made in code.
public static class Defs
{
    // An upright, untrimmed quad from (x0, y0) to (x1, y1) showing the whole texture, one texel a
    // unit.
    public static plkSpriteDefinition Quad(string name, float x0, float y0, float x1, float y1)
    {
        plkSpriteDefinition definition = new plkSpriteDefinition();
        definition.name = name;
        definition.positions = new[] { new Vector3(x0, y0, 0f), new Vector3(x1, y0, 0f),
                                       new Vector3(x0, y1, 0f), new Vector3(x1, y1, 0f) };
        definition.uvs =
            new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f) };
        Vector3 centre = new Vector3((x0 + x1) / 2f, (y0 + y1) / 2f, 0f);
        Vector3 size = new Vector3(x1 - x0, y1 - y0, 0f);
        definition.trimmedBounds = new[] { centre, size };
        definition.fullBounds = new[] { centre, size };
        definition.texelSize = new Vector2(1f, 1f);
        return definition;
    }

    // The same with a texel size.
    public static plkSpriteDefinition Quad(string name, float x0, float y0, float x1, float y1, float texel)
    {
        plkSpriteDefinition definition = Quad(name, x0, y0, x1, y1);
        definition.texelSize = new Vector2(texel, texel);
        return definition;
    }

    // Texture coordinates as a turned region of the atlas carries them: u up the quad, v across.
    public static plkSpriteDefinition Turned(plkSpriteDefinition definition, Vector2 lo, Vector2 hi)
    {
        definition.atlasTurn = plkAtlasTurn.TurnedB;
        definition.uvs = new[] { new Vector2(lo.x, lo.y), new Vector2(lo.x, hi.y), new Vector2(hi.x, lo.y),
                                 new Vector2(hi.x, hi.y) };
        return definition;
    }

    // A box collider of the given centre and half extents.
    public static plkSpriteDefinition WithBox(plkSpriteDefinition definition, plkPhysicsKind physics,
                                              Vector3 centre, Vector3 halfExtents)
    {
        definition.physicsKind = physics;
        definition.colliderShape = plkColliderShape.Box;
        definition.colliderPoints = new[] { centre, halfExtents };
        return definition;
    }

    public static plkSpriteDefinition WithShape(plkSpriteDefinition definition, plkPhysicsKind physics,
                                                plkColliderShape shape)
    {
        definition.physicsKind = physics;
        definition.colliderShape = shape;
        return definition;
    }

    public static plkColliderPath2D Path(params float[] xy)
    {
        plkColliderPath2D path = new plkColliderPath2D();
        path.points = new Vector2[xy.Length / 2];
        for (int i = 0; i < path.points.Length; i++)
            path.points[i] = new Vector2(xy[2 * i], xy[2 * i + 1]);
        return path;
    }
}
}
