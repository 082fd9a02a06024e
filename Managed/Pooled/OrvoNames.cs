namespace Orvo
{
// The framework's fixed texts: the shader properties its appearance layer records (the game's
// shaders name theirs after these) and the names of the game objects it makes.
public static class OrvoNames
{
    // Tiling in xy, offset in zw.
    public const string TilingOffset = "_TilingOffset";
    public const string Tint = "_Tint";
    // The materials' main colour.
    public const string Color = "_Color";
    public const string Fade = "_Fade";
    public const string Pulse = "_Pulse";
    // Two UV offsets: xy and zw.
    public const string UVTransform = "_UVTransform";
    public const string SecondTint = "_SecondTint";
    public static readonly string[] FloatSlots = { "_Float0", "_Float1", "_Float2", "_Float3" };
    public static readonly string[] VectorSlots = { "_Vector0", "_Vector1", "_Vector2", "_Vector3" };
    // The colour an overlay material receives.
    public const string OverlayColor = "_OverlayColor";

    public const string OverlayObject = "OrvoOverlay";
    public const string LiveHead = "OrvoLiveHead";
    public const string LiveTail = "OrvoLiveTail";
    public const string GroupUsedHead = "OrvoGroupUsedHead";
    public const string GroupUsedTail = "OrvoGroupUsedTail";
    public const string GroupFreeHead = "OrvoGroupFreeHead";
    public const string GroupFreeTail = "OrvoGroupFreeTail";
}
}
