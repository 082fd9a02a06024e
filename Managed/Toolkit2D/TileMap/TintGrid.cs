using System;
using VornaEngine;

namespace plkRuntime.TileMap
{
// Tints of cell corners, shared by all layers: a map of w x h tiles has (w + 1) x (h + 1)
// corners, kept per block, so a corner on a block border is stored in every block it touches.
// Blocks are made when the first tint is written.
[Serializable]
public class TintGrid
{
    public TintBlock[] blocks = new TintBlock[0];
    public Color baseTint = Color.White;
    public int columns;
    public int rows;
    public int blockWidth;
    public int blockHeight;

    public TintGrid()
    {
    }

    public TintGrid(int width, int height, int blockWidth, int blockHeight)
    {
        this.blockWidth = Math.Max(1, blockWidth);
        this.blockHeight = Math.Max(1, blockHeight);
        columns = (width + this.blockWidth - 1) / this.blockWidth;
        rows = (height + this.blockHeight - 1) / this.blockHeight;
    }

    public bool IsEmpty
    {
        get {
            return blocks == null || blocks.Length == 0;
        }
    }

    public int Stride
    {
        get {
            return blockWidth + 1;
        }
    }

    public int AllocatedBlockCount
    {
        get {
            int n = 0;
            if (blocks != null)
            {
                foreach (TintBlock block in blocks)
                {
                    if (block != null && !block.IsEmpty)
                        n++;
                }
            }
            return n;
        }
    }

    static int Clamp(int value, int lo, int hi)
    {
        return value < lo ? lo : (value > hi ? hi : value);
    }

    // The corner column x = mapWidth lands in the last block.
    public TintBlock LocateTint(int x, int y, out int offset)
    {
        int cx = Clamp(x / blockWidth, 0, Math.Max(0, columns - 1));
        int cy = Clamp(y / blockHeight, 0, Math.Max(0, rows - 1));
        offset = (x - cx * blockWidth) + (y - cy * blockHeight) * Stride;
        return BlockAt(cx, cy);
    }

    public Color TintAt(int x, int y)
    {
        if (IsEmpty)
            return baseTint;
        int offset;
        TintBlock block = LocateTint(x, y, out offset);
        if (block == null || block.IsEmpty || offset < 0 || offset >= block.corners.Length)
            return baseTint;
        return Color32.ToColor(block.corners[offset]);
    }

    public TintBlock BlockAt(int cx, int cy)
    {
        if (IsEmpty || cx < 0 || cy < 0 || cx >= columns || cy >= rows)
            return null;
        int index = cx + cy * columns;
        return index < blocks.Length ? blocks[index] : null;
    }

    public TintBlock EnsureBlock(int cx, int cy)
    {
        TintBlock block = BlockAt(cx, cy);
        if (block != null)
            AllocateBlock(block);
        return block;
    }

    public void AllocateBlocks()
    {
        blocks = new TintBlock[Math.Max(0, columns * rows)];
        for (int i = 0; i < blocks.Length; i++)
            blocks[i] = new TintBlock();
    }

    public void AllocateBlock(TintBlock block)
    {
        if (!block.IsEmpty)
            return;
        block.corners = new Color32[(blockWidth + 1) * (blockHeight + 1)];
        FillBlock(block);
    }

    public void FillBlock(TintBlock block)
    {
        Color32 tint = Color32.FromColor(baseTint);
        for (int i = 0; i < block.corners.Length; i++)
            block.corners[i] = tint;
    }

    public void Discard()
    {
        blocks = new TintBlock[0];
    }

    public void Reset(Color tint)
    {
        baseTint = tint;
        if (blocks != null)
        {
            foreach (TintBlock block in blocks)
            {
                if (block != null)
                    FillBlock(block);
            }
        }
        TrimAll();
    }

    // Corner (x, y) in its block and in every neighbour that also holds it.
    public void PutTint(int x, int y, Color tint)
    {
        if (x < 0 || y < 0 || x > columns * blockWidth || y > rows * blockHeight)
            return;
        if (IsEmpty)
            AllocateBlocks();
        int cx = Math.Max(x - 1, 0) / blockWidth, cy = Math.Max(y - 1, 0) / blockHeight;
        Color32 value = Color32.FromColor(tint);
        Store(cx, cy, x - cx * blockWidth, y - cy * blockHeight, value);
        bool right = x != 0 && x % blockWidth == 0 && cx + 1 < columns;
        bool up = y != 0 && y % blockHeight == 0 && cy + 1 < rows;
        if (right)
            Store(cx + 1, cy, x - (cx + 1) * blockWidth, y - cy * blockHeight, value);
        if (up)
            Store(cx, cy + 1, x - cx * blockWidth, y - (cy + 1) * blockHeight, value);
        if (right && up)
            Store(cx + 1, cy + 1, x - (cx + 1) * blockWidth, y - (cy + 1) * blockHeight, value);
    }

    void Store(int cx, int cy, int lx, int ly, Color32 value)
    {
        TintBlock block = EnsureBlock(cx, cy);
        if (block == null || lx < 0 || ly < 0 || lx > blockWidth || ly > blockHeight)
            return;
        block.corners[lx + ly * Stride] = value;
        block.changed = true;
    }

    public void TrimBlock(TintBlock block)
    {
        Color32 tint = Color32.FromColor(baseTint);
        if (block.corners != null)
        {
            foreach (Color32 c in block.corners)
            {
                if (c.r != tint.r || c.g != tint.g || c.b != tint.b || c.a != tint.a)
                    return;
            }
        }
        block.corners = new Color32[0];
    }

    public void TrimAll()
    {
        if (blocks == null)
            return;
        foreach (TintBlock block in blocks)
        {
            if (block != null)
                TrimBlock(block);
        }
    }

    public void ClearChanged()
    {
        if (blocks == null)
            return;
        foreach (TintBlock block in blocks)
        {
            if (block != null)
                block.changed = false;
        }
    }
}
}
