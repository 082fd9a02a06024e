using System;
using VornaEngine;

// How a toolkit camera projects: orthographic by pixels per unit or by orthographic size, or
// perspective by field of view.
[Serializable]
public class plkProjectionSettings
{
    public const int Orthographic = 0;
    public const int Perspective = 1;
    public const int OriginBottomLeft = 0;
    public const int OriginCenter = 1;
    public const int SizingPixelsPerUnit = 0;
    public const int SizingOrthoSize = 1;

    public int mode = Orthographic;
    public float orthoSize = 10f;
    public float pixelsPerUnit = 100f;
    public int origin = OriginCenter;
    public int sizing = SizingPixelsPerUnit;
    public int transparencySortMode;
    public float fieldOfView = 60f;
    public Rect viewportRect = new Rect(0f, 0f, 1f, 1f);
}
