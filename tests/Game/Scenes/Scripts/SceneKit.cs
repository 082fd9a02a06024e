using System.Globalization;
using Orvo;
using VornaEngine;

// What the scene probes share: a material declaring every property the effect jobs write, framework
// objects on quads, numbered effect sounds made in code (the bundles carry none) and a watch on
// the effect sound pool's voices, and the trace's number formats.
public static class SceneKit
{
    const string kShader = @"Shader ""ScenesProbe/Effects"" {
    Properties {
        _Color (""Color"", Color) = (1, 1, 1, 1)
        _SecondTint (""Scale"", Vector) = (1, 1, 1, 1)
        _UVTransform (""UV"", Vector) = (0, 0, 0, 0)
        _Fade (""Fade"", Float) = 0
        _Pulse (""Pulse"", Float) = 0
        _Float0 (""F0"", Float) = 0
        _Float1 (""F1"", Float) = 0
        _Float2 (""F2"", Float) = 0
        _Float3 (""F3"", Float) = 0
        _Vector0 (""V0"", Vector) = (0, 0, 0, 0)
        _Vector1 (""V1"", Vector) = (0, 0, 0, 0)
        _Vector2 (""V2"", Vector) = (0, 0, 0, 0)
        _Vector3 (""V3"", Vector) = (0, 0, 0, 0)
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

    static Material s_Material;
    static int s_LastVoice;

    public static Material EffectsMaterial()
    {
        if (s_Material == null)
            s_Material = new Material(kShader);
        return s_Material;
    }

    public static void Line(string text)
    {
        Debug.Log("ScenesProbe " + text);
    }

    public static string F(float v)
    {
        return v.ToString("0.####", CultureInfo.InvariantCulture);
    }

    public static string V(Vector3 v)
    {
        return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ")";
    }

    public static string V4(Vector4 v)
    {
        return "(" + F(v.x) + ", " + F(v.y) + ", " + F(v.z) + ", " + F(v.w) + ")";
    }

    public static string C(Color c)
    {
        return "(" + F(c.r) + ", " + F(c.g) + ", " + F(c.b) + ", " + F(c.a) + ")";
    }

    // A quad at the position drawn with the effects material, carrying a framework object of type T.
    public static T Quad<T>(string name, Vector3 position)
        where T : OrvoGameObject
    {
        GameObject o = new GameObject(name, typeof(MeshFilter), typeof(MeshRenderer));
        o.GetComponent<MeshFilter>().sharedMesh = ProbeMeshes.Quad(0f);
        o.renderer.sharedMaterial = EffectsMaterial();
        o.transform.position = position;
        return o.AddComponent<T>();
    }

    // The central object: a quad at z = 11 inside a sphere of radius 1, with an overlay material
    // set up before its set-up runs.
    public static CentralObject OverlaidCore()
    {
        GameObject o = new GameObject("Core", typeof(MeshFilter), typeof(MeshRenderer));
        o.SetActive(false);
        o.GetComponent<MeshFilter>().sharedMesh = ProbeMeshes.Quad(0f);
        o.renderer.sharedMaterial = EffectsMaterial();
        o.transform.position = new Vector3(0f, 0f, 11f);
        o.AddComponent<SphereCollider>().radius = 1f;
        CentralObject core = o.AddComponent<CentralObject>();
        core.overlayMaterialA = ProbeMeshes.Plain();
        o.SetActive(true);
        return core;
    }

    public static int CoreMaterials()
    {
        return CentralObject.instance.renderer.sharedMaterials.Length;
    }

    // After EffectSoundPool.Init: clips named "clip1" to "clip10" in the pool's slots, each a tenth
    // of a second of a tone at half amplitude (220 Hz times its number).
    public static void NumberedClips()
    {
        const int rate = 44100;
        const int length = rate / 10;
        for (int i = 0; i < EffectSoundPool.clips.Length; ++i)
        {
            AudioClip clip = AudioClip.Create("clip" + (i + 1), length, 1, rate, false, false);
            float[] tone = new float[length];
            for (int k = 0; k < length; ++k)
                tone[k] = 0.5f * Mathf.Sin(2f * 3.1415927f * 220f * (i + 1) * k / rate);
            clip.SetData(tone, 0);
            EffectSoundPool.clips[i] = clip;
        }
        s_LastVoice = EffectSoundPool.nextVoice;
    }

    // The clips played since the last call, in order ("" when none).
    public static string NewSounds()
    {
        if (EffectSoundPool.voices == null)
            return "";
        string played = "";
        for (; s_LastVoice != EffectSoundPool.nextVoice;
             s_LastVoice = (s_LastVoice + 1) % EffectSoundPool.VoiceCount)
        {
            AudioClip clip = EffectSoundPool.voices[s_LastVoice].clip;
            played += (played.Length == 0 ? "" : " ") + (clip != null ? clip.name : "none");
        }
        return played;
    }

    public static Transform MainCamera(Vector3 position)
    {
        GameObject view = new GameObject("MainCamera", typeof(Camera));
        view.tag = "MainCamera";
        view.transform.position = position;
        return view.transform;
    }

    public static LightGlobalsManager EffectsDriver()
    {
        LightGlobalsManager manager = new GameObject("Effects").AddComponent<LightGlobalsManager>();
        manager.useMainLight = false;
        return manager;
    }

    public static int ActiveJobs()
    {
        int n = 0;
        int pool = OrvoEffect.effectPool;
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(pool); node != OrvoPooledNode.ActiveEnd(pool);
             node = node.next)
            ++n;
        return n;
    }
}
