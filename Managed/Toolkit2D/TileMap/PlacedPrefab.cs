using System;
using VornaEngine;

namespace plkRuntime.TileMap
{
// A prefab instance the prefab pass placed, and its cell.
[Serializable]
public class PlacedPrefab
{
    public GameObject instance;
    public int x;
    public int y;
    public int layer;
}
}
