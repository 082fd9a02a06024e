using System;
using VornaEngine;

// A texture cut into sprites by a grid, as a collection source.
[Serializable]
public class plkSheetSource
{
    const string NoTextureName = "(no texture)";

    public Texture texture;
    public int tilesX;
    public int tilesY;
    public int spacingX;
    public int anchor = 4;
    public int spacingY;
    public Vector3 scale = Vector3.One;
    public bool additive;
    public int offsetX;
    public int offsetY;
    public int tileWidth;
    public int tileHeight;
    public int padding;
    public int colliderShape;
    public int pad;
    public int filterMode;
    public int compression;

    public string DisplayName
    {
        get {
            return texture != null ? texture.name : NoTextureName;
        }
    }

    public void CopyFrom(plkSheetSource other)
    {
        texture = other.texture;
        tilesX = other.tilesX;
        tilesY = other.tilesY;
        spacingX = other.spacingX;
        anchor = other.anchor;
        spacingY = other.spacingY;
        scale = other.scale;
        additive = other.additive;
        offsetX = other.offsetX;
        offsetY = other.offsetY;
        tileWidth = other.tileWidth;
        tileHeight = other.tileHeight;
        padding = other.padding;
        colliderShape = other.colliderShape;
        pad = other.pad;
        filterMode = other.filterMode;
        compression = other.compression;
    }

    public bool Equals(plkSheetSource other)
    {
        return other != null && ReferenceEquals(texture, other.texture) && tilesX == other.tilesX &&
               tilesY == other.tilesY && spacingX == other.spacingX && anchor == other.anchor &&
               spacingY == other.spacingY && scale == other.scale && additive == other.additive &&
               offsetX == other.offsetX && offsetY == other.offsetY && tileWidth == other.tileWidth &&
               tileHeight == other.tileHeight && padding == other.padding &&
               colliderShape == other.colliderShape && pad == other.pad && filterMode == other.filterMode &&
               compression == other.compression;
    }
}
