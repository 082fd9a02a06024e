using VornaEngine;

// Three quads drawn with the scenes' lit shader beside the level's main light along +z and five
// per-vertex lights on the z axis, the light manager pushing its globals with the engine lights
// off: one quad faces the main light, one is turned 60 degrees from it and one 90 degrees (only
// the ambient and the vertex lights reach it). The camera looks along +z from z = -2.
public class LitProbe : MonoBehaviour
{
    public void Start()
    {
        // The level's material of the shader, on an object that draws nothing.
        GameObject holder = GameObject.Find("LitHolder");
        Material lit = holder != null ? holder.renderer.sharedMaterial : null;
        Application.targetFrameRate = 64;
        SceneKit.MainCamera(new Vector3(0f, 0f, -2f));
        LightGlobalsManager manager = new GameObject("Lights").AddComponent<LightGlobalsManager>();
        manager.keepEngineLights = false;
        manager.mainLightIntensity = 0.6f;
        manager.vertexLightIntensity = 0.15f;
        if (lit == null)
        {
            SceneKit.Line("no lit material");
            return;
        }
        Quad(lit, new Vector3(-2.2f, 0f, 6f), 0f, new Color(1f, 1f, 1f, 1f));
        Quad(lit, new Vector3(0f, 0f, 6f), 60f, new Color(1f, 1f, 1f, 1f));
        Quad(lit, new Vector3(2.2f, 0f, 6f), 90f, new Color(0.6f, 0.8f, 1f, 1f));
        SceneKit.Line("done");
    }

    static void Quad(Material lit, Vector3 at, float turn, Color tint)
    {
        Mesh mesh = ProbeMeshes.Quad(0f);
        mesh.normals = new[] { new Vector3(0f, 0f, -1f), new Vector3(0f, 0f, -1f), new Vector3(0f, 0f, -1f),
                               new Vector3(0f, 0f, -1f) };
        GameObject o = new GameObject("Lit", typeof(MeshFilter), typeof(MeshRenderer));
        o.GetComponent<MeshFilter>().sharedMesh = mesh;
        Material material = new Material(lit);
        material.color = tint;
        o.renderer.sharedMaterial = material;
        o.transform.position = at;
        o.transform.rotation = Quaternion.Euler(0f, turn, 0f);
        o.transform.localScale = new Vector3(2f, 2f, 1f);
    }
}
