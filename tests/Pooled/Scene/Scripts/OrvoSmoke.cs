using System.Collections.Generic;
using System.Text;
using Orvo;
using VornaEngine;

// A scene of framework objects built in code: a marker cube of two sub-meshes with both overlay
// materials (so it gets an overlay child), a sprite strip, a group of two prefab copies, and six
// effect jobs (scroll, sprite frames 2 to 5 twice, pulse, colour blend, shake, custom). Prints one
// line per frame, "OrvoSmoke f<frame> active=<jobs> dirty=<objects pushed> job#2 ...", and the
// order the jobs finished in.
public class OrvoSmoke : MonoBehaviour
{
    const int kTakeFrame = 4;
    const int kOverlayOffFrame = 10;
    const int kOverlayOnFrame = 12;
    const int kReturnFrame = 20;
    const int kDestroyFrame = 30;
    const int kRetakeFrame = 45;
    const int kStopFrame = 50;
    const int kReportFrame = 70;

    OrvoGameObject marker;
    OrvoGameObject strip;
    OrvoGroupFiller filler;
    OrvoGameObject copyA;
    OrvoGameObject copyB;
    readonly OrvoEffect[] jobs = new OrvoEffect[6];
    readonly List<string> finished = new List<string>();
    readonly StringBuilder events = new StringBuilder();
    int frame;
    float spriteT = -1f;
    bool spriteDone;
    Material baseShaded;
    Material spriteShaded;

    void Start()
    {
        Log("before set-up FindByName(Marker)=" + Describe(OrvoGameObject.FindByName("Marker")));
        BuildCamera();
        baseShaded = new Material(OrvoSmokeShaders.Base);
        spriteShaded = new Material(OrvoSmokeShaders.Sprite);
        BuildMarker();
        BuildStrip();
        BuildGroup();
        Log("FindByName(Marker)=" + Describe(OrvoGameObject.FindByName("Marker")) +
            " FindByName(Strip)=" + Describe(OrvoGameObject.FindByName("Strip")) +
            " FindByName(Nobody)=" + Describe(OrvoGameObject.FindByName("Nobody")));
        Log("marker overlay child " + marker.overlayObject.name +
            " active=" + marker.overlayObject.activeSelf + " sub-meshes " + marker.mesh.subMeshCount +
            " overlay slots A=" + marker.overlayIndexA + " B=" + marker.overlayIndexB + " properties " +
            marker.shaderProperties.Count);

        OrvoEffect.CreateEffectPool(4, true);
        jobs[0] = OrvoEffect.StartScroll(marker, 0.5f, 0f, 0f, 0f, 0f);
        jobs[1] = OrvoEffect.StartColorBlend(marker, 1f, 1f, 1f, 1f, 0.95f, 0.55f, 0.25f, 1f, 1f);
        jobs[1].SetCurve(OrvoEffect.CurveQuadratic, 0f, 0f, 0f);
        jobs[2] = OrvoEffect.StartSprite(strip, 0.25f, 0.25f, 4, 2, 5, 0.1f, 2);
        jobs[2].reportProgress = true;
        jobs[2].onProgress += (t, phase) => spriteT = t;
        jobs[4] = OrvoEffect.StartShake(strip.cachedTransform, 0.15f, 0.5f);
        jobs[4].SetDelay(0.3f, () => events.Append(" start job#4"));
        jobs[4].SetCurve(OrvoEffect.CurveSine, 0.5f, 1f, 0f);
        jobs[5] = OrvoEffect.StartCustom(marker, 0f, 1.5f, TurnMarker);
        for (int i = 0; i < jobs.Length; ++i)
            WatchFinish(i);
    }

    void WatchFinish(int index)
    {
        if (jobs[index] != null)
            jobs[index].onFinish += stopped => finished.Add("job#" + index + "(" + stopped + ")");
    }

    bool TurnMarker(OrvoGameObject target, float t, float eased, float elapsed)
    {
        target.cachedTransform.localRotation = Quaternion.Euler(20f, 20f + 50f * eased, 0f);
        return t >= 1f;
    }

    void Update()
    {
        ++frame;
        events.Length = 0;
        if (frame == kTakeFrame)
        {
            copyA = TakeAs("A", new Vector3(-0.9f, -2.5f, 0f));
            copyB = TakeAs("B", new Vector3(0.9f, -2.5f, 0f));
            TakeAs("C", Vector3.Zero);
            jobs[3] = OrvoEffect.StartPulse(copyB, 0.6f, 1.2f);
            WatchFinish(3);
        }
        if (frame == kOverlayOffFrame || frame == kOverlayOnFrame)
        {
            bool on = frame == kOverlayOnFrame;
            marker.SetOverlay(on);
            events.Append(" overlay " + (on ? "on" : "off"));
        }
        if (frame == kReturnFrame)
        {
            copyA.SetActive(false);
            events.Append(" Off->A");
            TakeAs("A", new Vector3(-0.9f, -2.5f, 0f));
        }
        // A destroyed copy leaves its group for good; the other comes back when deactivated.
        if (frame == kDestroyFrame)
        {
            Destroy(copyA.gameObject);
            events.Append(" Destroy->A");
        }
        if (frame == kDestroyFrame + 1)
            TakeAs("A", Vector3.Zero);
        if (frame == kRetakeFrame)
        {
            copyB.SetActive(false);
            events.Append(" Off->B");
            OrvoGameObject again = TakeAs("B", new Vector3(-0.9f, -2.5f, 0f));
            if (again != null)
                again.SetRendererEnabled(true, false);
        }
        if (frame == kStopFrame)
        {
            OrvoEffect.Stop(jobs[0]);
            events.Append(" Stop->job#0");
        }
        OrvoEffect.UpdateAll();
        Log("f" + frame + " active=" + ActiveJobs() + " dirty=" + DirtyObjects() + " " + SpriteState() +
            (events.Length > 0 ? " |" + events : ""));
        if (frame == kReportFrame)
            Log("finish order " + string.Join(" ", finished.ToArray()) + "; queues " +
                Queues(marker.objectRenderer) + " overlay " + Queues(marker.overlayObject.renderer) +
                "; colour " + Format(marker.GetColorVector()) + "; strip at rest " +
                (strip.cachedTransform.position == new Vector3(0f, -0.4f, 0f)));
    }

    string SpriteState()
    {
        if (spriteDone)
            return "job#2 done";
        if (finished.Contains("job#2(False)"))
            spriteDone = true;
        return "job#2 kind=" + jobs[2].kind + " frame=" + CellShown() + " t=" + spriteT.ToString("F2");
    }

    // The sheet cell the strip's UV transform points at (four columns of quarter cells).
    int CellShown()
    {
        Vector4 corner = strip.uvTransformProperty.vectorValue;
        return Mathf.RoundToInt(corner.x * 4f) + 4 * Mathf.RoundToInt((1f - corner.y) * 4f);
    }

    OrvoGameObject TakeAs(string name, Vector3 position)
    {
        OrvoGameObject taken = filler.group.Take();
        events.Append(" Take->" + (taken == null                     ? "null"
                                   : taken.name.StartsWith("Prefab") ? name
                                                                     : taken.name));
        if (taken == null)
            return null;
        taken.name = name;
        taken.cachedTransform.position = position;
        taken.SetActive(true);
        return taken;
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

    static int DirtyObjects()
    {
        int count = 0;
        for (OrvoGameObject o = OrvoEffect.dirtyHead; !ReferenceEquals(o, null); o = o.nextDirty)
            ++count;
        return count;
    }

    static string Queues(Renderer target)
    {
        StringBuilder text = new StringBuilder();
        foreach (Material material in target.sharedMaterials)
            text.Append(text.Length > 0 ? "," : "").Append(material.renderQueue);
        return text.ToString();
    }

    static string Format(Color c)
    {
        return c.r.ToString("F2") + " " + c.g.ToString("F2") + " " + c.b.ToString("F2") + " " +
               c.a.ToString("F2");
    }

    static string Describe(OrvoGameObject o)
    {
        return o == null ? "null" : o.name;
    }

    static void Log(string text)
    {
        Debug.Log("OrvoSmoke " + text);
    }

    // --- The scene ---

    static void BuildCamera()
    {
        GameObject holder = new GameObject("Camera");
        holder.transform.position = new Vector3(0f, 0f, -8f);
        Camera view = holder.AddComponent<Camera>();
        view.clearFlags = CameraClearFlags.SolidColor;
        view.backgroundColor = new Color(0.1f, 0.12f, 0.18f, 1f);
        view.fieldOfView = 60f;
    }

    void BuildMarker()
    {
        GameObject cube = new GameObject("Marker");
        cube.transform.position = new Vector3(0f, 2f, 0f);
        cube.transform.localScale = new Vector3(1.6f, 1.6f, 1.6f);
        cube.transform.localRotation = Quaternion.Euler(20f, 20f, 0f);
        cube.AddComponent<MeshFilter>().sharedMesh = OrvoSmokeMeshes.TwoPartCube();
        Material sides = new Material(baseShaded);
        sides.mainTexture = OrvoSmokeTextures.Stripes();
        Material caps = new Material(baseShaded);
        caps.mainTexture = OrvoSmokeTextures.Checks();
        cube.AddComponent<MeshRenderer>().sharedMaterials = new[] { sides, caps };
        Material shell = new Material(OrvoSmokeShaders.OverlayShell);
        Material glaze = new Material(OrvoSmokeShaders.OverlayGlaze);
        marker = OrvoGameObject.Attach(cube, false, false, shell, glaze);
        marker.SetOverlayColorA(new Color(1f, 0.85f, 0.1f, 1f));
        marker.SetOverlayColorB(new Color(0.2f, 0.9f, 1f, 0.7f));
        marker.SetOverlay(true);
    }

    void BuildStrip()
    {
        GameObject quad = new GameObject("Strip");
        quad.transform.position = new Vector3(0f, -0.4f, 0f);
        quad.transform.localScale = new Vector3(1.6f, 1.6f, 1f);
        quad.AddComponent<MeshFilter>().sharedMesh = OrvoSmokeMeshes.Quad();
        Material cells = new Material(spriteShaded);
        cells.mainTexture = OrvoSmokeTextures.Cells();
        quad.AddComponent<MeshRenderer>().sharedMaterial = cells;
        // Set up by its own Awake, with the default settings.
        strip = (OrvoGameObject)quad.AddComponent(typeof(OrvoGameObject));
    }

    void BuildGroup()
    {
        GameObject prefab = new GameObject("Prefab");
        prefab.SetActive(false);
        prefab.transform.localScale = new Vector3(0.9f, 0.9f, 0.9f);
        prefab.transform.localRotation = Quaternion.Euler(30f, 45f, 0f);
        prefab.AddComponent<MeshFilter>().sharedMesh = OrvoSmokeMeshes.TwoPartCube();
        Material plain = new Material(baseShaded);
        plain.mainTexture = OrvoSmokeTextures.Checks();
        plain.color = new Color(0.5f, 1f, 0.6f, 1f);
        prefab.AddComponent<MeshRenderer>().sharedMaterial = plain;
        prefab.AddComponent<OrvoGameObject>();
        GameObject holder = new GameObject("Filler");
        holder.SetActive(false);
        filler = holder.AddComponent<OrvoGroupFiller>();
        filler.prefab = prefab;
        holder.SetActive(true);
    }
}
