using System;
using System.Collections.Generic;
using VornaEngine;
using Object = VornaEngine.Object;

// A bitmap font: glyphs by character code (a dense array, or sparse lists for large code sets),
// kerning pairs, metrics and the material of its atlas. Code 0 stands in for missing characters.
public class plkFontData : MonoBehaviour
{
    public plkFontChar[] glyphs = new plkFontChar[0];
    public List<int> sparseCodes = new List<int>();
    public List<plkFontChar> sparseGlyphs = new List<plkFontChar>();
    public string[] variantPlatforms = new string[0];
    public string[] variantKeys = new string[0];
    [NonSerialized]
    public plkFontData effectiveFont;
    public plkSpriteCollectionData materialSource;
    [NonSerialized]
    public Dictionary<int, plkFontChar> glyphMap;
    public plkKerningPair[] kerningPairs = new plkKerningPair[0];
    public Material atlasMaterial;
    [NonSerialized]
    public Material activeMaterial;
    // Stored with the font; nothing at run time reads them.
    public Object sourceAsset;
    public int dataVersion;
    public float lineAdvance;
    public bool hasVariants;
    public bool sourceIsEditable;
    public bool usesMaterialCopy;
    public bool channelPacked;
    public bool premultiplyColors;
    public bool usesGlyphMap;
    public int sourceStamp;
    public bool hasGradientTexture;
    public int gradientBands = 1;
    public Vector2 texelSize;
    // A material missing from the font's collection is reported once, not on every commit.
    [NonSerialized]
    bool m_ReportedMissingMaterial;
    // Glyphs whose numbers are not finite are replaced once, on first use, with one error.
    [NonSerialized]
    bool m_GlyphsChecked;
    public float pixelScale = 1f;
    public float cameraPixelScale = 1f;

    // The variant for the active platform or this font, with its material prepared. A variant
    // that cannot be found leaves the font its own effective font, with one error.
    public plkFontData EffectiveFont
    {
        get {
            if (effectiveFont == null || effectiveFont.activeMaterial == null)
            {
                if (effectiveFont == null)
                    effectiveFont = hasVariants ? LoadVariant() : this;
                effectiveFont.PrepareMaterial();
            }
            return effectiveFont;
        }
    }

    plkFontData LoadVariant()
    {
        string key = null;
        if (variantKeys != null && variantKeys.Length > 0)
        {
            string platform = plkToolkitSettings.ActivePlatform;
            if (variantPlatforms != null)
            {
                for (int i = 0; i < variantPlatforms.Length && i < variantKeys.Length; i++)
                {
                    if (string.Equals(variantPlatforms[i], platform, StringComparison.Ordinal))
                    {
                        key = variantKeys[i];
                        break;
                    }
                }
            }
            if (string.IsNullOrEmpty(key))
                key = variantKeys[0];
        }
        plkFontData variant = null;
        if (!string.IsNullOrEmpty(key))
            variant = plkToolkitSettings.LoadByKey(key, typeof(plkFontData)) as plkFontData;
        if (variant != null)
            return variant;
        Debug.LogError("Font '" + name + "': " +
                       (string.IsNullOrEmpty(key) ? "it has variants but no variant keys"
                                                  : "no variant is stored under the key '" + key + "'") +
                       "; it draws with its own glyphs");
        return this;
    }

    public void PrepareMaterial()
    {
        if (!usesMaterialCopy)
        {
            activeMaterial = atlasMaterial;
            return;
        }
        if (materialSource != null)
        {
            plkSpriteCollectionData data = materialSource.EffectiveData;
            if (data.materials != null && data.activeMaterials != null)
            {
                for (int i = 0; i < data.materials.Length && i < data.activeMaterials.Length; i++)
                {
                    if (data.materials[i] == atlasMaterial)
                    {
                        activeMaterial = data.activeMaterials[i];
                        return;
                    }
                }
            }
            if (!m_ReportedMissingMaterial)
                Debug.LogError("Font '" + name +
                               "': its material is not one of the materials of the sprite collection '" +
                               data.CollectionName + "'");
            m_ReportedMissingMaterial = true;
            return;
        }
        if (atlasMaterial == null)
            return;
        activeMaterial = (Material)Instantiate(atlasMaterial);
        activeMaterial.hideFlags = HideFlags.DontSave;
    }

    public void ForgetVariant()
    {
        if (hasVariants && effectiveFont != null && effectiveFont != this)
            effectiveFont = null;
        activeMaterial = null;
    }

    public void ReleaseMaterialCopy()
    {
        if (usesMaterialCopy && materialSource == null && activeMaterial != null)
        {
            DestroyImmediate(activeMaterial);
            activeMaterial = null;
        }
    }

    public void BuildGlyphMap()
    {
        if (!usesGlyphMap || glyphMap != null)
            return;
        int count = sparseCodes == null ? 0 : sparseCodes.Count;
        glyphMap = new Dictionary<int, plkFontChar>(count);
        for (int i = 0; i < count; i++)
        {
            if (sparseGlyphs != null && i < sparseGlyphs.Count)
                glyphMap[sparseCodes[i]] = sparseGlyphs[i];
        }
    }

    public void StoreGlyphMap(Dictionary<int, plkFontChar> map)
    {
        sparseCodes = new List<int>(map.Count);
        sparseGlyphs = new List<plkFontChar>(map.Count);
        foreach (KeyValuePair<int, plkFontChar> entry in map)
        {
            sparseCodes.Add(entry.Key);
            sparseGlyphs.Add(entry.Value);
        }
    }

    // The glyph of the code, else that of code 0; null only for a font without code 0.
    public plkFontChar GlyphFor(int code)
    {
        if (!m_GlyphsChecked)
            CheckGlyphs();
        if (usesGlyphMap)
        {
            if (glyphMap == null)
                BuildGlyphMap();
            plkFontChar found;
            if (glyphMap.TryGetValue(code, out found))
                return found;
            glyphMap.TryGetValue(0, out found);
            return found;
        }
        if (glyphs == null || glyphs.Length == 0)
            return null;
        if (code < 0 || code >= glyphs.Length)
            code = 0;
        return glyphs[code];
    }

    // A glyph with a corner, UV or advance that is not finite would put vertices nowhere: it is
    // drawn as the glyph of code 0 (as a missing character is), or as nothing when that one is
    // broken too. One error names the font, the first such code and how many there are.
    void CheckGlyphs()
    {
        m_GlyphsChecked = true;
        int broken = 0;
        int firstCode = 0;
        plkFontChar stand = null;
        if (glyphs != null)
        {
            if (glyphs.Length > 0 && IsFinite(glyphs[0]))
                stand = glyphs[0];
            for (int i = 0; i < glyphs.Length; i++)
            {
                if (IsFinite(glyphs[i]))
                    continue;
                if (broken++ == 0)
                    firstCode = i;
                glyphs[i] = stand ?? EmptyGlyph();
            }
        }
        if (sparseGlyphs != null && sparseCodes != null)
        {
            plkFontChar sparseStand = null;
            for (int i = 0; i < sparseGlyphs.Count && i < sparseCodes.Count; i++)
                if (sparseCodes[i] == 0 && IsFinite(sparseGlyphs[i]))
                    sparseStand = sparseGlyphs[i];
            for (int i = 0; i < sparseGlyphs.Count && i < sparseCodes.Count; i++)
            {
                if (IsFinite(sparseGlyphs[i]))
                    continue;
                if (broken++ == 0)
                    firstCode = sparseCodes[i];
                sparseGlyphs[i] = sparseStand ?? EmptyGlyph();
            }
        }
        if (broken == 0)
            return;
        glyphMap = null;
        Debug.LogError("Font '" + name + "': the glyph of code " + firstCode +
                       " has a corner, UV or advance that is not a finite number (" + broken +
                       (broken == 1 ? " glyph" : " glyphs") + " in all); each draws as the glyph of code 0");
    }

    // Null counts as finite: a missing entry is looked up as before.
    static bool IsFinite(plkFontChar glyph)
    {
        if (glyph == null)
            return true;
        if (!IsFinite(glyph.corner0) || !IsFinite(glyph.corner1) || !IsFinite(glyph.uvCorner0) ||
            !IsFinite(glyph.uvCorner1) || !IsFinite(glyph.penAdvance))
            return false;
        if (glyph.gradientUvs != null)
            foreach (Vector2 uv in glyph.gradientUvs)
                if (!IsFinite(uv.x) || !IsFinite(uv.y))
                    return false;
        return true;
    }

    static bool IsFinite(Vector3 value)
    {
        return IsFinite(value.x) && IsFinite(value.y) && IsFinite(value.z);
    }

    static bool IsFinite(float value)
    {
        return !float.IsNaN(value) && !float.IsInfinity(value);
    }

    static plkFontChar EmptyGlyph()
    {
        plkFontChar glyph = new plkFontChar();
        glyph.gradientUvs = new Vector2[4];
        return glyph;
    }

    // The first pair of the two codes, else 0.
    public float KerningOffset(int first, int second)
    {
        if (kerningPairs == null)
            return 0f;
        for (int i = 0; i < kerningPairs.Length; i++)
        {
            plkKerningPair pair = kerningPairs[i];
            if (pair != null && pair.first == first && pair.second == second)
                return pair.offset;
        }
        return 0f;
    }
}
