using System;
using VornaEngine;

namespace plkRuntime.TileMap
{
// One run-time layer: width x height cells kept in blocks of its own block size, and its scene
// object. Cell and block coordinates are not clamped; outside the layer nothing is read or
// written.
[Serializable]
public class Layer
{
    public TileBlockGrid grid = new TileBlockGrid();
    public GameObject sceneObject;
    public int id;
    public int width;
    public int height;
    public int columns;
    public int rows;
    public int blockWidth;
    public int blockHeight;

    public Layer()
    {
    }

    public Layer(int id, int width, int height, int blockWidth, int blockHeight)
    {
        this.id = id;
        this.width = width;
        this.height = height;
        this.blockWidth = Math.Max(1, blockWidth);
        this.blockHeight = Math.Max(1, blockHeight);
        columns = (width + this.blockWidth - 1) / this.blockWidth;
        rows = (height + this.blockHeight - 1) / this.blockHeight;
        grid = new TileBlockGrid();
        grid.blocks = new TileBlock[Math.Max(0, columns * rows)];
        for (int i = 0; i < grid.blocks.Length; i++)
            grid.blocks[i] = new TileBlock();
    }

    public TileBlock[] Blocks
    {
        get {
            return grid != null && grid.blocks != null ? grid.blocks : new TileBlock[0];
        }
    }

    public bool IsEmpty
    {
        get {
            return Blocks.Length == 0;
        }
    }

    public int AllocatedBlockCount
    {
        get {
            int n = 0;
            foreach (TileBlock block in Blocks)
            {
                if (block != null && !block.IsEmpty)
                    n++;
            }
            return n;
        }
    }

    // Cells allocated at this layer's block size; a block stored at another size (bad data) is
    // left alone by the builders.
    public bool HoldsCells(TileBlock block)
    {
        return block != null && !block.IsEmpty && block.cells.Length == blockWidth * blockHeight;
    }

    // Slots for every block, without blocks in them.
    public void ResetBlocks()
    {
        grid = new TileBlockGrid();
        grid.blocks = new TileBlock[Math.Max(0, columns * rows)];
    }

    public TileBlock BlockAt(int cx, int cy)
    {
        if (cx < 0 || cy < 0 || cx >= columns || cy >= rows)
            return null;
        TileBlock[] blocks = Blocks;
        int index = cx + cy * columns;
        return index < blocks.Length ? blocks[index] : null;
    }

    public int[] BlockCells(int cx, int cy)
    {
        TileBlock block = BlockAt(cx, cy);
        return block != null ? block.cells : null;
    }

    // The block of cell (x, y) and the cell's offset in it; null outside the layer.
    public TileBlock LocateTile(int x, int y, out int offset)
    {
        offset = 0;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return null;
        int cx = x / blockWidth, cy = y / blockHeight;
        offset = (y - cy * blockHeight) * blockWidth + (x - cx * blockWidth);
        return BlockAt(cx, cy);
    }

    public bool TryReadRaw(int x, int y, ref int raw)
    {
        int offset;
        TileBlock block = LocateTile(x, y, out offset);
        if (block == null || block.IsEmpty || offset >= block.cells.Length)
            return false;
        raw = block.cells[offset];
        return true;
    }

    public int RawTileAt(int x, int y)
    {
        int raw = TileOps.Empty;
        return TryReadRaw(x, y, ref raw) ? raw : TileOps.Empty;
    }

    public int TileAt(int x, int y)
    {
        return TileOps.TileId(RawTileAt(x, y));
    }

    public int TileFlagsAt(int x, int y)
    {
        int raw = RawTileAt(x, y);
        return raw == TileOps.Empty ? 0 : raw & TileOps.FlagMask;
    }

    public bool WriteRaw(int x, int y, int raw)
    {
        int offset;
        TileBlock block = LocateTile(x, y, out offset);
        if (block == null)
            return false;
        AllocateBlock(block);
        block.cells[offset] = raw;
        block.changed = true;
        return true;
    }

    // The id is cut to its 24 bits so it never reaches the flag byte; a negative id empties the
    // cell.
    public void PutTile(int x, int y, int id)
    {
        if (id < 0)
        {
            WriteRaw(x, y, TileOps.Empty);
            return;
        }
        WriteRaw(x, y, (id & TileOps.IdMask) | TileFlagsAt(x, y));
    }

    public void PutTileFlags(int x, int y, int flags)
    {
        int id = TileAt(x, y);
        if (id == TileOps.Empty)
            return;
        WriteRaw(x, y, (flags & TileOps.FlagMask) | id);
    }

    public void PutRawTile(int x, int y, int raw)
    {
        WriteRaw(x, y, raw);
    }

    public void EraseTile(int x, int y)
    {
        PutTile(x, y, TileOps.Empty);
    }

    public void AllocateBlock(TileBlock block)
    {
        if (!block.IsEmpty)
            return;
        block.cells = new int[blockWidth * blockHeight];
        for (int i = 0; i < block.cells.Length; i++)
            block.cells[i] = TileOps.Empty;
    }

    public void TrimBlock(TileBlock block)
    {
        if (block.cells != null)
        {
            foreach (int raw in block.cells)
            {
                if (raw != TileOps.Empty)
                    return;
            }
        }
        block.cells = new int[0];
    }

    public void TrimAll()
    {
        foreach (TileBlock block in Blocks)
        {
            if (block != null)
                TrimBlock(block);
        }
    }

    public void TrimChanged()
    {
        foreach (TileBlock block in Blocks)
        {
            if (block != null && block.changed)
                TrimBlock(block);
        }
    }

    public void ClearChanged()
    {
        foreach (TileBlock block in Blocks)
        {
            if (block != null)
                block.changed = false;
        }
    }

    public void DestroySceneObjects(plkTileMap map)
    {
        foreach (TileBlock block in Blocks)
        {
            if (block == null || !block.HasSceneObjects())
                continue;
            block.DestroyColliders(map);
            block.DestroySceneObjects(map);
        }
    }
}
}
