// The order tiles and blocks are emitted in: rows outside, columns inside.
public enum plkTileDrawOrder
{
    BottomUpLeftRight = 0,
    TopDownLeftRight = 1,
    BottomUpRightLeft = 2,
    TopDownRightLeft = 3,
}
