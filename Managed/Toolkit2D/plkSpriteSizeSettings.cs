using System;

// How big one texture pixel is in world units: 1 / pixelsPerUnit, or 2 * orthoSize / height.
[Serializable]
public class plkSpriteSizeSettings
{
    public plkPixelSizeRule sizeRule = plkPixelSizeRule.ByPixelsPerUnit;
    public float orthoSize = 10f;
    public float pixelsPerUnit = 100f;
    public float width = 960f;
    public float height = 640f;

    public static plkSpriteSizeSettings ForOrthoSize(float orthoSize, float targetHeight)
    {
        return ForOrthoSize(orthoSize, targetHeight, targetHeight);
    }

    public static plkSpriteSizeSettings ForOrthoSize(float orthoSize, float width, float height)
    {
        plkSpriteSizeSettings made = new plkSpriteSizeSettings();
        made.sizeRule = plkPixelSizeRule.ByOrthoSize;
        made.orthoSize = orthoSize;
        made.width = width;
        made.height = height;
        return made;
    }

    public static plkSpriteSizeSettings ForPixelsPerUnit(float pixelsPerUnit)
    {
        plkSpriteSizeSettings made = new plkSpriteSizeSettings();
        made.sizeRule = plkPixelSizeRule.ByPixelsPerUnit;
        made.pixelsPerUnit = pixelsPerUnit;
        return made;
    }

    public static plkSpriteSizeSettings OnePixelPerUnit
    {
        get {
            return ForPixelsPerUnit(1f);
        }
    }

    public static plkSpriteSizeSettings HundredPixelsPerUnit
    {
        get {
            return ForPixelsPerUnit(100f);
        }
    }

    // The settings under which sprites show one texture pixel per design pixel of the camera.
    public static plkSpriteSizeSettings ForCamera(plkCamera camera)
    {
        plkSpriteSizeSettings made = new plkSpriteSizeSettings();
        if (camera == null)
            return made;
        plkProjectionSettings s = camera.settingsSource.projectionSettings;
        if (s.mode == plkProjectionSettings.Orthographic &&
            s.sizing == plkProjectionSettings.SizingPixelsPerUnit)
        {
            made.sizeRule = plkPixelSizeRule.ByPixelsPerUnit;
            made.pixelsPerUnit = s.pixelsPerUnit;
        }
        else if (s.mode == plkProjectionSettings.Orthographic &&
                 s.sizing == plkProjectionSettings.SizingOrthoSize)
        {
            made.sizeRule = plkPixelSizeRule.ByOrthoSize;
            made.orthoSize = s.orthoSize;
            made.height = camera.designHeight;
        }
        else if (s.mode == plkProjectionSettings.Perspective)
        {
            made.sizeRule = plkPixelSizeRule.ByPixelsPerUnit;
            made.pixelsPerUnit = 100f;
        }
        return made;
    }

    public void CopyFrom(plkSpriteSizeSettings other)
    {
        sizeRule = other.sizeRule;
        orthoSize = other.orthoSize;
        pixelsPerUnit = other.pixelsPerUnit;
        width = other.width;
        height = other.height;
    }

    public void CopyFromOldSettings(bool onePixelPerUnit, float oldOrthoSize, float targetHeight)
    {
        if (onePixelPerUnit)
        {
            sizeRule = plkPixelSizeRule.ByPixelsPerUnit;
            pixelsPerUnit = 1f;
            return;
        }
        sizeRule = plkPixelSizeRule.ByOrthoSize;
        orthoSize = oldOrthoSize;
        height = targetHeight;
    }

    public bool Equals(plkSpriteSizeSettings other)
    {
        return other != null && sizeRule == other.sizeRule && orthoSize == other.orthoSize &&
               pixelsPerUnit == other.pixelsPerUnit && width == other.width && height == other.height;
    }

    public float EffectiveOrthoSize
    {
        get {
            return sizeRule == plkPixelSizeRule.ByPixelsPerUnit ? 0.5f : orthoSize;
        }
    }

    public float EffectiveHeight
    {
        get {
            return sizeRule == plkPixelSizeRule.ByPixelsPerUnit ? pixelsPerUnit : height;
        }
    }
}
