using System.Collections.Generic;
using AI;
using VornaEngine;

// Puts a generated world into the scene as the content tool writes it into a level: a root
// object with its world record, one object per region with its nations under it, and one object
// per alliance with its AI player.
public static class WorldBuilder
{
    // The nations, in index order.
    public static List<SimNation> Build(WorldGenerator.World world)
    {
        var root = new GameObject(GameNames.WorldObject);
        WorldRecord record = root.AddComponent<WorldRecord>();
        record.seed = (int)world.Seed;
        record.nations = world.Nations.Length;
        record.alliances = world.AllianceCount;

        var regions = new Dictionary<string, Transform>();
        var nations = new List<SimNation>(world.Nations.Length);
        foreach (WorldGenerator.Nation generated in world.Nations)
        {
            Transform region;
            if (!regions.TryGetValue(generated.RegionName, out region))
            {
                var regionObject = new GameObject(generated.RegionName);
                region = regionObject.transform;
                region.parent = root.transform;
                regions.Add(generated.RegionName, region);
            }
            var nationObject = new GameObject(generated.Name);
            nationObject.transform.parent = region;
            nationObject.transform.position =
                new Vector3((float)generated.X, (float)generated.Y, (float)generated.Z);
            SimNation nation = nationObject.AddComponent<SimNation>();
            nation.index = generated.Index;
            nation.radius = (float)generated.Radius;
            nation.alliance = (Alliance.Name)generated.Alliance;
            nation.homeAlliance = nation.alliance;
            nation.rockets = (int[])generated.Rockets.Clone();
            nations.Add(nation);
        }
        for (int i = 0; i < nations.Count; ++i)
        {
            int[] neighbours = world.Nations[i].Neighbours;
            nations[i].neighbours = new SimNation[neighbours.Length];
            for (int k = 0; k < neighbours.Length; ++k)
                nations[i].neighbours[k] = nations[neighbours[k]];
            nations[i].SetUp();
        }

        for (int a = 1; a <= world.AllianceCount; ++a)
        {
            var allianceObject = new GameObject(WorldGenerator.AllianceName(a));
            allianceObject.transform.parent = root.transform;
            AIPlayer player = allianceObject.AddComponent<AIPlayer>();
            player.allianceName = (Alliance.Name)a;
            player.startLevels = (int[])WorldGenerator.StartLevels.Clone();
        }
        return nations;
    }
}
