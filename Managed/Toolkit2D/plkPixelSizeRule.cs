// Which fields of plkSpriteSizeSettings decide how big a texture pixel is.
public enum plkPixelSizeRule
{
    ByOrthoSize = 0,
    ByPixelsPerUnit = 1,
}
