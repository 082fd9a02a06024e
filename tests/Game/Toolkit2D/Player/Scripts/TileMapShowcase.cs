using System.Diagnostics;
using plkRuntime.TileMap;
using VornaEngine;

namespace Toolkit2DTests
{
// Reports what the level's tile maps built at wake-up: block objects and their depths, vertices
// per block, a wall's collider under a ray, a tint on a block corner, the staggered picks, and
// the cost of a full and of a one-tile rebuild.
public class TileMapShowcase : MonoBehaviour
{
    void Start()
    {
        plkTileMap world = GameObject.Find("World").GetComponent<plkTileMap>();
        plkTileMap isle = GameObject.Find("Isle").GetComponent<plkTileMap>();
        Layer ground = world.layers[0], walls = world.layers[1];
        string depths = "";
        for (int cx = 0; cx < 4; cx++)
            depths += (cx > 0 ? ", " : "") +
                      ground.BlockAt(cx, 0).sceneObject.transform.localPosition.z.ToString("0.000000");
        VornaEngine.Debug.Log("TileMap blocks: " + ground.sceneObject.name + " " + Count(ground) + ", " +
                              walls.sceneObject.name + " " + Count(walls) + " at z " +
                              walls.sceneObject.transform.localPosition.z + "; depths " + depths);
        VornaEngine.Debug.Log("TileMap vertices: ground block 0_0 " + MeshOf(ground, 0, 0).vertexCount +
                              ", walls block 0_0 " + MeshOf(walls, 0, 0).vertexCount + ", prefabs " +
                              world.PlacedPrefabCount);

        // The west wall of the yard in the lower left corner, from a ray in the map's plane.
        RaycastHit hit;
        Vector3 from =
            world.TileToWorld(12, 5) + new Vector3(0.08f, 0.08f, walls.sceneObject.transform.position.z);
        bool struck = Physics.Raycast(from, new Vector3(1f, 0f, 0f), out hit, 2f);
        Vector3 wall = world.TileToWorld(15, 5) + new Vector3(0.08f, 0.08f, 0f);
        VornaEngine.Debug.Log(
            "TileMap ray: " +
            (struck ? "hit " + hit.collider.gameObject.name + " at x " + hit.point.x.ToString("0.00")
                    : "missed") +
            ", tile " + world.TileAtWorld(wall, 1) + " tagged " +
            world.PropertiesOfTile(world.TileAtWorld(wall, 1)).tag);

        world.tints.ClearChanged();
        world.tints.PutTint(32, 32, new Color(1f, 0.5f, 0.5f, 1f));
        int touched = 0;
        foreach (TintBlock block in world.tints.blocks)
            touched += block.changed ? 1 : 0;
        VornaEngine.Debug.Log("TileMap tint at (32, 32) touches " + touched + " blocks");

        int x, y;
        Vector3 centre = isle.transform.position;
        string picks = "";
        Vector3[] points = { new Vector3(0f, 0f, 0f), new Vector3(0.128f, 0.072f, 0f),
                             new Vector3(-0.128f, 0.072f, 0f) };
        foreach (Vector3 p in points)
        {
            bool inside = isle.WorldToTile(centre + p, out x, out y);
            picks += " (" + x + ", " + y + ")" + (inside ? "" : " outside");
        }
        VornaEngine.Debug.Log("TileMap staggered picks:" + picks);

        Stopwatch clock = Stopwatch.StartNew();
        world.Rebuild(plkTileMap.RebuildEverything);
        long full = clock.ElapsedMilliseconds;
        world.PutTile(40, 40, 0, world.TileAt(41, 40, 0));
        clock.Restart();
        world.Rebuild();
        VornaEngine.Debug.Log("TileMap rebuild: full " + full + " ms, one tile " + clock.ElapsedMilliseconds +
                              " ms, prefabs " + world.PlacedPrefabCount);
    }

    static int Count(Layer layer)
    {
        int n = 0;
        foreach (TileBlock block in layer.Blocks)
            n += block.sceneObject != null ? 1 : 0;
        return n;
    }

    static Mesh MeshOf(Layer layer, int cx, int cy)
    {
        return layer.BlockAt(cx, cy).sceneObject.GetComponent<MeshFilter>().sharedMesh;
    }
}
}
