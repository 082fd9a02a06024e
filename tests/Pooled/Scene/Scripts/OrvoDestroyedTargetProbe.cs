using System.Text;
using Orvo;
using VornaEngine;

// Effect jobs whose framework object is destroyed while they run: a fade and a colour blend on
// "Doomed", a fade on "Kept" started between them. The jobs run to their ends in start order,
// the destroyed object's records keep taking values but are no longer pushed, and nothing throws.
// One line a frame: "OrvoDoomed f<frame> active=<jobs> listed=<objects on the dirty list>
// doomed=<fade> renderer=<alive> kept=<fade>", then the order the jobs finished in.
public class OrvoDestroyedTargetProbe : MonoBehaviour
{
    const int kDestroyFrame = 3;
    const int kReportFrame = 10;

    OrvoGameObject doomed;
    OrvoGameObject kept;
    readonly StringBuilder finished = new StringBuilder();
    int frame;

    void Start()
    {
        Material shaded = new Material(OrvoSmokeShaders.Base);
        doomed = Build("Doomed", shaded, -1f);
        kept = Build("Kept", shaded, 1f);
        OrvoEffect.CreateEffectPool(4, true);
        Watch(OrvoEffect.StartFade(doomed, 0f, 1f, 0.2f), "doomed-fade");
        Watch(OrvoEffect.StartFade(kept, 1f, 0f, 0.25f), "kept-fade");
        Watch(OrvoEffect.StartColorBlend(doomed, 1f, 1f, 1f, 1f, 0f, 0f, 0f, 1f, 0.15f), "doomed-blend");
    }

    static OrvoGameObject Build(string name, Material material, float x)
    {
        GameObject holder = new GameObject(name);
        holder.transform.position = new Vector3(x, 0f, 0f);
        holder.AddComponent<MeshFilter>().sharedMesh = OrvoSmokeMeshes.Quad();
        holder.AddComponent<MeshRenderer>().sharedMaterial = material;
        return OrvoGameObject.Attach(holder, false, false, null, null);
    }

    void Watch(OrvoEffect job, string label)
    {
        job.SetOnFinish(stopped =>
                            finished.Append(' ').Append(label).Append('(').Append(stopped).Append(')'));
    }

    void Update()
    {
        ++frame;
        if (frame == kDestroyFrame)
            Destroy(doomed.gameObject);
        OrvoEffect.UpdateAll();
        Log("f" + frame + " active=" + ActiveJobs() + " listed=" + Listed() +
            " doomed=" + doomed.fadeProperty.floatValue.ToString("0.###") + " renderer=" +
            (doomed.objectRenderer != null) + " kept=" + kept.fadeProperty.floatValue.ToString("0.###"));
        if (frame == kReportFrame)
            Log("finish order" + finished);
    }

    static int ActiveJobs()
    {
        int count = 0;
        OrvoPooledNode end = OrvoPooledNode.ActiveEnd(OrvoEffect.effectPool);
        for (OrvoPooledNode node = OrvoPooledNode.FirstActive(OrvoEffect.effectPool); node != end;
             node = node.next)
            ++count;
        return count;
    }

    // By the probe's own names: a destroyed object's engine name is gone.
    string Listed()
    {
        StringBuilder names = new StringBuilder();
        for (OrvoGameObject o = OrvoEffect.dirtyHead; !ReferenceEquals(o, null); o = o.nextDirty)
            names.Append(ReferenceEquals(o, doomed) ? "D" : ReferenceEquals(o, kept) ? "K" : "?");
        return names.Length > 0 ? names.ToString() : "-";
    }

    static void Log(string text)
    {
        Debug.Log("OrvoDoomed " + text);
    }
}
