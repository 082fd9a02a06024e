using plkRuntime.TileMap;
using VornaEngine;

// Tile coordinates from world positions and back, for the rectangular and the staggered shape,
// and the corner tints sampled at a world position.
public partial class plkTileMap
{
    // The diamond edge's slope in cell-fraction units (x doubled across a half cell, y across a
    // two-row band): the same for every proportion of the drawn diamonds.
    static readonly double s_DiamondAngle = System.Math.Atan2(0.5, 1.0);

    public Vector3 TileToWorld(int x, int y)
    {
        double h = settings.shape == plkTileShape.StaggeredIsometric && (y & 1) != 0 ? 0.5 : 0.0;
        Vector3 local = new Vector3((float)(settings.cellOrigin.x + (x + h) * settings.cellSize.x),
                                    (float)(settings.cellOrigin.y + (double)y * settings.cellSize.y), 0f);
        return transform.localToWorldMatrix.MultiplyPoint(local);
    }

    public bool WorldToTileFraction(Vector3 position, out float fx, out float fy)
    {
        Vector3 local = transform.worldToLocalMatrix.MultiplyPoint(position);
        fx = fy = 0f;
        Vector3 size = settings.cellSize, origin = settings.cellOrigin;
        switch (settings.shape)
        {
        case plkTileShape.Rectangular:
            fx = (float)((local.x - (double)origin.x) / size.x);
            fy = (float)((local.y - (double)origin.y) / size.y);
            break;
        case plkTileShape.StaggeredIsometric:
        {
            if (size.x == 0f)
                return false;
            double gx = (local.x - (double)origin.x) / size.x, gy = (local.y - (double)origin.y) / size.y;
            double half = gy * 0.5;
            double row = System.Math.Truncate(half);
            double fracY = half - row;
            double fracX = gx % 1.0;
            double tx = System.Math.Truncate(gx), ty = 2.0 * row;
            double a0 = s_DiamondAngle;
            if (fracX > 0.5)
            {
                if (fracY > 0.5 && System.Math.Atan2(1.0 - fracY, (fracX - 0.5) * 2.0) < a0)
                    ty += 1.0;
                else if (fracY < 0.5 && System.Math.Atan2(fracY, (fracX - 0.5) * 2.0) < a0)
                    ty -= 1.0;
            }
            else if (fracX < 0.5)
            {
                if (fracY > 0.5 && System.Math.Atan2(fracY - 0.5, fracX * 2.0) > a0)
                {
                    ty += 1.0;
                    tx -= 1.0;
                }
                else if (fracY < 0.5 && System.Math.Atan2(fracY, (0.5 - fracX) * 2.0) < a0)
                {
                    ty -= 1.0;
                    tx -= 1.0;
                }
            }
            fx = (float)tx;
            fy = (float)ty;
            break;
        }
        default:
            return false;
        }
        if (float.IsNaN(fx) || float.IsNaN(fy))
            return false;
        return fx >= 0f && fx < mapWidth && fy >= 0f && fy < mapHeight;
    }

    public bool WorldToTile(Vector3 position, out int x, out int y)
    {
        float fx, fy;
        bool inside = WorldToTileFraction(position, out fx, out fy);
        x = (int)System.Math.Truncate(fx);
        y = (int)System.Math.Truncate(fy);
        return inside;
    }

    public int TileAtWorld(Vector3 position, int layer)
    {
        if (layers == null || layer < 0 || layer >= layers.Length)
            return TileOps.Empty;
        int x, y;
        if (!WorldToTile(position, out x, out y))
            return TileOps.Empty;
        return layers[layer].TileAt(x, y);
    }

    public plkTileProperties PropertiesOfTile(int id)
    {
        return settings != null ? settings.PropertiesOfTile(id) : null;
    }

    public Color TintAtWorld(Vector3 position)
    {
        Vector3 local = transform.worldToLocalMatrix.MultiplyPoint(position);
        Vector3 size = settings.cellSize, origin = settings.cellOrigin;
        double gx = (local.x - (double)origin.x) / size.x, gy = (local.y - (double)origin.y) / size.y;
        if (tints == null || tints.IsEmpty)
            return Color.White;
        if (double.IsNaN(gx) || double.IsNaN(gy) || gx < 0.0 || gy < 0.0 || gx >= mapWidth || gy >= mapHeight)
            return tints.baseTint;
        int cx = (int)System.Math.Truncate(gx), cy = (int)System.Math.Truncate(gy);
        int o;
        TintBlock block = tints.LocateTint(cx, cy, out o);
        int stride = tints.blockWidth + 1;
        if (block == null || block.IsEmpty || o < 0 || o + stride + 1 >= block.corners.Length)
            return tints.baseTint;
        Color c00 = block.corners[o], c10 = block.corners[o + 1];
        Color c01 = block.corners[o + stride], c11 = block.corners[o + stride + 1];
        double tx = Clamp01((local.x - ((double)cx * size.x + origin.x)) / size.x);
        double ty = Clamp01((local.y - ((double)cy * size.y + origin.y)) / size.y);
        return LerpColor(LerpColor(c00, c10, tx), LerpColor(c01, c11, tx), ty);
    }

    static double Clamp01(double t)
    {
        return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }

    static Color LerpColor(Color a, Color b, double t)
    {
        return new Color((float)(a.r + (b.r - (double)a.r) * t), (float)(a.g + (b.g - (double)a.g) * t),
                         (float)(a.b + (b.b - (double)a.b) * t), (float)(a.a + (b.a - (double)a.a) * t));
    }
}
