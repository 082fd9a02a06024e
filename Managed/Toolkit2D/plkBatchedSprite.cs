using System;
using VornaEngine;

// One sprite or text of a static batch: what it draws, where it sits relative to the batch (or
// its parent record) and its sizes. Not an engine object; the batch stores it.
[Serializable]
public class plkBatchedSprite
{
    public enum Kind
    {
        Empty = 0,
        Plain = 1,
        Tiled = 2,
        Sliced = 3,
        Clipped = 4,
        Text = 5,
    }

    [Flags]
    public enum Flags
    {
        None = 0,
        WithBoxCollider = 1,
        BorderOnly = 2,
    }

    public string name = "";
    public plkSpriteCollectionData collection;
    public string wrappedText = "";
    public Kind kind = Kind.Plain;
    public int parentIndex = -1;
    public int spriteId;
    public int textIndex = -1;
    public Quaternion rotation = Quaternion.Identity;
    public Vector3 position = Vector3.Zero;
    public Vector3 localScale = Vector3.One;
    public Color color = Color.White;
    public Vector3 geometryScale = Vector3.One;
    public Vector2 bottomLeft = Vector2.Zero;
    public Vector2 topRight = Vector2.Zero;
    public Vector2 dimensions = Vector2.Zero;
    public float colliderOffsetZ;
    public float colliderExtentZ = 1f;
    public int flags;
    public plkBaseSprite.Anchor anchor = plkBaseSprite.Anchor.LowerLeft;
    public Matrix4x4 batchMatrix = Matrix4x4.Identity;
    public Vector3 boundsCenter = Vector3.Zero;
    public Vector3 boundsExtents = Vector3.Zero;

    public string WrappedText
    {
        get {
            return wrappedText;
        }
        set {
            wrappedText = value;
        }
    }

    public Vector2 BorderBottomLeft
    {
        get {
            return bottomLeft;
        }
        set {
            bottomLeft = value;
        }
    }

    public Vector2 ClipBottomLeft
    {
        get {
            return bottomLeft;
        }
        set {
            bottomLeft = value;
        }
    }

    public Vector2 BorderTopRight
    {
        get {
            return topRight;
        }
        set {
            topRight = value;
        }
    }

    public Vector2 ClipTopRight
    {
        get {
            return topRight;
        }
        set {
            topRight = value;
        }
    }

    public Vector2 Dimensions
    {
        get {
            return dimensions;
        }
        set {
            dimensions = value;
        }
    }

    public float ColliderOffsetZ
    {
        get {
            return colliderOffsetZ;
        }
        set {
            colliderOffsetZ = value;
        }
    }

    public float ColliderExtentZ
    {
        get {
            return colliderExtentZ;
        }
        set {
            colliderExtentZ = value;
        }
    }

    public Vector3 BoundsCenter
    {
        get {
            return boundsCenter;
        }
        set {
            boundsCenter = value;
        }
    }

    public Vector3 BoundsExtents
    {
        get {
            return boundsExtents;
        }
        set {
            boundsExtents = value;
        }
    }

    public bool IsDrawn
    {
        get {
            return kind != Kind.Empty;
        }
    }

    public bool CheckFlag(Flags flag)
    {
        return (flags & (int)flag) != 0;
    }

    public void SetFlag(Flags flag, bool on)
    {
        if (on)
            flags |= (int)flag;
        else
            flags &= ~(int)flag;
    }

    // An id outside the collection (bad data) finds nothing rather than reading past it.
    public plkSpriteDefinition FindDefinition()
    {
        if (collection == null || spriteId == -1)
            return null;
        plkSpriteDefinition[] definitions = collection.EffectiveData.definitions;
        if (spriteId < 0 || definitions == null || spriteId >= definitions.Length)
            return null;
        return definitions[spriteId];
    }
}
