using NUnit.Framework;
using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// What a tile map stores: raw tiles with their flags, blocks allocated on first write, corner
// tints kept in every block that touches them, the settings' default layer and layer sync.
[TestFixture]
public class TileMapDataTests : TileMapFixture
{
    static Layer NewLayer()
    {
        return new Layer(1, 128, 128, 32, 32);
    }

    [Test]
    public void FlagsAndIdsAreWrittenApart()
    {
        Layer layer = NewLayer();
        layer.PutTile(3, 4, 5);
        layer.PutTileFlags(3, 4, TileOps.FlipY);
        Assert.AreEqual(5 | TileOps.FlipY, layer.RawTileAt(3, 4));
        layer.PutTile(3, 4, 6);
        Assert.AreEqual(TileOps.FlipY, layer.TileFlagsAt(3, 4), "a new id keeps the flags");
        layer.PutTileFlags(3, 4, TileOps.Rotate90);
        Assert.AreEqual(6, layer.TileAt(3, 4));
        Assert.AreEqual(TileOps.Rotate90, layer.TileFlagsAt(3, 4), "new flags replace the old");

        layer.EraseTile(3, 4);
        Assert.AreEqual(-1, layer.RawTileAt(3, 4));
        layer.PutTileFlags(3, 4, TileOps.FlipX);
        Assert.AreEqual(-1, layer.RawTileAt(3, 4), "an empty cell takes no flags");
        layer.PutTile(3, 4, 7);
        Assert.AreEqual(7, layer.RawTileAt(3, 4), "a bare id after an erase");

        int raw = -1;
        TileOps.SetTileFlag(ref raw, TileOps.FlipX, true);
        TileOps.ToggleTileFlag(ref raw, TileOps.FlipY);
        Assert.AreEqual(-1, raw);
        Assert.IsFalse(TileOps.HasTileFlag(-1, TileOps.FlagMask));
    }

    [Test]
    public void IdsPastTwentyFourBitsNeverReachTheFlags()
    {
        Layer layer = NewLayer();
        layer.PutTile(0, 0, 0x3000005);
        Assert.AreEqual(5, layer.TileAt(0, 0));
        Assert.AreEqual(0, layer.TileFlagsAt(0, 0));
        layer.PutTile(0, 0, -7);
        Assert.AreEqual(-1, layer.RawTileAt(0, 0), "a negative id empties the cell");
        layer.PutTile(1, 0, 2);
        layer.PutTileFlags(1, 0, 0x7F);
        Assert.AreEqual(2, layer.RawTileAt(1, 0), "flag bits stay in the flag byte");
    }

    [Test]
    public void UnwrittenBlocksReadEmptyWithoutAllocating()
    {
        Layer layer = NewLayer();
        Assert.AreEqual(16, layer.Blocks.Length);
        Assert.AreEqual(-1, layer.TileAt(40, 70));
        Assert.AreEqual(0, layer.TileFlagsAt(40, 70));
        Assert.AreEqual(0, layer.AllocatedBlockCount);
        layer.PutTile(40, 70, 1);
        Assert.AreEqual(1, layer.AllocatedBlockCount);
        Assert.AreEqual(1, layer.BlockCells(1, 2)[(70 - 64) * 32 + 8]);
        Assert.IsTrue(layer.BlockAt(1, 2).changed);
        layer.EraseTile(40, 70);
        layer.TrimChanged();
        Assert.AreEqual(0, layer.AllocatedBlockCount);
        Assert.AreEqual(-1, layer.TileAt(200, 5), "outside the layer");
    }

    [Test]
    public void ABadLayerIndexReadsEmptyAndWritesNothing()
    {
        plkTileMap map = NewMap(Tiles(Tile("a"), Tile("b")), NewSettings(1), 64, 64, 32);
        map.PutTile(1, 1, 5, 1);
        Assert.AreEqual(-1, map.TileAt(1, 1, 5));
        Assert.AreEqual(0, map.TileFlagsAt(1, 1, -1));
        map.PutTile(1, 1, 0, 1);
        Assert.AreEqual(1, map.TileAt(1, 1, 0));
    }

    [Test]
    public void ATintOnABlockCornerIsWrittenIntoEveryBlockThatHoldsIt()
    {
        TintGrid tints = new TintGrid(128, 128, 32, 32);
        Assert.AreEqual(Color.White, tints.TintAt(5, 5));
        Assert.IsTrue(tints.IsEmpty);
        Color red = Color.Red;
        tints.PutTint(32, 32, red);
        Assert.AreEqual(4, tints.AllocatedBlockCount);
        int stride = 33;
        Color32 r = Color32.FromColor(red);
        Assert.AreEqual(r, tints.BlockAt(0, 0).corners[32 + 32 * stride]);
        Assert.AreEqual(r, tints.BlockAt(1, 0).corners[0 + 32 * stride]);
        Assert.AreEqual(r, tints.BlockAt(0, 1).corners[32 + 0 * stride]);
        Assert.AreEqual(r, tints.BlockAt(1, 1).corners[0]);
        Assert.IsTrue(tints.BlockAt(1, 1).changed);

        TintGrid one = new TintGrid(128, 128, 32, 32);
        one.PutTint(0, 0, red);
        Assert.AreEqual(1, one.AllocatedBlockCount);
        one.PutTint(128, 7, red);
        Assert.AreEqual(Color.Red, one.TintAt(128, 7), "the last corner column lands in the last block");
        Assert.AreEqual(2, one.AllocatedBlockCount);
    }

    [Test]
    public void TrimmedAndResetTintsReadTheBaseTint()
    {
        TintGrid tints = new TintGrid(64, 64, 32, 32);
        tints.PutTint(3, 3, Color.White);
        tints.TrimAll();
        Assert.AreEqual(0, tints.AllocatedBlockCount);
        Assert.AreEqual(Color.White, tints.TintAt(3, 3));
        tints.PutTint(3, 3, Color.Red);
        Color grey = new Color(0.2f, 0.2f, 0.2f, 1f);
        tints.Reset(grey);
        Assert.AreEqual(0, tints.AllocatedBlockCount);
        Assert.AreEqual(grey, tints.TintAt(3, 3));
        Assert.AreEqual(grey, tints.TintAt(60, 60));
    }

    [Test]
    public void SettingsWithoutLayersMakeTheDefaultLayer()
    {
        plkTileMapSettings settings = Keep(ScriptableObject.CreateInstance<plkTileMapSettings>());
        settings.layerSettings = null;
        Assert.AreEqual(1, settings.LayerCount);
        Assert.AreEqual(0x70D32B98, settings.Layers[0].id);
        Assert.AreEqual(0f, settings.Layers[0].depthStep);
        Assert.AreNotSame(settings.Layers, settings.Layers, "a fresh copy");
        Assert.IsNull(settings.PropertiesOfTile(0));
        settings.ResizeTileProperties(3);
        Assert.IsNotNull(settings.PropertiesOfTile(2));
        Assert.IsNull(settings.PropertiesOfTile(3));
    }

    [Test]
    public void LayersFollowTheirSettingsByIdAndKeepTheirOwnBlockSize()
    {
        plkTileMapSettings settings = NewSettings(2);
        plkTileMap map = NewMap(Tiles(Tile("a"), Tile("b")), settings, 64, 64, 32);
        map.PutTile(40, 40, 1, 1);
        Layer second = map.layers[1];
        settings.layerSettings.RemoveAt(0);
        map.blockWidth = map.blockHeight = 16;
        plkTileLayerSettings added = new plkTileLayerSettings();
        added.id = 300;
        settings.layerSettings.Add(added);
        map.SyncLayers();
        Assert.AreEqual(2, map.layers.Length);
        Assert.AreSame(second, map.layers[0]);
        Assert.AreEqual(32, map.layers[0].blockWidth);
        Assert.AreEqual(16, map.layers[1].blockWidth);
        Assert.AreEqual(1, map.TileAt(40, 40, 0));

        // The reused layer is still read with its own block size when it is built.
        map.Rebuild(plkTileMap.RebuildEverything);
        Assert.AreEqual(4, MeshOf(map.layers[0].BlockAt(1, 1)).vertexCount);
        Vector3 at = map.layers[0].BlockAt(1, 1).sceneObject.transform.localPosition;
        Assert.AreEqual(32f, at.x, 1e-4f);
        Assert.AreEqual(32f, at.y, 1e-4f);
    }
}
}
