using System;
using VornaEngine;

// Shows one whole texture as a sprite through a one-sprite collection it builds and owns.
public class plkTextureSpriteBuilder : MonoBehaviour
{
    const string DefaultSpriteName = "Sprite";
    const string ObjectPrefix = "Texture sprite collection ";
    const string NamePrefix = "Texture sprite ";

    public Texture texture;
    public plkSpriteSizeSettings sizeSettings = new plkSpriteSizeSettings();
    [NonSerialized]
    public plkSpriteCollectionData collection;
    [NonSerialized]
    public plkBaseSprite sprite;
    public plkBaseSprite.Anchor anchor = plkBaseSprite.Anchor.MiddleCenter;

    public bool HasCollection
    {
        get {
            return collection != null;
        }
    }

    public plkBaseSprite Sprite
    {
        get {
            if (sprite == null)
            {
                sprite = GetComponent<plkBaseSprite>();
                if (sprite == null)
                {
                    Debug.Log("Texture sprite '" + name + "' had no sprite; a plain one was added");
                    sprite = gameObject.AddComponent<plkSprite>();
                }
            }
            return sprite;
        }
    }

    public void Build(plkSpriteSizeSettings settings, Texture shown, plkBaseSprite.Anchor at)
    {
        DestroyCollection();
        if (shown == null)
            return;
        if (settings != null && settings != sizeSettings)
            sizeSettings.CopyFrom(settings);
        texture = shown;
        anchor = at;
        GameObject holder = new GameObject(ObjectPrefix + shown.name);
        holder.transform.localPosition = Vector3.Zero;
        holder.transform.localRotation = Quaternion.Identity;
        holder.transform.localScale = Vector3.One;
        holder.hideFlags = HideFlags.DontSave;
        Vector2 point = plkSpriteGeomBuilder.AnchorPixelOffset(at, shown.width, shown.height);
        collection = plkRuntimeCollectionBuilder.BuildCollection(
            holder, shown, sizeSettings, new Vector2(shown.width, shown.height), new[] { DefaultSpriteName },
            new[] { new Rect(0f, 0f, shown.width, shown.height) }, null, new[] { point }, new[] { false });
        if (collection == null)
        {
            DestroyImmediate(holder);
            return;
        }
        collection.displayName = NamePrefix + shown.name;
        Material material = collection.definitions[0].material;
        if (material != null)
        {
            material.name = NamePrefix + shown.name;
            material.hideFlags = HideFlags.HideInInspector | HideFlags.DontSave;
        }
        Sprite.SetSprite(collection, 0);
    }

    public void Create()
    {
        Build(sizeSettings, texture, anchor);
    }

    public void Rebuild()
    {
        DestroyCollection();
        Create();
    }

    public void Clear()
    {
        DestroyCollection();
        Renderer own = GetComponent<Renderer>();
        if (own != null)
            own.material = null;
    }

    public void DestroyCollection()
    {
        if (collection == null)
            return;
        if (collection.definitions != null && collection.definitions.Length > 0 &&
            collection.definitions[0].material != null)
            DestroyImmediate(collection.definitions[0].material);
        DestroyImmediate(collection.gameObject);
        collection = null;
    }

    void OnDestroy()
    {
        DestroyCollection();
    }
}
