using System;
using VornaEngine;

namespace plkRuntime.TileMap
{
// The corner tints around one block's tiles, (blockWidth + 1) x (blockHeight + 1); empty while
// every corner has the grid's base tint.
[Serializable]
public class TintBlock
{
    public Color32[] corners = new Color32[0];
    public bool changed;

    public bool Changed
    {
        get {
            return changed;
        }
        set {
            changed = value;
        }
    }

    public bool IsEmpty
    {
        get {
            return corners == null || corners.Length == 0;
        }
    }
}
}
