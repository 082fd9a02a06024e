using VornaEngine;

// Sizing a sprite so that one texture pixel is one design pixel of the camera that draws it, and
// making a sprite object straight from a texture region.
public abstract partial class plkBaseSprite
{
    public void MakePixelPerfect()
    {
        double s = 1;
        plkSpriteCollectionData data = collection;
        plkCamera toolkit = plkCamera.ForLayer(gameObject.layer);
        if (toolkit != null)
        {
            if (data != null && data.version < 2)
                Debug.LogError("Sprite '" + name + "': its collection '" + data.CollectionName +
                               "' is of an old version; rebuild it for pixel-exact sprites");
            float d = transform.position.z - toolkit.transform.position.z;
            s = toolkit.PixelSizeAt(d);
            if (data != null)
                s = s * data.inverseOrthoSize * data.halfDesignHeight;
        }
        else if (Camera.main != null)
        {
            Camera main = Camera.main;
            if (main.orthographic)
            {
                s = main.orthographicSize;
            }
            else
            {
                float d = transform.position.z - main.transform.position.z;
                s = plkPixelScaler.CalculateScaleForPerspectiveCamera(main.fieldOfView, d);
            }
            if (data != null)
                s *= data.inverseOrthoSize;
        }
        else
        {
            Debug.LogError("Sprite '" + name + "': no camera draws it, so it cannot be sized to its pixels");
        }
        Vector3 current = scale;
        scale = new Vector3((float)(Mathf.Sign(current.x) * s), (float)(Mathf.Sign(current.y) * s),
                            (float)(Mathf.Sign(current.z) * s));
    }

    public static GameObject CreateFromTexture<T>(Texture texture, plkSpriteSizeSettings size, Rect region,
                                                  Vector2 anchor)
        where T : plkBaseSprite
    {
        plkSpriteCollectionData built =
            plkRuntimeCollectionBuilder.BuildFromTexture(texture, size, region, anchor);
        if (built == null)
            return null;
        GameObject made = new GameObject(texture.name);
        AddComponent<T>(made, built, 0);
        return made;
    }
}
