// The toolkit's fixed texts: the sprite shaders' names, the resources paths of the settings and
// of keyed assets, and the default platform scales. The sprite sheets' tool checks its sheets
// against this file, so a shader, a sprite or a path named here and in a sheet stays one name.
public static class ToolkitNames
{
    // The sprite shaders: straight alpha, and the one for collections that premultiply.
    public const string SpriteShader = "Toolkit2D/Sprite";
    public const string SpriteShaderPremultiplied = "Toolkit2D/Sprite Premultiplied";

    // Resources paths: the settings asset, and the prefix of assets stored under a key.
    public const string SettingsPath = "toolkit2d/settings";
    public const string KeyedAssetPrefix = "toolkit2d/keyed/";

    // The default platform scales' names.
    public const string Scale1x = "1x";
    public const string Scale2x = "2x";
    public const string Scale4x = "4x";
}
