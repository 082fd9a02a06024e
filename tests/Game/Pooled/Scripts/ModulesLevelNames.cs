// Names in the modules level that its builder (Level/modules-level.py reads this file), its
// timelines and its probe share.
public static class ModulesLevelNames
{
    // The probe; timelines call its Report by plug-in message.
    public const string Probe = "Probe";
    public const string MainCamera = "Main Camera";
    public const string OrbitTarget = "OrbitTarget";
    public const string FlyCamera = "FlyCamera";
    public const string TapCamera = "TapCamera";
    public const string TapPivot = "TapPivot";
    public const string Wall = "Wall";

    public const string MoveStick = "MoveStick";
    public const string LookStick = "LookStick";
    public const string JumpButton = "JumpButton";
    public const string TwinWalker = "TwinWalker";
    public const string TiltWalker = "TiltWalker";
    public const string PivotWalker = "PivotWalker";
    public const string LaneWalker = "LaneWalker";
    public const string TapWalker = "TapWalker";

    // Effect modules the timelines call by name (highlight, hit) and the shield's falling ball.
    public const string Hover = "Hover";
    public const string Attacher = "Attacher";
    public const string Shake = "Shake";
    public const string Shield = "Shield";
    public const string Ball = "Ball";

    public const string Spawner = "Spawner";
    public const string Spawned = "Spawned";
    public const string Expiring = "Expiring";
    public const string Detacher = "Detacher";
    public const string DetachedChild = "DetachedChild";
    public const string Lamp = "Lamp";
    public const string Placer = "Placer";
    public const string PlaceMarker = "PlaceMarker";
    public const string PlacerCaption = "PlacerCaption";

    public const string PinnedBadge = "PinnedBadge";
    public const string LaneShadow = "LaneShadow";
}
