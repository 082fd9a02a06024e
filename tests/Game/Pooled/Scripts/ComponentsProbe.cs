using Orvo;
using VornaEngine;

// The framework's scene components: a scatter field of 100 copies (quads from A, triangles from
// B) drawn from a scripted random source, one without B and an empty one; an impostor watched from the front,
// the side and behind; a distance emitter with its target at 31.9, 32 and 10 units; a value relay into
// impostors and a scatter field.
public class ComponentsProbe : MonoBehaviour
{
    OrvoImpostor m_Impostor;
    Transform m_Viewer;
    OrvoDistanceEmitter m_Emitter;
    Transform m_EmitTarget;
    string m_LastView;
    int m_Frame;

    public void Start()
    {
        Application.targetFrameRate = 64;
        Scatter();
        Relay();

        m_Viewer = new GameObject("Viewer").transform;
        m_Viewer.position = new Vector3(0f, 0f, 5f);
        // Views of +-26.57 degrees either way: a unit quad one unit deep.
        GameObject quad = ProbeMeshes.Renderable("Impostor", ProbeMeshes.Quad(1f));
        m_Impostor = quad.AddComponent<OrvoImpostor>();
        m_Impostor.lookTarget = m_Viewer;

        GameObject emitterObject = new GameObject("Emitter");
        emitterObject.AddComponent<ParticleSystem>();
        m_Emitter = emitterObject.AddComponent<OrvoDistanceEmitter>();
        m_EmitTarget = new GameObject("EmitTarget").transform;
        m_EmitTarget.position = new Vector3(31.9f, 0f, 0f);
        m_Emitter.target = m_EmitTarget;
    }

    static void Scatter()
    {
        // A is a quad of 4 vertices, B a triangle of 3.
        GameObject a = ProbeMeshes.Renderable("A", ProbeMeshes.Quad(0f));
        GameObject b = ProbeMeshes.Renderable("B", ProbeMeshes.Triangle());
        OrvoScatterField field = new GameObject("Field").AddComponent<OrvoScatterField>();
        field.prefabA = a;
        field.prefabB = b;
        field.count = 100;
        field.maxScale = 3f;
        field.random = new ScriptedRandom();
        field.transform.position = new Vector3(0f, 0f, 100f);
        field.Build();
        // The copies are destroyed at the end of the frame; until then they can be counted.
        Transform holder = OrvoScatterField.holder.transform;
        int fromA = 0, fromB = 0, unscaled = 0, scaled = 0;
        for (int i = 0; i < holder.childCount; ++i)
        {
            Transform copy = holder.GetChild(i);
            if (copy.name.StartsWith("A"))
                ++fromA;
            else if (copy.name.StartsWith("B"))
                ++fromB;
            if (copy.localScale.x == 1f)
                ++unscaled;
            else if (copy.localScale.x == 2f)
                ++scaled;
        }
        ProbeText.Line("scatter copies A=" + fromA + " B=" + fromB + " scale1=" + unscaled +
                       " scale2=" + scaled +
                       " merged vertices=" + holder.GetComponent<MeshFilter>().sharedMesh.vertexCount +
                       " holder parent=" + holder.parent.name + " at " + ProbeText.V(holder.localPosition));

        // Without B, the draws that would pick it pick A.
        OrvoScatterField single = new GameObject("SingleField").AddComponent<OrvoScatterField>();
        single.prefabA = a;
        single.count = 100;
        single.random = new ScriptedRandom();
        single.Build();
        int singleA = 0;
        Transform singleHolder = OrvoScatterField.holder.transform;
        for (int i = 0; i < singleHolder.childCount; ++i)
            singleA += singleHolder.GetChild(i).name.StartsWith("A") ? 1 : 0;
        ProbeText.Line("scatter without B copies A=" + singleA + " of " + singleHolder.childCount);

        OrvoScatterField empty = new GameObject("EmptyField").AddComponent<OrvoScatterField>();
        empty.prefabA = a;
        empty.count = 0;
        empty.maxScale = 0.5f;
        empty.Build();
        ProbeText.Line("empty scatter holder parent=" + OrvoScatterField.holder.transform.parent.name +
                       " children=" + OrvoScatterField.holder.transform.childCount +
                       " maxScale=" + ProbeText.F(empty.maxScale));
        a.SetActive(false);
        b.SetActive(false);
    }

    static void Relay()
    {
        OrvoImpostor first = new GameObject("RelayImpostor1").AddComponent<OrvoImpostor>();
        OrvoImpostor second = new GameObject("RelayImpostor2").AddComponent<OrvoImpostor>();
        OrvoValueRelay relay = new GameObject("Relay").AddComponent<OrvoValueRelay>();
        Transform value = new GameObject("RelayValue").transform;
        relay.targets = new OrvoGameObject[] { first, null, second };
        relay.SetValue(value);
        relay.Propagate();
        ProbeText.Line("relay impostors lookTarget=" + first.lookTarget.name + "," + second.lookTarget.name);

        OrvoScatterField field = new GameObject("RelayField").AddComponent<OrvoScatterField>();
        relay.targets = new OrvoGameObject[] { field };
        relay.Propagate();
        ProbeText.Line("relay transform into a prefab field leaves it " +
                       (field.prefabA == null ? "empty" : "set"));
        relay.SetValue(value.gameObject);
        relay.Propagate();
        ProbeText.Line("relay game object into the prefab field gives " + field.prefabA.name);
        first.gameObject.SetActive(false);
        second.gameObject.SetActive(false);
    }

    public void LateUpdate()
    {
        ++m_Frame;
        string view = "column=" + m_Impostor.column + " row=" + m_Impostor.row +
                      " looking=" + m_Impostor.looking + " blending=" + m_Impostor.blending;
        if (view != m_LastView)
            ProbeText.Line("frame " + m_Frame + " impostor " + view);
        m_LastView = view;

        if (m_Frame == 2)
            ProbeText.Line("impostor yaw " + ProbeText.F(m_Impostor.minYaw) + ".." +
                           ProbeText.F(m_Impostor.maxYaw) + " pitch " + ProbeText.F(m_Impostor.minPitch) +
                           ".." + ProbeText.F(m_Impostor.maxPitch));
        // To the side at 45 degrees, then behind.
        if (m_Frame == 10)
            m_Viewer.position = new Vector3(5f, 0f, 5f);
        if (m_Frame == 90)
            m_Viewer.position = new Vector3(0f, 0f, -5f);

        if (m_Frame >= 2 && m_Frame <= 4)
            ProbeText.Line("emitter target at " + ProbeText.F(m_EmitTarget.position.x) +
                           " emits=" + m_Emitter.emitting);
        if (m_Frame == 2)
            m_EmitTarget.position = new Vector3(32f, 0f, 0f);
        if (m_Frame == 3)
            m_EmitTarget.position = new Vector3(10f, 0f, 0f);
        if (m_Frame == 170)
            ProbeText.Line("done");
    }
}
