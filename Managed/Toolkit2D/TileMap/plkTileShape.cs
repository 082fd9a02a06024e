// How the cells of a tile map are laid out: a plain grid, or rows of diamonds with every odd row
// shifted right by half a cell.
public enum plkTileShape
{
    Rectangular = 0,
    StaggeredIsometric = 1,
}
