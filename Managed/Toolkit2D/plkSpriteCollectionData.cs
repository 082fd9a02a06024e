using System;
using System.Collections.Generic;
using VornaEngine;

// A sprite collection: the definitions (the index is the sprite id), the materials and atlas
// textures they draw with, and the name lookup. Readers go through EffectiveData, which picks a
// platform variant once and prepares its materials; sprites cache what it gives.
public class plkSpriteCollectionData : MonoBehaviour
{
    public plkSpriteDefinition[] definitions = new plkSpriteDefinition[0];
    // The one material of a collection built while playing.
    public Material material;
    public Material[] materials = new Material[0];
    public Texture[] textures = new Texture[0];
    // Atlas images as PNG bytes, decoded on first use when materials are copied.
    public TextAsset[] pngImages = new TextAsset[0];
    // Per material, the image it shows; empty: every material shows image 0.
    public int[] materialImageIndex = new int[0];
    public string displayName = "";
    public string[] variantPlatforms = new string[0];
    // The resources key of each platform's variant, beside variantPlatforms.
    public string[] variantKeys = new string[0];
    public int version = 3;
    public bool materialIndicesResolved;
    public bool usesMaterialCopies;
    public bool premultiplyColors;
    public int decodedFilterMode = 1;
    public bool decodedMipMaps;
    public float inverseOrthoSize = 1f;
    public float halfDesignHeight = 1f;
    public int buildStamp;
    public bool hasVariants;
    public bool builtAtRunTime;

    // Run-time state, never stored.
    [NonSerialized]
    public Dictionary<string, int> nameIndex;
    // Null until first prepared.
    [NonSerialized]
    public Material[] activeMaterials;
    [NonSerialized]
    public Texture2D[] decodedTextures = new Texture2D[0];
    [NonSerialized]
    public plkSpriteCollectionData effectiveData;
    [NonSerialized]
    HashSet<string> m_MissingNamesReported;

    // The variant for the active platform, or this collection; its materials are prepared.
    public plkSpriteCollectionData EffectiveData
    {
        get {
            if (effectiveData == null)
                effectiveData = hasVariants ? LoadVariant() : this;
            effectiveData.PrepareMaterials();
            return effectiveData;
        }
    }

    // A variant that names no key or loads nothing leaves the collection its own data, once, so
    // a broken variant costs one error and no resource load per sprite operation.
    plkSpriteCollectionData LoadVariant()
    {
        string key = null;
        if (variantKeys != null && variantKeys.Length > 0)
        {
            string platform = plkToolkitSettings.ActivePlatform;
            if (variantPlatforms != null)
            {
                for (int i = 0; i < variantPlatforms.Length; i++)
                {
                    if (string.Equals(variantPlatforms[i], platform, StringComparison.Ordinal))
                    {
                        if (i < variantKeys.Length)
                            key = variantKeys[i];
                        break;
                    }
                }
            }
            if (string.IsNullOrEmpty(key))
                key = variantKeys[0];
        }
        plkSpriteCollectionData variant = null;
        if (!string.IsNullOrEmpty(key))
            variant =
                plkToolkitSettings.LoadByKey(key, typeof(plkSpriteCollectionData)) as plkSpriteCollectionData;
        if (variant != null)
            return variant;
        Debug.LogError("Sprite collection '" + CollectionName + "': " +
                       (string.IsNullOrEmpty(key) ? "it has variants but no variant keys"
                                                  : "no variant is stored under the key '" + key + "'") +
                       "; it draws with its own data");
        return this;
    }

    // Collections built from a texture while playing (plkRuntimeCollectionBuilder).
    public static plkSpriteCollectionData BuildFromTexture(Texture texture, plkSpriteSizeSettings size,
                                                           string[] names, Rect[] regions, Vector2[] anchors)
    {
        return plkRuntimeCollectionBuilder.BuildFromTexture(texture, size, names, regions, anchors);
    }

    public static plkSpriteCollectionData BuildFromSheetText(plkSpriteSizeSettings size, string sheet,
                                                             Texture texture)
    {
        return plkRuntimeCollectionBuilder.BuildFromSheetText(size, sheet, texture);
    }

    // The display name, else the object's name, for messages.
    public string CollectionName
    {
        get {
            return string.IsNullOrEmpty(displayName) ? name : displayName;
        }
    }

    public int Count
    {
        get {
            plkSpriteDefinition[] found = EffectiveData.definitions;
            return found == null ? 0 : found.Length;
        }
    }

    public int FindSpriteId(string spriteName, int defaultId)
    {
        plkSpriteCollectionData data = EffectiveData;
        data.BuildNameIndex();
        int id;
        if (spriteName != null && data.nameIndex.TryGetValue(spriteName, out id))
            return id;
        return defaultId;
    }

    public int FindSpriteId(string spriteName)
    {
        return FindSpriteId(spriteName, 0);
    }

    // One warning per missing name: a typo in data shows sprite 0, and says so.
    public void WarnMissingName(string spriteName)
    {
        if (m_MissingNamesReported == null)
            m_MissingNamesReported = new HashSet<string>(StringComparer.Ordinal);
        if (m_MissingNamesReported.Add(spriteName ?? ""))
            Debug.LogWarning("Sprite collection '" + CollectionName + "' has no sprite named '" + spriteName +
                             "'; sprite 0 stands in");
    }

    public plkSpriteDefinition FindDefinition(string spriteName)
    {
        int id = FindSpriteId(spriteName, -1);
        return id == -1 ? null : EffectiveData.definitions[id];
    }

    public bool IsUsedId(int id)
    {
        plkSpriteDefinition[] found = EffectiveData.definitions;
        return id >= 0 && found != null && id < found.Length && found[id] != null && found[id].InUse;
    }

    public plkSpriteDefinition FirstUsedDefinition
    {
        get {
            int index = FirstUsedIndex;
            return index < 0 ? null : EffectiveData.definitions[index];
        }
    }

    public int FirstUsedIndex
    {
        get {
            plkSpriteDefinition[] found = EffectiveData.definitions;
            for (int i = 0; found != null && i < found.Length; i++)
            {
                if (found[i] != null && found[i].InUse)
                    return i;
            }
            return -1;
        }
    }

    // Every name with its id, empty slots included; a repeated name keeps its highest id.
    public void BuildNameIndex()
    {
        if (nameIndex != null)
            return;
        int count = definitions == null ? 0 : definitions.Length;
        nameIndex = new Dictionary<string, int>(count, StringComparer.Ordinal);
        for (int i = 0; i < count; i++)
        {
            if (definitions[i] != null && definitions[i].name != null)
                nameIndex[definitions[i].name] = i;
        }
    }

    // Each definition's materialIndex from its material: a repeated material maps to its last
    // index, a missing one to the first material there is.
    public void ResolveMaterialIndices()
    {
        plkSpriteCollectionData data = EffectiveData;
        if (data.materialIndicesResolved)
            return;
        Material[] list = data.materials ?? new Material[0];
        Dictionary<Material, int> indexOf = new Dictionary<Material, int>();
        int first = -1;
        for (int i = 0; i < list.Length; i++)
        {
            if (list[i] == null)
                continue;
            if (first < 0)
                first = i;
            indexOf[list[i]] = i;
        }
        if (first < 0)
        {
            Debug.LogError("Sprite collection '" + data.CollectionName + "' has no material to draw with");
            return;
        }
        foreach (plkSpriteDefinition definition in data.definitions ?? new plkSpriteDefinition[0])
        {
            if (definition == null)
                continue;
            int index;
            definition.materialIndex =
                definition.material != null && indexOf.TryGetValue(definition.material, out index) ? index
                                                                                                   : first;
        }
        data.materialIndicesResolved = true;
    }

    // Once: the materials sprites draw with (clones with their decoded atlases, or the authored
    // ones), and each definition's. Indices that point past the data are reported here, when the
    // collection is first used, and leave the definition without a material.
    public void PrepareMaterials()
    {
        if (activeMaterials != null)
            return;
        if (definitions == null)
            definitions = new plkSpriteDefinition[0];
        if (materials == null)
            materials = new Material[0];
        foreach (plkSpriteDefinition definition in definitions)
        {
            if (definition != null)
                definition.FillMissingArrays();
        }
        activeMaterials = new Material[materials.Length];
        if (!usesMaterialCopies)
        {
            for (int i = 0; i < materials.Length; i++)
                activeMaterials[i] = materials[i];
            foreach (plkSpriteDefinition definition in definitions)
            {
                if (definition != null)
                    definition.activeMaterial = definition.material;
            }
            return;
        }
        bool decoded = pngImages != null && pngImages.Length > 0;
        if (decoded)
        {
            decodedTextures = new Texture2D[pngImages.Length];
            for (int i = 0; i < pngImages.Length; i++)
                decodedTextures[i] = DecodeImage(i);
        }
        for (int i = 0; i < materials.Length; i++)
        {
            Material clone = materials[i] != null ? Instantiate(materials[i]) as Material : null;
            activeMaterials[i] = clone;
            if (clone == null)
                continue;
            clone.hideFlags = HideFlags.DontSave;
            if (decoded)
                clone.SetMainTexture(ImageOfMaterial(i));
        }
        for (int i = 0; i < definitions.Length; i++)
        {
            plkSpriteDefinition definition = definitions[i];
            if (definition == null)
                continue;
            int index = definition.materialIndex;
            if (index >= 0 && index < activeMaterials.Length)
            {
                definition.activeMaterial = activeMaterials[index];
                continue;
            }
            definition.activeMaterial = null;
            Debug.LogError("Sprite collection '" + CollectionName + "': sprite " + i + " names material " +
                           index + " of " + activeMaterials.Length);
        }
    }

    // The engine shows bytes it cannot decode as its error image and warns naming the texture,
    // so the texture is named after the collection and the image; bytes that are no PNG or JPEG
    // at all are reported here.
    Texture2D DecodeImage(int index)
    {
        Texture2D texture = new Texture2D(4, 4, TextureFormat.ARGB32, decodedMipMaps);
        texture.name = CollectionName + " image " + index;
        TextAsset image = pngImages[index];
        byte[] bytes = image != null ? image.bytes : null;
        if (!IsImageData(bytes) || !texture.LoadImage(bytes))
            Debug.LogError("Sprite collection '" + CollectionName + "': image " + index +
                           " is not a PNG or JPEG image");
        texture.filterMode = (FilterMode)decodedFilterMode;
        texture.Apply(decodedMipMaps, true);
        return texture;
    }

    static readonly byte[] s_PngSignature = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };

    static bool IsImageData(byte[] bytes)
    {
        if (bytes == null || bytes.Length < s_PngSignature.Length)
            return false;
        if (bytes[0] == 0xFF && bytes[1] == 0xD8)
            return true;
        for (int i = 0; i < s_PngSignature.Length; i++)
        {
            if (bytes[i] != s_PngSignature[i])
                return false;
        }
        return true;
    }

    Texture2D ImageOfMaterial(int materialIndex)
    {
        int image = 0;
        if (materialImageIndex != null && materialImageIndex.Length > 0)
        {
            if (materialIndex >= materialImageIndex.Length)
            {
                Debug.LogError("Sprite collection '" + CollectionName + "': material " + materialIndex +
                               " has no image index");
                return null;
            }
            image = materialImageIndex[materialIndex];
        }
        if (image >= 0 && image < decodedTextures.Length)
            return decodedTextures[image];
        Debug.LogError("Sprite collection '" + CollectionName + "': material " + materialIndex +
                       " names image " + image + " of " + decodedTextures.Length);
        return null;
    }

    // A variant's and this collection's decoded textures and material copies go, and the next
    // EffectiveData picks and prepares again.
    public void ForgetEffectiveData()
    {
        if (effectiveData != null && effectiveData != this)
            effectiveData.ReleasePrepared();
        ReleasePrepared();
        effectiveData = null;
    }

    // Copies are this collection's to destroy; so are the textures it decoded.
    void ReleasePrepared()
    {
        if (usesMaterialCopies && activeMaterials != null)
        {
            foreach (Material copy in activeMaterials)
            {
                if (copy != null)
                    DestroyImmediate(copy);
            }
        }
        DestroyDecodedTextures();
        activeMaterials = null;
    }

    public void DestroyDecodedTextures()
    {
        if (decodedTextures != null)
        {
            foreach (Texture2D texture in decodedTextures)
            {
                if (texture != null)
                    DestroyImmediate(texture);
            }
        }
        decodedTextures = new Texture2D[0];
    }

    public void UnloadSourceTextures()
    {
        plkSpriteCollectionData data = EffectiveData;
        if (data.textures != null)
        {
            foreach (Texture texture in data.textures)
            {
                if (texture != null)
                    Resources.UnloadAsset(texture);
            }
        }
        data.DestroyDecodedTextures();
    }

    public bool BuiltAtRunTime
    {
        get {
            return builtAtRunTime;
        }
        set {
            builtAtRunTime = value;
        }
    }

    void OnDestroy()
    {
        if (builtAtRunTime && materials != null)
        {
            foreach (Material owned in materials)
            {
                if (owned != null)
                    DestroyImmediate(owned);
            }
        }
        ForgetEffectiveData();
    }
}
