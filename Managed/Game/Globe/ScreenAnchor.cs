// The corner a screen overlay's position is measured from.
public enum ScreenAnchor
{
    BottomLeft = 0,
    BottomRight = 1,
    TopLeft = 2,
    TopRight = 3,
}
