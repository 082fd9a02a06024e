using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// Tile maps made in code: unit cells, tile sprites centred on their cell's anchor (cell origin
// (-0.5, -0.5)), destroyed with everything they generated when a test ends.
public class TileMapFixture : SpriteFixture
{
    // A unit quad centred on the origin.
    protected static plkSpriteDefinition Tile(string name)
    {
        return Defs.Quad(name, -0.5f, -0.5f, 0.5f, 0.5f);
    }

    protected static plkSpriteDefinition BoxTile(string name, plkPhysicsKind physics)
    {
        return Defs.WithBox(Tile(name), physics, Vector3.Zero, new Vector3(0.5f, 0.5f, 0.5f));
    }

    const string kShader = @"Shader ""Tests/Sprite"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    protected Material NewMaterial()
    {
        return Keep(new Material(kShader));
    }

    // A collection whose sprites all draw with one material.
    protected plkSpriteCollectionData Tiles(params plkSpriteDefinition[] definitions)
    {
        plkSpriteCollectionData collection = Collection(definitions);
        Material material = NewMaterial();
        collection.materials = new[] { material };
        foreach (plkSpriteDefinition definition in definitions)
            definition.material = material;
        return collection;
    }

    protected plkTileMapSettings NewSettings(int layerCount)
    {
        plkTileMapSettings settings = Keep(ScriptableObject.CreateInstance<plkTileMapSettings>());
        settings.cellSize = new Vector3(1f, 1f, 1f);
        settings.cellOrigin = new Vector3(-0.5f, -0.5f, 0f);
        for (int i = 0; i < layerCount; i++)
        {
            plkTileLayerSettings layer = new plkTileLayerSettings();
            layer.name = "Layer " + i;
            layer.id = 100 + i;
            settings.layerSettings.Add(layer);
        }
        return settings;
    }

    // A map of w x h cells in blocks of b x b.
    protected plkTileMap NewMap(plkSpriteCollectionData collection, plkTileMapSettings settings, int w, int h,
                                int b)
    {
        plkTileMap map = Make("Map").AddComponent<plkTileMap>();
        map.mapWidth = w;
        map.mapHeight = h;
        map.blockWidth = b;
        map.blockHeight = b;
        map.settings = settings;
        map.spriteCollection = collection;
        map.SyncLayers();
        return map;
    }

    protected static Mesh MeshOf(TileBlock block)
    {
        return block.sceneObject.GetComponent<MeshFilter>().sharedMesh;
    }
}
}
