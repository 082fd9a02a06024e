using VornaEngine;

// Meshes and a material made in code: the probes' bundle carries no built-in resources.
public static class ProbeMeshes
{
    // A plain unlit shader declaring the properties the modules write.
    const string kShader = @"Shader ""PooledProbe/Plain"" {
    Properties {
        _Color (""Color"", Color) = (1, 1, 1, 1)
        _TintColor (""Tint"", Color) = (1, 1, 1, 1)
        _MainTex (""Texture"", 2D) = ""white"" {}
        _DetailTex (""Detail"", 2D) = ""white"" {}
        _Intensity (""Intensity"", Float) = 0
        _Cutoff (""Cutoff"", Float) = 0
    }
    SubShader {
        Pass {
            Lighting Off
            Program ""vp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    Bind ""vertex"" Vertex
                    ""!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
void main()
{
    gl_FragData[0] = _Color;
}
#endif
""
                }
            }
            Program ""fp"" {
                SubProgram ""gles "" {
                    Keywords { }
                    ""!!GLES""
                }
            }
        }
    }
}";

    // A unit quad facing -z at the given depth, with UVs 0..1.
    public static Mesh Quad(float z)
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(-0.5f, -0.5f, z), new Vector3(0.5f, -0.5f, z),
                                new Vector3(0.5f, 0.5f, z), new Vector3(-0.5f, 0.5f, z) };
        mesh.uv =
            new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f), new Vector2(0f, 1f) };
        mesh.triangles = new[] { 0, 2, 1, 0, 3, 2 };
        mesh.RecalculateBounds();
        return mesh;
    }

    public static Mesh Triangle()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new[] { new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), new Vector3(0f, 1f, 0f) };
        mesh.uv = new[] { new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(0f, 1f) };
        mesh.triangles = new[] { 0, 2, 1 };
        mesh.RecalculateBounds();
        return mesh;
    }

    public static Material Plain()
    {
        return new Material(kShader);
    }

    // A game object drawing the mesh with a new plain material.
    public static GameObject Renderable(string name, Mesh mesh)
    {
        GameObject o = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
        o.GetComponent<MeshFilter>().sharedMesh = mesh;
        o.renderer.sharedMaterial = Plain();
        return o;
    }
}
