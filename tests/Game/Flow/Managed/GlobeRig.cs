using System.Collections.Generic;
using VornaEngine;

namespace Game.FlowTests
{
// A globe to pick and paint: a UV sphere at the origin with a mesh collider and the globe tag,
// its material's main texture readable RGBA32 (u the longitude, v the latitude from the south
// pole), and nations on it with their renderers, markers and panels. Physics runs while it
// lives.
public sealed class GlobeRig
{
    public const string Shader = @"Shader ""Tests/Globe"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} _OverlayTex (""Overlay"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off } }
}";

    readonly FlowRig m_Rig;

    public GlobeRig(FlowRig rig)
    {
        m_Rig = rig;
        Native.StartPhysics();
        foreach (string tag in new[] { GameNames.GlobeTag, GameNames.NationTag, GameNames.RocketTag,
                                       GameNames.WeaponTag, GameNames.SiteMarkerTag, GameNames.GlobeCentreTag,
                                       GameNames.NationPickerTag, GameNames.SiteRegistryTag })
            Native.RegisterTag(tag);
    }

    public void Stop()
    {
        Native.StopPhysics();
    }

    public Texture2D Texture(int width, int height, Color fill)
    {
        Texture2D texture = m_Rig.Keep(new Texture2D(width, height, TextureFormat.RGBA32, false));
        texture.filterMode = FilterMode.Point;
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
                texture.SetPixel(x, y, fill);
        }
        texture.Apply();
        return texture;
    }

    public Material Material(Texture2D texture)
    {
        Material material = m_Rig.Keep(new Material(Shader));
        material.SetTexture("_MainTex", texture);
        return material;
    }

    // A sphere of the radius with its texture; rows and columns of the mesh from the latitude and
    // longitude steps.
    public GameObject Globe(float radius, Texture2D texture)
    {
        const int rings = 48, segments = 96;
        var points = new List<Vector3>();
        var uvs = new List<Vector2>();
        for (int r = 0; r <= rings; r++)
        {
            for (int s = 0; s <= segments; s++)
            {
                double theta = System.Math.PI * r / rings, phi = 2.0 * System.Math.PI * s / segments;
                points.Add(new Vector3((float)(radius * System.Math.Sin(theta) * System.Math.Cos(phi)),
                                       (float)(radius * System.Math.Cos(theta)),
                                       (float)(radius * System.Math.Sin(theta) * System.Math.Sin(phi))));
                uvs.Add(new Vector2((float)s / segments, 1f - (float)r / rings));
            }
        }
        var triangles = new List<int>();
        for (int r = 0; r < rings; r++)
        {
            for (int s = 0; s < segments; s++)
            {
                int a = r * (segments + 1) + s, b = a + segments + 1;
                triangles.AddRange(new[] { a, b, a + 1, a + 1, b, b + 1 });
            }
        }
        Mesh mesh = m_Rig.Keep(new Mesh());
        mesh.vertices = points.ToArray();
        mesh.uv = uvs.ToArray();
        mesh.triangles = triangles.ToArray();
        GameObject globe = m_Rig.Make(GameNames.GlobeObject);
        globe.tag = GameNames.GlobeTag;
        globe.AddComponent<MeshFilter>().sharedMesh = mesh;
        globe.AddComponent<MeshRenderer>().sharedMaterial = Material(texture);
        globe.AddComponent<MeshCollider>().sharedMesh = mesh;
        return globe;
    }

    // The world point above the texture coordinate at the height (the globe's frame as above).
    public static Vector3 PointAt(float u, float v, float height)
    {
        double theta = System.Math.PI * (1.0 - v), phi = 2.0 * System.Math.PI * u;
        return new Vector3((float)(height * System.Math.Sin(theta) * System.Math.Cos(phi)),
                           (float)(height * System.Math.Cos(theta)),
                           (float)(height * System.Math.Sin(theta) * System.Math.Sin(phi)));
    }

    // A nation at the point, its up axis away from the centre, with its land, marker and border
    // renderers and five materials.
    public Nation Nation(string name, Vector3 position, Transform parent)
    {
        GameObject holder = m_Rig.Make(name, parent);
        holder.transform.position = position;
        if (position.sqrMagnitude > 0f)
            holder.transform.rotation = Quaternion.FromToRotation(Vector3.Up, position.normalized);
        foreach (string suffix in new[] { GameNames.NationLandSuffix, GameNames.NationMarkerSuffix,
                                          GameNames.NationBorderSuffix })
        {
            GameObject part = m_Rig.Make(name + suffix, holder.transform);
            part.AddComponent<MeshRenderer>();
        }
        Nation nation = holder.AddComponent<Nation>();
        for (int i = 0; i < nation.materials.Length; i++)
            nation.materials[i] = m_Rig.Keep(new Material(Shader));
        nation.FindParts();
        nation.SaveInitialState();
        return nation;
    }
}
}
