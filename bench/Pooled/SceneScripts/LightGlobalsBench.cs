using VornaEngine;

// The light manager's per-frame push (a main, a point and six vertex lights, the point light
// moving a little each frame so that one global changes) against the same 17 values computed the
// same way (less the choice of the nearest four) and written by name every frame, with no
// change cache.
public static class LightGlobalsBench
{
    static readonly string[] kNames = {
        GameNames.VertexLightRedGlobal,    GameNames.VertexLightGreenGlobal,
        GameNames.VertexLightBlueGlobal,   GameNames.VertexLightXGlobal,
        GameNames.VertexLightYGlobal,      GameNames.VertexLightZGlobal,
        GameNames.VertexLightRangeGlobal,  GameNames.MainLightColorGlobal,
        GameNames.MainLightPositionGlobal, GameNames.MainLightDirectionGlobal,
        GameNames.ExtraFloatGlobal,        GameNames.ExtraColorGlobal,
        GameNames.PointLightColorGlobal,   GameNames.PointLightPositionGlobal,
        GameNames.PointLightRangeGlobal,   GameNames.AmbientAGlobal,
        GameNames.AmbientBGlobal,
    };

    static LightGlobalsManager manager;
    static Transform moving;
    static Light[] vertexLights;
    static Light mainLight;
    static Light pointLight;
    static int frame;
    static readonly float[] rows = new float[28];

    public static void Setup()
    {
        if (manager != null)
            return;
        GameObject view = new GameObject("BenchCamera", typeof(Camera));
        view.tag = "MainCamera";
        manager = new GameObject("BenchLights").AddComponent<LightGlobalsManager>();
        manager.pushExtraFloat = true;
        manager.pushExtraColour = true;
        manager.usePointLight = true;
        mainLight = Make("Main", new Vector3(0f, 5f, 0f));
        LightGlobalsManager.mainLight = Proxy(mainLight, LightProxyKind.Main);
        pointLight = Make("Point", new Vector3(1f, 1f, 1f));
        LightGlobalsManager.pointLight = Proxy(pointLight, LightProxyKind.Point);
        moving = pointLight.transform;
        vertexLights = new Light[6];
        for (int i = 0; i < vertexLights.Length; ++i)
        {
            vertexLights[i] = Make("Vertex" + i, new Vector3(i, 0f, 2f + i));
            LightGlobalsManager.Register(Proxy(vertexLights[i], LightProxyKind.Vertex));
        }
        LightGlobalsManager.selected = new LightProxy[4];
        LightGlobalsManager.candidates = new LightProxy[4];
        LightGlobalsManager.lightingActive = true;
    }

    // The roles are given by hand: a light's type cannot be set from a script.
    static Light Make(string name, Vector3 at)
    {
        GameObject o = new GameObject(name, typeof(Light));
        o.transform.position = at;
        return o.GetComponent<Light>();
    }

    static LightProxy Proxy(Light light, LightProxyKind kind)
    {
        LightProxy proxy = light.gameObject.AddComponent<LightProxy>();
        proxy.light = light;
        proxy.lightTransform = light.transform;
        proxy.kind = kind;
        proxy.active = true;
        return proxy;
    }

    static void Move()
    {
        ++frame;
        moving.position = new Vector3(1f + (frame & 63) * 0.01f, 1f, 1f);
    }

    // The manager's push: answers the writes of the last frame.
    public static int Frames(int frames)
    {
        int before = 0;
        for (int i = 0; i < frames; ++i)
        {
            Move();
            before = LightGlobalsManager.writeCount;
            manager.UpdateGlobals();
        }
        return LightGlobalsManager.writeCount - before;
    }

    // Every value computed as the manager does and written by name, every frame.
    public static void Naive(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Move();
            for (int s = 0; s < 4; ++s)
            {
                Light l = vertexLights[s];
                Color c = l.color;
                float k = l.intensity * manager.vertexLightIntensity;
                Vector3 p = l.transform.position;
                rows[s] = Mathf.Clamp(c.r * k, 0f, 8f);
                rows[4 + s] = Mathf.Clamp(c.g * k, 0f, 8f);
                rows[8 + s] = Mathf.Clamp(c.b * k, 0f, 8f);
                rows[12 + s] = p.x;
                rows[16 + s] = p.y;
                rows[20 + s] = p.z;
                rows[24 + s] = l.range;
            }
            for (int r = 0; r < 7; ++r)
                Shader.SetGlobalColor(
                    kNames[r], new Color(rows[r * 4], rows[r * 4 + 1], rows[r * 4 + 2], rows[r * 4 + 3]));
            Shader.SetGlobalColor(kNames[7], Colour(mainLight, manager.mainLightIntensity));
            Vector3 mp = mainLight.transform.position;
            Shader.SetGlobalColor(kNames[8], new Color(mp.x, mp.y, mp.z, 1f));
            Vector3 f = mainLight.transform.forward;
            Shader.SetGlobalColor(kNames[9], new Color(-f.x, -f.y, -f.z, 1f) * 0.70710677f);
            Shader.SetGlobalFloat(kNames[10], manager.extraFloat);
            Shader.SetGlobalColor(kNames[11], manager.extraColour);
            Shader.SetGlobalColor(kNames[12], Colour(pointLight, manager.pointLightIntensity));
            Vector3 pp = pointLight.transform.position;
            Shader.SetGlobalColor(kNames[13], new Color(pp.x, pp.y, pp.z, 1f));
            Shader.SetGlobalFloat(kNames[14], pointLight.range);
            Color ambient = RenderSettings.ambientLight * manager.ambientScale;
            Shader.SetGlobalColor(kNames[15], ambient);
            Shader.SetGlobalColor(kNames[16], ambient);
        }
    }

    static Color Colour(Light l, float factor)
    {
        Color c = l.color;
        float k = l.intensity * factor;
        return new Color(c.r * k, c.g * k, c.b * k, k);
    }
}
