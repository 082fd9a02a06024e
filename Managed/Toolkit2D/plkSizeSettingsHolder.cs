using VornaEngine;

// A stored carrier of size settings that converts its older one-pixel-per-unit or ortho-size
// form; readers run UpgradeData first.
public class plkSizeSettingsHolder : MonoBehaviour
{
    public const int CurrentDataVersion = 1;

    public plkSpriteSizeSettings sizeSettings = plkSpriteSizeSettings.HundredPixelsPerUnit;
    public bool legacyOnePixelPerUnit;
    public int legacyTargetHeight = 640;
    public float legacyOrthoSize = 1f;
    // Stored with the holder; nothing at run time reads it.
    public int storedSetting = 1;
    public int dataVersion;

    public void UpgradeData()
    {
        if (dataVersion >= CurrentDataVersion)
            return;
        Debug.Log("Size settings of '" + name + "' upgraded from data version " + dataVersion);
        if (dataVersion == 0)
        {
            if (sizeSettings == null)
                sizeSettings = new plkSpriteSizeSettings();
            sizeSettings.CopyFromOldSettings(legacyOnePixelPerUnit, legacyOrthoSize, legacyTargetHeight);
        }
        dataVersion = CurrentDataVersion;
    }
}
