using System;
using VornaEngine;

// Which screens a rule takes (an exact resolution, an aspect ratio or any) and how it scales
// and places the design area on them.
[Serializable]
public class plkScreenRule
{
    public const int MatchResolution = 0;
    public const int MatchAspect = 1;
    public const int MatchAny = 2;

    public const int ManualScale = 0;
    public const int MatchWidth = 1;
    public const int MatchHeight = 2;
    public const int FitInside = 3;
    public const int Stretch = 4;
    public const int FitInsideSnapped = 5;
    public const int NoScale = 6;
    public const int FillOutside = 7;

    public const int PlaceConstant = 0;
    public const int PlaceCenter = 1;

    public string name;
    public int matchKind = MatchResolution;
    public int width;
    public int height;
    public float aspectWide = 4f;
    public float aspectHigh = 3f;
    public float fixedScale = 1f;
    public Vector2 pixelOffset = Vector2.Zero;
    public int scaleRule = ManualScale;
    public int placement = PlaceConstant;

    public static plkScreenRule CatchAllRule()
    {
        plkScreenRule rule = new plkScreenRule();
        rule.name = GameNames.CatchAllScreenRule;
        rule.matchKind = MatchAny;
        rule.scaleRule = FitInside;
        rule.placement = PlaceCenter;
        return rule;
    }

    public bool Accepts(int screenWidth, int screenHeight)
    {
        switch (matchKind)
        {
        case MatchResolution:
            return screenWidth == width && screenHeight == height;
        case MatchAspect:
            return aspectWide != 0f &&
                   Mathf.NearlyEqual((float)((double)screenWidth * aspectHigh / aspectWide), screenHeight);
        case MatchAny:
            return true;
        default:
            return false;
        }
    }

    // Stored data of version 0 marked "any screen" with a size of -1 x -1 or 0 x 0.
    public void UpgradeFromVersionZero()
    {
        bool any = (width == -1 && height == -1) || (width == 0 && height == 0);
        matchKind = any ? MatchAny : MatchResolution;
    }
}
