using System;
using VornaEngine;
using Object = VornaEngine.Object;

// The toolkit's one settings asset in the resources folder: named platform scales and a table
// of assets that load by name. Platform variants of fonts and collections load through it.
public class plkToolkitSettings : ScriptableObject
{
    public plkPlatformScale[] platformScales = {
        new plkPlatformScale(GameNames.PlatformScale1x, 1f),
        new plkPlatformScale(GameNames.PlatformScale2x, 2f),
        new plkPlatformScale(GameNames.PlatformScale4x, 4f),
    };
    public plkResourceEntry[] resourceTable = new plkResourceEntry[0];

    static plkToolkitSettings s_Shared;
    static string s_ActivePlatform = "";

    // Loaded, else made with the defaults; it survives level loads.
    public static plkToolkitSettings Shared
    {
        get {
            if (s_Shared == null)
            {
                s_Shared = LoadStored();
                if (s_Shared == null)
                    s_Shared = (plkToolkitSettings)CreateInstance(typeof(plkToolkitSettings));
                DontDestroyOnLoad(s_Shared);
            }
            return s_Shared;
        }
    }

    // The shared instance, or the stored one; never made here, so it may be null. A stored one
    // found here is not adopted, so that Shared still marks it to survive level loads.
    public static plkToolkitSettings SharedIfPresent
    {
        get {
            return s_Shared != null ? s_Shared : LoadStored();
        }
    }

    // Selects the platform variants of fonts and collections; nothing in the toolkit sets it.
    public static string ActivePlatform
    {
        get {
            return s_ActivePlatform;
        }
        set {
            if (s_ActivePlatform != value)
                s_ActivePlatform = value;
        }
    }

    static plkToolkitSettings LoadStored()
    {
        return Resources.Load(GameNames.ToolkitSettingsPath, typeof(plkToolkitSettings))
            as plkToolkitSettings;
    }

    public static plkPlatformScale FindPlatformScale(string name)
    {
        plkToolkitSettings settings = SharedIfPresent;
        if (settings == null || settings.platformScales == null)
            return null;
        foreach (plkPlatformScale entry in settings.platformScales)
        {
            if (entry != null && entry.name == name)
                return entry;
        }
        return null;
    }

    // The payload stored under the key when it is of the wanted type; else null, quietly.
    public Object LoadByKeyOnInstance(string key, Type wanted)
    {
        if (key == null || wanted == null)
            return null;
        plkKeyedAsset asset =
            Resources.Load(GameNames.ToolkitKeyedAssetPrefix + key, typeof(plkKeyedAsset)) as plkKeyedAsset;
        if (asset == null)
            return null;
        Object payload = asset.payload;
        return payload != null && wanted.IsInstanceOfType(payload) ? payload : null;
    }

    // The first entry of that name decides; a name not in the table reads no resource.
    public Object LoadByNameOnInstance(string name, Type wanted)
    {
        if (resourceTable == null)
            return null;
        foreach (plkResourceEntry entry in resourceTable)
        {
            if (entry != null && entry.assetName == name)
                return LoadByKeyOnInstance(entry.resourceKey, wanted);
        }
        return null;
    }

    public static Object LoadByKey(string key, Type wanted)
    {
        return Shared.LoadByKeyOnInstance(key, wanted);
    }

    public static Object LoadByName(string name, Type wanted)
    {
        return Shared.LoadByNameOnInstance(name, wanted);
    }
}
