using System;

namespace plkRuntime.TileMap
{
// A layer's blocks, block (cx, cy) at cx + cy x columns.
[Serializable]
public class TileBlockGrid
{
    public TileBlock[] blocks = new TileBlock[0];
}
}
