using System;
using System.Collections.Generic;
using VornaEngine;

// The source description collection tools build a collection's data from: source sprites, size
// settings, platform variants and the collection-wide settings. Nothing builds from it while
// the game runs; Upgrade brings an old stored form to the current version.
public class plkSpriteCollectionSource : MonoBehaviour
{
    public const int CurrentVersion = 4;

    public Texture[] legacyTextures;
    public List<plkPlatformEntry> platforms = new List<plkPlatformEntry>();
    public plkSpriteSource[] spriteSources;
    public plkSpriteSizeSettings sizeSettings = plkSpriteSizeSettings.HundredPixelsPerUnit;
    public bool legacyOnePixelPerUnit;
    public int legacyTargetHeight = 640;
    public float legacyOrthoSize = 10f;
    public bool oldModeFlag;
    public int mode = 1;
    public bool modeSet;
    public int version;
    // Collection-wide settings the tools read.
    public string assetName = "";
    public TextAsset[] sheetTexts = new TextAsset[0];
    public List<plkSourceEntry> linkedAssets = new List<plkSourceEntry>();
    public int maxTextureWidth = 2048;
    public int maxTextureHeight = 2048;
    public int forcedTextureSize = 2048;
    public bool allowMultipleAtlases = true;
    public int padAmount = 1;
    public int atlasFormat = 1;
    public float globalScale = 1f;
    public float globalTextureRescale = 1f;
    public float physicsDepth = 0.1f;
    public float physicsScale = 1f;
    public int defaultSpriteIndex = -1;
    public bool removeDuplicates = true;

    public Texture[] LegacyTextures
    {
        get {
            return legacyTextures;
        }
        set {
            legacyTextures = value;
        }
    }

    public bool HasPlatforms
    {
        get {
            return platforms != null && platforms.Count > 1;
        }
    }

    public void Upgrade()
    {
        if (version == CurrentVersion)
            return;
        Debug.Log("Sprite collection source '" + name + "' upgraded from version " + version);
        if (version == 0)
        {
            mode = oldModeFlag ? 0 : 1;
            modeSet = true;
        }
        if (version < 3)
        {
            if (legacyTextures != null && spriteSources != null &&
                legacyTextures.Length == spriteSources.Length)
            {
                for (int i = 0; i < spriteSources.Length; i++)
                {
                    if (spriteSources[i] != null)
                        spriteSources[i].texture = legacyTextures[i];
                }
            }
            legacyTextures = null;
        }
        if (version < 4)
        {
            if (sizeSettings == null)
                sizeSettings = new plkSpriteSizeSettings();
            sizeSettings.CopyFromOldSettings(legacyOnePixelPerUnit, legacyOrthoSize, legacyTargetHeight);
        }
        version = CurrentVersion;
    }
}
