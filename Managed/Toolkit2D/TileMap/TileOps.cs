using System.Collections.Generic;
using VornaEngine;

namespace plkRuntime.TileMap
{
// Raw tile values: -1 is an empty cell; otherwise bits 0-23 are the tile id and bits 24-31 the
// flag byte (FlipX, FlipY, Rotate90, and five bits that only travel along).
public static class TileOps
{
    public const int Empty = -1;
    public const int IdMask = 0xFFFFFF;
    public const int FlagMask = unchecked((int)0xFF000000);
    public const int FlipX = 0x1000000;
    public const int FlipY = 0x2000000;
    public const int Rotate90 = 0x4000000;

    // Scratch of the prefab pass, shared by every map (main thread only).
    internal static List<int> scratchX = new List<int>();
    internal static List<int> scratchY = new List<int>();
    internal static List<int> scratchLayer = new List<int>();
    internal static List<GameObject> scratchInstances = new List<GameObject>();

    public static int TileId(int raw)
    {
        return raw == Empty ? Empty : raw & IdMask;
    }

    public static bool HasTileFlag(int raw, int flag)
    {
        return raw != Empty && (raw & flag) != 0;
    }

    public static void SetTileFlag(ref int raw, int flag, bool on)
    {
        if (raw == Empty)
            return;
        raw = on ? raw | flag : raw & ~flag;
    }

    public static void ToggleTileFlag(ref int raw, int flag)
    {
        if (raw == Empty)
            return;
        raw ^= flag;
    }

    // Turns (a quarter clockwise), then mirrors, about the cell's centre.
    public static Vector3 TransformVertex(plkTileMapSettings settings, Vector3 p, bool flipX, bool flipY,
                                          bool rotate90)
    {
        double cx = settings.cellOrigin.x + 0.5 * settings.cellSize.x;
        double cy = settings.cellOrigin.y + 0.5 * settings.cellSize.y;
        double dx = p.x - cx, dy = p.y - cy;
        if (rotate90)
        {
            double t = dx;
            dx = dy;
            dy = -t;
        }
        if (flipX)
            dx = -dx;
        if (flipY)
            dy = -dy;
        return new Vector3((float)(cx + dx), (float)(cy + dy), p.z);
    }

    public static Vector3 TransformVertex(plkTileMap map, plkSpriteDefinition definition, Vector3 p,
                                          bool flipX, bool flipY, bool rotate90)
    {
        return TransformVertex(map.settings, p, flipX, flipY, rotate90);
    }

    public static Vector2 TransformVertex2D(plkTileMapSettings settings, Vector2 p, bool flipX, bool flipY,
                                            bool rotate90)
    {
        Vector3 turned = TransformVertex(settings, new Vector3(p.x, p.y, 0f), flipX, flipY, rotate90);
        return new Vector2(turned.x, turned.y);
    }

    // The loop of a draw order over w columns and h rows: start, end (exclusive) and step.
    public static void GetDrawOrderLoop(plkTileDrawOrder order, int w, int h, out int x0, out int x1,
                                        out int dx, out int y0, out int y1, out int dy)
    {
        int value = (int)order;
        if (value < 0 || value > 3)
        {
            Debug.LogError("Tile map draw order " + value +
                           " is not one of 0-3; drawing bottom up, left to right");
            value = 0;
        }
        bool rightLeft = value >= 2, topDown = (value & 1) != 0;
        x0 = rightLeft ? w - 1 : 0;
        x1 = rightLeft ? -1 : w;
        dx = rightLeft ? -1 : 1;
        y0 = topDown ? h - 1 : 0;
        y1 = topDown ? -1 : h;
        dy = topDown ? -1 : 1;
    }

    // A cell's position in its block object's space; odd map rows shift by the stagger.
    public static Vector3 CellPosition(plkTileMapSettings settings, int x, int y, int mapY, float staggerX)
    {
        double shift = (mapY & 1) * (double)staggerX;
        return new Vector3((float)(settings.cellSize.x * (x + shift)),
                           (float)((double)settings.cellSize.y * y), 0f);
    }
}
}
