using Orvo;
using VornaEngine;

// Effect modules on code-built objects, with the effect jobs stepped once a frame here: the
// material pulse's alternate materials on at 2 s and off at 7 s; the shake module's eight hits;
// the swinging strip's reversal, halted and resumed; the fast mover towards an inactive target;
// the launcher with an empty group; the spawner with one target and with none.
public class EffectModulesProbe : MonoBehaviour
{
    OrvoMaterialPulse m_Pulse;
    OrvoSwingingFrameStrip m_Strip;
    int m_LastAlternate;
    float m_LastRate;
    int m_Frame;
    int m_StartFrame = -1;

    public void Start()
    {
        Application.targetFrameRate = 64;
        OrvoEffect.CreateEffectPool(16, true);

        m_Pulse = ProbeMeshes.Renderable("Pulse", ProbeMeshes.Quad(0f)).AddComponent<OrvoMaterialPulse>();
        m_Pulse.alternateMaterials = new[] { ProbeMeshes.Plain() };

        m_Strip =
            ProbeMeshes.Renderable("Strip", ProbeMeshes.Quad(0f)).AddComponent<OrvoSwingingFrameStrip>();
        m_LastRate = m_Strip.rate;

        OrvoShakeOnHit shake =
            ProbeMeshes.Renderable("Shake", ProbeMeshes.Quad(0f)).AddComponent<OrvoShakeOnHit>();
        shake.Start();
        for (int i = 1; i <= 8; ++i)
        {
            shake.OnHit(null);
            if (i >= 7)
                ProbeText.Line("shake hit " + i + ": hits left " + shake.hitsLeft + ", active " +
                               shake.gameObject.activeSelf);
        }

        GameObject hidden = new GameObject("HiddenTarget");
        hidden.SetActive(false);
        OrvoFastHomingMover fast =
            ProbeMeshes.Renderable("Fast", ProbeMeshes.Quad(0f)).AddComponent<OrvoFastHomingMover>();
        fast.gameObject.SetActive(false);
        fast.Launch(Vector3.Zero, new Vector3(0f, 0f, 1f), hidden.transform, 1f);
        ProbeText.Line("fast mover towards an inactive target: active " + fast.gameObject.activeSelf +
                       ", target " + (fast.homingTarget == null ? "none" : fast.homingTarget.name));

        OrvoMoverLauncher launcher = new GameObject("Launcher").AddComponent<OrvoMoverLauncher>();
        launcher.Start();
        OrvoMoverLauncher.LaunchOne();
        ProbeText.Line("launcher with an empty group launches nothing");

        Spawner();
    }

    // A group of two fast movers; the spawner launches at its one target, then with no targets
    // takes nothing from the group.
    static void Spawner()
    {
        GameObject prefab = ProbeMeshes.Renderable("Mover", ProbeMeshes.Quad(0f));
        prefab.AddComponent<OrvoFastHomingMover>();
        prefab.SetActive(false);
        GameObject holder = new GameObject("Spawner");
        holder.SetActive(false);
        OrvoMoverSpawner spawner = holder.AddComponent<OrvoMoverSpawner>();
        spawner.prefab = prefab;
        spawner.count = 2;
        Transform target = new GameObject("SpawnTarget").transform;
        spawner.targets = new Component[] { target };
        holder.SetActive(true);

        spawner.LaunchOne();
        OrvoGameObject launched = spawner.group.usedHead.nextInGroup;
        OrvoFastHomingMover mover = launched as OrvoFastHomingMover;
        ProbeText.Line("spawner with one target: launched " + (mover != null) + ", active " +
                       (mover != null && mover.gameObject.activeSelf) + ", towards " +
                       (mover != null && mover.homingTarget != null ? mover.homingTarget.name : "none"));
        spawner.targets = new Component[0];
        spawner.LaunchOne();
        int free = 0;
        for (OrvoGameObject o = spawner.group.freeHead.nextInGroup;
             !ReferenceEquals(o, spawner.group.freeTail); o = o.nextInGroup)
            ++free;
        ProbeText.Line("spawner with no targets: movers left in the group " + free);
    }

    public void Update()
    {
        OrvoEffect.UpdateAll();
    }

    public void LateUpdate()
    {
        ++m_Frame;
        // From the third frame on every frame is 1/64 s.
        if (m_Frame < 3)
            return;
        if (m_StartFrame < 0)
            m_StartFrame = m_Frame;
        float t = (m_Frame - m_StartFrame) / 64f;
        if (m_Pulse.alternateOn != m_LastAlternate)
            ProbeText.Line("after " + ProbeText.F(t) + " s the pulse's alternate materials are " +
                           (m_Pulse.alternateOn == 1 ? "on" : "off"));
        m_LastAlternate = m_Pulse.alternateOn;

        if (m_Strip.rate != m_LastRate)
            ProbeText.Line("after " + ProbeText.F(t) + " s the strip's rate is " + ProbeText.F(m_Strip.rate));
        m_LastRate = m_Strip.rate;
        // Halted before its second reversal it keeps still past 12 s; its timer runs on, so once
        // resumed it reverses on the next frame.
        if (m_Frame - m_StartFrame == 500)
            m_Strip.Halt();
        if (m_Frame - m_StartFrame == 900)
            m_Strip.Resume();
        if (m_Frame - m_StartFrame == 1300)
            ProbeText.Line("done");
    }
}
