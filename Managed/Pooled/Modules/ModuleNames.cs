// Fixed names the modules and their scenes share.
public static class ModuleNames
{
    // The object whose position the walkers start at; none: they stay where they were placed.
    public const string SpawnPoint = "PlayerSpawn";
    // The message that ends play for a walker (its sticks go, the component stops).
    public const string EndPlay = "EndPlay";

    // Input axes of the camera rigs (the engine's default input settings).
    public const string LookHorizontalAxis = "Mouse X";
    public const string LookVerticalAxis = "Mouse Y";
    public const string ZoomAxis = "Mouse ScrollWheel";
    public const string ForwardAxis = "Vertical";
    public const string SidewaysAxis = "Horizontal";

    // Shader properties of the material effects.
    public const string TextureA = "_MainTex";
    public const string TextureB = "_DetailTex";
    public const string FloatP = "_Intensity";
    public const string FloatQ = "_Cutoff";
    public const string TintColor = "_TintColor";

    // The prefab placer's caption and the tags of the prefabs it lifts above the hit point.
    public const string CaptionSeparator = ": ";
    public static readonly string[] HighTags = { "PlaceHigh", "PlaceTall", "PlaceTower" };
    public const string LowTag = "PlaceLow";
}
