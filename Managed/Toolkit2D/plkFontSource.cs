using System;
using Object = VornaEngine.Object;

// A bitmap font as a collection source: its description, atlas, material and the baked font.
[Serializable]
public class plkFontSource
{
    const string MissingName = "(incomplete font)";
    const string NoFontSuffix = " (no font data)";

    public Object description;
    public Object atlas;
    public Object fontData;
    public Object material;
    public Object gradient;
    public bool active;
    public bool useGradient;
    public bool flipTextureY;
    public int charPadding;
    public int gradientBands;
    public bool useFullTexture;
    public int textureScale = 1;

    public bool IsValid
    {
        get {
            return active && description != null && atlas != null && fontData != null && material != null;
        }
    }

    public string DisplayName
    {
        get {
            if (description == null || atlas == null)
                return MissingName;
            if (fontData == null)
                return description.name + NoFontSuffix;
            return description.name;
        }
    }

    public void CopyFrom(plkFontSource other)
    {
        description = other.description;
        atlas = other.atlas;
        fontData = other.fontData;
        material = other.material;
        gradient = other.gradient;
        active = other.active;
        useGradient = other.useGradient;
        flipTextureY = other.flipTextureY;
        charPadding = other.charPadding;
        gradientBands = other.gradientBands;
        useFullTexture = other.useFullTexture;
        textureScale = other.textureScale;
    }
}
