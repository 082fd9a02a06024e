using VornaEngine;

// Put on each light the light manager handles: keeps the light's role and its place in the
// manager's list of vertex lights, and follows its light being enabled, disabled or destroyed.
public class LightProxy : MonoBehaviour
{
    public LightProxy next;
    public LightProxy prev;
    // Looked up once; hides the component shortcut of the same name.
    public new Light light;
    public Transform lightTransform;
    public LightProxyKind kind;
    public float distance;
    // Where the light stood when it was last chosen among the nearest (read once a frame).
    public Vector3 position;
    public bool active;
    public bool linked;
    public int slot = -1;
    // Its entry among the light manager's samples this frame.
    internal int sample;

    public void Setup()
    {
        if (kind == LightProxyKind.Vertex)
            LightGlobalsManager.Unregister(this);
        if (light == null)
            light = GetComponent<Light>();
        if (light == null)
            return;
        lightTransform = light.transform;
        distance = 0f;
        active = gameObject.activeSelf;
        if (light.renderMode == LightRenderMode.ForceVertex)
        {
            kind = LightProxyKind.Vertex;
            if (active)
                LightGlobalsManager.Register(this);
        }
        else
            kind = light.type == LightType.Point ? LightProxyKind.Point : LightProxyKind.Main;
        if (!LightGlobalsManager.keepEngineLightsNow)
            light.enabled = false;
    }

    public void OnEnable()
    {
        Setup();
    }

    public void OnDisable()
    {
        active = false;
        LightGlobalsManager.ClearLightColour(kind);
        if (kind == LightProxyKind.Vertex)
            LightGlobalsManager.Unregister(this);
    }

    public void OnDestroy()
    {
        active = false;
        if (kind == LightProxyKind.Vertex)
            LightGlobalsManager.Unregister(this);
    }
}
