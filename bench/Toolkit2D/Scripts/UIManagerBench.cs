using System;
using System.Diagnostics;
using System.Globalization;
using VornaEngine;

// The UI manager's input pass with three UI cameras and 200 item colliders, timed inside the
// player, against the physics ray casts the pass makes done alone. Only the back camera sees the
// items, so every pointer's ray goes through all three cameras. Two cases: the mouse alone
// (single-pointer mode, the hover ray every pass) while the timeline's fingers are still up,
// and five touches held on five items (five-touch mode). Prints microseconds (the fastest of 20
// rounds of 200 passes) and managed bytes per pass of both, then quits.
public class UIManagerBench : MonoBehaviour
{
    const int kItems = 200;
    const int kWarmUpPasses = 200;
    const int kRounds = 20;
    const int kPassesPerRound = 200;
    const int kMouseFrame = 3;
    const int kTouchFrame = 12;
    static readonly int[] s_Layers = { 10, 11, 12 };

    plkUIManager m_Manager;
    Camera[] m_Cameras;
    int m_Frame;

    void Start()
    {
        m_Cameras = new Camera[s_Layers.Length];
        for (int i = 0; i < s_Layers.Length; i++)
        {
            GameObject holder = new GameObject("UI camera " + i);
            holder.transform.position = new Vector3(0f, 0f, -10f);
            Camera view = holder.AddComponent<Camera>();
            view.orthographic = true;
            view.orthographicSize = 3.2f;
            view.depth = s_Layers.Length - i;
            view.cullingMask = 1 << s_Layers[i];
            holder.AddComponent<plkUICamera>();
            m_Cameras[i] = view;
        }
        // A grid of 20 x 10 items of 0.4 units over the back camera's view (100 pixels a unit).
        for (int i = 0; i < kItems; i++)
        {
            GameObject holder = new GameObject("Item " + i);
            holder.layer = s_Layers[s_Layers.Length - 1];
            holder.transform.position = new Vector3((i % 20) * 0.48f - 4.56f, (i / 20) * 0.6f - 2.7f, 0f);
            holder.AddComponent<BoxCollider>().size = new Vector3(0.4f, 0.4f, 0.1f);
            holder.AddComponent<plkUIItem>();
        }
        m_Manager = plkUIManager.Instance;
        // The benchmark runs the passes itself.
        m_Manager.enabled = false;
    }

    void Update()
    {
        m_Frame++;
        if (m_Frame == kMouseFrame)
        {
            double passUs, rayUs;
            long passBytes, rayBytes;
            int rays = Compare(out passUs, out passBytes, out rayUs, out rayBytes);
            Report("mouse", rays, passUs, passBytes, rayUs, rayBytes);
        }
        else if (m_Frame == kTouchFrame)
        {
            m_Manager.MultiTouch = true;
            double passUs, rayUs;
            long passBytes, rayBytes;
            int rays = Compare(out passUs, out passBytes, out rayUs, out rayBytes);
            Report("touches", rays, passUs, passBytes, rayUs, rayBytes);
            Application.Quit();
        }
    }

    static void Report(string what, int rays, double passUs, long passBytes, double rayUs, long rayBytes)
    {
        VornaEngine.Debug.Log(string.Format(
            CultureInfo.InvariantCulture,
            "UIBench {0} touches {1} rays {2} pass_us {3:F3} pass_bytes {4} ray_us {5:F3} ray_bytes {6}",
            what, Input.touchCount, rays, passUs, passBytes, rayUs, rayBytes));
    }

    // The pass against the casts it makes: every pointer of this frame through every camera.
    int Compare(out double passUs, out long passBytes, out double rayUs, out long rayBytes)
    {
        int pointers = Input.touchCount > 0 ? Input.touchCount : 1;
        Vector3[] points = new Vector3[pointers];
        for (int i = 0; i < pointers; i++)
        {
            Vector2 p = Input.touchCount > 0 ? Input.GetTouch(i).position
                                             : new Vector2(Input.mousePosition.x, Input.mousePosition.y);
            points[i] = new Vector3(p.x, p.y, 0f);
        }
        Camera[] cameras = m_Cameras;
        Action rays = () =>
        {
            for (int p = 0; p < points.Length; p++)
                for (int c = 0; c < cameras.Length; c++)
                {
                    Camera view = cameras[c];
                    RaycastHit hit;
                    if (Physics.Raycast(view.ScreenPointToRay(points[p]), out hit,
                                        view.farClipPlane - view.nearClipPlane, view.cullingMask))
                        break;
                }
        };
        plkUIManager manager = m_Manager;
        Action pass = manager.Update;
        Measure(pass, out passUs, out passBytes);
        Measure(rays, out rayUs, out rayBytes);
        return points.Length * cameras.Length;
    }

    // The fastest of several rounds, against the machine's other work; bytes over all of them.
    static void Measure(Action frame, out double usPerPass, out long bytesPerPass)
    {
        for (int i = 0; i < kWarmUpPasses; i++)
            frame();
        long before = GC.GetAllocatedBytesForCurrentThread();
        usPerPass = double.MaxValue;
        for (int round = 0; round < kRounds; round++)
        {
            Stopwatch watch = Stopwatch.StartNew();
            for (int i = 0; i < kPassesPerRound; i++)
                frame();
            watch.Stop();
            usPerPass = Math.Min(usPerPass, watch.Elapsed.TotalMilliseconds * 1000.0 / kPassesPerRound);
        }
        bytesPerPass = (GC.GetAllocatedBytesForCurrentThread() - before) / (kRounds * kPassesPerRound);
    }
}
