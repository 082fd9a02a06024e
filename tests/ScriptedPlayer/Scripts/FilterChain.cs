using VornaEngine;

// What the filters of one camera's chain were given, for the filters after them to compare with.
public static class FilterChain
{
    public static RenderTexture opaqueDestination;
    public static RenderTexture firstDestination;
}
